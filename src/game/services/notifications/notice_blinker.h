#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Material;

// Pulses its renderer's shared material between clear and opaque while the lobby's gift is due, a second each way,
// and keeps it opaque otherwise. Every object that shares the material pulses with it.
class NoticeBlinker : public ScriptBehaviour {
 public:
  static constexpr char kColourProperty[] = "_Color";

  static void Describe(Schema<NoticeBlinker>& schema);

  // The colour `elapsed` seconds into the pulse.
  static Color PulseColour(Color clear, Color solid, float elapsed);

 private:
  void Start() override;
  void Update() override;

  Ref<Material> material;
  Color baseColour;
  Color clearColour;
  Color solidColour;
  float elapsed = 0;
};

}  // namespace quenzo
