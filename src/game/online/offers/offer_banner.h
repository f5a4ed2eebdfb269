#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// Shows the regional offer while it runs.
class OfferBanner : public ScriptBehaviour {
 public:
  static void Describe(Schema<OfferBanner>& schema);

  void Refresh();

 private:
  void OnEnable() override;
  void OnDisable() override;

  void OnOfferUpdated();
  Ref<UILabel> OwnOrNamed(const Ref<UILabel>& own, std::string_view labelName) const;

  Ref<GameObject> root;
  // When not set, these are the labels under `root` that are named "Title" and "Amount".
  Ref<UILabel> titleLabel;
  Ref<UILabel> amountGroup;
};

}  // namespace quenzo
