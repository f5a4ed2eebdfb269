#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

// What a clip is for.
enum class PetClipKind { Idle = 0, Walk = 1, Attack = 2, Death = 3, IdleVariant = 4, Run = 5 };

// One entry of a pet's clip table.
struct PetAnimationClip {
  static void Describe(Schema<PetAnimationClip>& schema);

  int kind = 0;
  std::string clipName;
  float speedFactor = 1;
};

// A pet's table of clips, a plain value in it (`clipTable`) over the entries that content gives it: the clip that
// plays for each kind.
class PetClipTable {
 public:
  explicit PetClipTable(const std::vector<PetAnimationClip>& clips) : clips(clips) {}
  PetClipTable(const PetClipTable&) = delete;
  PetClipTable& operator=(const PetClipTable&) = delete;

  // The first entry of that kind, or none.
  const PetAnimationClip* Find(PetClipKind kind) const;
  // Its clip's name, or nothing.
  std::string NameOf(PetClipKind kind) const;
  // Walking and running, whose clips follow its speed and loop its moving sound.
  static bool IsMoveKind(int kind) { return (kind & ~4) == 1; }

 private:
  const std::vector<PetAnimationClip>& clips;
};

}  // namespace quenzo
