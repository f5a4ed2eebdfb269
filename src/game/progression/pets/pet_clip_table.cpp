/*
 * Finds a kind's clip entry by a linear search over the list it refers to, and takes the clip name
 * from that entry.
 */
#include "game/progression/pets/pet_clip_table.h"

#include <algorithm>

namespace quenzo {

void PetAnimationClip::Describe(Schema<PetAnimationClip>& schema) {
  schema.Field("kind", &PetAnimationClip::kind)
      .Field("clipName", &PetAnimationClip::clipName)
      .Field("speedFactor", &PetAnimationClip::speedFactor);
}

const PetAnimationClip* PetClipTable::Find(PetClipKind kind) const {
  const auto found = std::ranges::find(clips, static_cast<int>(kind), &PetAnimationClip::kind);
  // Points into the list itself, so it holds only until that list is resized.
  return found == clips.end() ? nullptr : &*found;
}

std::string PetClipTable::NameOf(PetClipKind kind) const {
  const PetAnimationClip* clip = Find(kind);
  return clip ? clip->clipName : std::string();
}

}  // namespace quenzo
