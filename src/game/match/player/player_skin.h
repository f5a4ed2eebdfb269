#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Material;
class PlayerController;
class Renderer;
class Texture;

// The skin that a player's body wears, beside his PlayerController: the body's material, which the arms of every held
// item share, the skin's texture on it, the peaceful scene's ride in a material of its own, and the pulse of the body
// while it is protected after a respawn.
class PlayerSkin : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlayerSkin>& schema);

  // Gives the figure's parts one material of their own, before anything is drawn or worn.
  void SetUpMaterials();
  // Puts `texture` on the body and the arms in hand; without one, the arms only take the body's material.
  void Wear(Ref<Texture> texture);
  // The arms of the item in hand wear the body's material; on the ride they stay hidden.
  void DressArms();
  // Offline: the skin chosen in the armoury, else the figure's own.
  void WearOfflineSkin();
  // The body's opacity, kept from one frame to the next so that an unchanged value costs nothing.
  void SetHighlight(float value);
  void SetBodyAlpha(float alpha);
  // The next highlight is applied whatever it is.
  void ForgetHighlight() { lastHighlight = -1; }

  static void ReplaceTextureRecursively(const Ref<GameObject>& root, const Ref<Texture>& texture,
                                        const std::vector<Ref<GameObject>>& excluded = {});

  Ref<Texture> texture;
  float highlightPhase = 3;
  float lastHighlight = -1;

 private:
  Ref<PlayerController> player;
  Ref<Renderer> bodyRenderer;
  Ref<Renderer> rideRenderer;
  Ref<Renderer> rideSharingRenderer;  // Another part of the ride, which wears its material too.
  Ref<Material> bodyMaterial;
  Ref<Material> rideMaterial;
};

}  // namespace quenzo
