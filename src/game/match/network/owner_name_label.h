#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Font;
class TextMesh;

// Writes over a networked object whose it is: the owner's name, or that it belongs to the scene. With
// `onlyOwnObjects` it shows over the local player's objects only.
class OwnerNameLabel : public ScriptBehaviour {
 public:
  static void Describe(Schema<OwnerNameLabel>& schema);

  static constexpr char kObjectName[] = "OwnerName";
  static constexpr char kOwnerText[] = "Player ";
  static constexpr char kSceneText[] = "Scene";
  static constexpr char kNoOwnerText[] = "n/a";
  static constexpr char kFontFolder[] = "ui/fonts";

  Ref<GameObject> textObject;
  Ref<TextMesh> textMesh;
  float characterSize = 0;
  Ref<Font> font;
  bool onlyOwnObjects = false;

 private:
  void Start() override;
  void Update() override;
};

}  // namespace quenzo
