#pragma once

#include <optional>

#include "engine/scene/scene.h"

namespace quenzo {

class Camera;
class PetBehaviour;

// The pet shown in the lobby and the menus answers a tap with a short hop and a chirp, then settles into its idle
// variant. A tap counts only while no window, popup or panel covers the screen, and only where no widget is drawn
// over the pet.
class PetTapReaction : public ScriptBehaviour {
 public:
  static void Describe(Schema<PetTapReaction>& schema);

  static constexpr char kTapClip[] = "Tap";
  static constexpr char kPetTag[] = "Pet";

  // Nothing covers the screen.
  static bool CanInteract();
  // The camera that shows the menu's pet: the armoury's, the profile's, or the main menu's; none elsewhere.
  static Ref<Camera> ScreenCamera();

  // Starts the hop; nothing while it plays, or when the pet has no tap clip.
  void React();

  float maxTapTravel = 10;  // In screen units, that a press may travel and still count as a tap.
  Ref<PetBehaviour> get_Pet() const { return pet; }
  bool get_Reacting() const { return reacting; }

 private:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  bool IsTapOnPet(const Ref<Camera>& camera, Vector3 pointer) const;

  std::optional<Vector3> pressPosition;
  Ref<PetBehaviour> pet;
  Ref<Camera> pressCamera;
  bool reacting = false;
};

}  // namespace quenzo
