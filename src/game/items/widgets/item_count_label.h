#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// The "Sale 30%" caption of an offer, whose buttons work only after the tutorial.
class ItemCountLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemCountLabel>& schema);

  int get_Count() const { return count; }
  void set_Count(int value) { count = value; }

 private:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Refresh();

  Ref<UILabel> label;
  int count = 0;
};

}  // namespace quenzo
