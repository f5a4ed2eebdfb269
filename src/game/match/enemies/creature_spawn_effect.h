#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Creature;
class Material;
class Renderer;

// A creature that comes into the scene fades in over a second, each of its renderers through a see-through copy of
// one material, and then wears its own materials again. On its first appearance it also leaves a ground marker
// under itself.
class CreatureSpawnEffect : public ScriptBehaviour {
 public:
  static constexpr char kFadeMaterial[] = "enemies/spawn_fade";
  static constexpr char kFadeProperty[] = "_Alpha";
  static constexpr float kStartValue = 0.25f;
  static constexpr float kEndValue = 1.25f;

  static void Describe(Schema<CreatureSpawnEffect>& schema);

  void AppearWithMarker();
  void AppearWithoutMarker();

 private:
  void Awake() override;
  void Start() override { AppearWithMarker(); }
  Routine FadeIn();
  Routine FadeRenderer(Ref<Renderer> renderer);

  Ref<Creature> creature;
  Ref<Material> fadeMaterial;
};

}  // namespace quenzo
