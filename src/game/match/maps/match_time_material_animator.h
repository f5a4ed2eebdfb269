#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Material;

// Colours and one value of some materials, keyed across the match's length.
struct MaterialTrack {
  static void Describe(Schema<MaterialTrack>& schema);

  std::vector<Color> colourKeys;
  std::vector<Ref<Material>> materials;
  std::vector<float> valueKeys;  // Used only with as many keys as colourKeys.
  bool applyColour = true;
  Color currentColour;
  float currentValue = 0;
};

// Turns a map from day to dusk as its match runs: the keys split the match's length into equal parts, and the
// materials blend from one key to the next, the last part holding the last key. Materials follow every half second.
class MatchTimeMaterialAnimator : public ScriptBehaviour {
 public:
  static void Describe(Schema<MatchTimeMaterialAnimator>& schema);

  static constexpr char kValueProperty[] = "_Blend";
  static constexpr float kApplySeconds = 0.5f;

  void ResetTracks();
  // `matchLength` and `remaining` in seconds; nothing changes before the match runs or once it has ended.
  void Advance(float length, float remaining);

  std::vector<MaterialTrack> entries;
  float matchLength = 0;
  float elapsed = 0;
  float segmentDuration = 0;
  int segmentIndex = 0;
  int nextIndex = 0;
  float segmentFraction = 0;

 private:
  void Start() override;
  void Update() override;
  Routine Apply();
};

}  // namespace quenzo
