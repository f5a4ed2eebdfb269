#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/event.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Camera;
class Material;
class PetBehaviour;
class Renderer;
class TextMesh;
class Texture;

// Flashes a pet's texture when it is hit, and blinks its colour while it is protected after a (re)spawn.
class PetFlash : public ScriptBehaviour {
 public:
  static void Describe(Schema<PetFlash>& schema);

  void PlayFlash();
  void StartBlink();
  void StopBlink();
  void SetColour(Color colour);
  bool get_IsFlashing() const { return flashing; }
  bool get_IsBlinking() const { return blinking; }

  Ref<Texture> flashTexture;
  Ref<Renderer> targetRenderer;  // The model's first one when unset.
  Color blinkColor{1, 1, 1, 1};
  float flashDuration = 0.3f;
  std::string colorProperty{"_Color"};

 private:
  void Awake() override;
  void OnDisable() override;
  Routine Flash();
  Routine Blink();
  std::vector<Ref<Material>> Materials() const;
  void ShowTexture(const Ref<Texture>& texture) const;

  std::vector<Ref<Renderer>> renderers;
  Ref<Texture> savedTexture;
  Color baseColor{1, 1, 1, 1};
  bool flashing = false;
  bool blinking = false;
  bool hasColour = false;
};

// An effect shown where a pet comes back or dies. It stands upright, hides itself after `duration` and then reports
// that it is done.
class PetTimedEffect : public ScriptBehaviour {
 public:
  static void Describe(Schema<PetTimedEffect>& schema);

  void Show();
  bool IsShown() const;

  float duration = 1;
  Event<> finished;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  float elapsed = 0;
  Ref<Transform> cachedTransform;
};

// The pet's name over its head, in the colour of the side it is on.
class PetNameplate : public ScriptBehaviour {
 public:
  static void Describe(Schema<PetNameplate>& schema);

  void UpdateColour();
  void UpdateMarkerMaterial();
  Color get_Colour() const;

  Ref<Camera> camera;
  Ref<GameObject> label;
  Ref<TextMesh> text;
  Ref<GameObject> pawIcon;
  Ref<GameObject> offscreenIndicator;
  Color ownColor{0, 1, 0, 1};
  Color enemyColor{1, 0, 0, 1};
  Color allyColor{0, 0, 1, 1};
  Color neutralColor{1, 1, 1, 1};
  Ref<Material> ownMaterial;
  Ref<Material> otherMaterial;
  bool showRecordName = false;
  Ref<Renderer> textRenderer;

 private:
  static constexpr std::array<Vector3, 8> outlineOffsets = {
      Vector3{0, 0.08f, 0}, Vector3{0, -0.08f, 0}, Vector3{0.08f, 0.08f, 0},  Vector3{-0.08f, 0.08f, 0},
      Vector3{0.08f, 0, 0}, Vector3{-0.08f, 0, 0}, Vector3{0.08f, -0.08f, 0}, Vector3{-0.08f, -0.08f, 0}};

  void Start() override;
  void Update() override;
  Ref<PetBehaviour> Pet();
  std::string Name();
  void SetText(const std::string& name);
  static void SetShown(const Ref<GameObject>& object, bool shown);

  Ref<PetBehaviour> pet;
  std::vector<Ref<TextMesh>> outlineCopies;
};

}  // namespace quenzo
