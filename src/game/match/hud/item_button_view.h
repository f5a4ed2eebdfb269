#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class Texture2D;
class UILabel;
class UIWidget;

// One button of the HUD's row of consumables: how many are held, a buy look while none is, and the time left of its
// effect while one runs. When the effect ends it takes taps again.
class ItemButtonView : public ScriptBehaviour {
 public:
  static void Describe(Schema<ItemButtonView>& schema);

  // The consumable's tag: the name of `itemObject`, or on the peaceful maps the base of `tierTag`.
  std::string get_ItemTag() const;
  // The picture of the consumable of `tag`.
  static Ref<Texture2D> PictureOf(const std::string& tag);

  bool running = false;
  Ref<UIWidget> runningIndicator;
  Ref<UILabel> countLabel;
  Ref<GameObject> buyObject;
  Ref<GameObject> itemObject;
  Ref<GameObject> lockedObject;
  std::string tierTag;  // What it counts on the peaceful maps.

 private:
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnEffectEnded(const std::string& tag);
};

}  // namespace quenzo
