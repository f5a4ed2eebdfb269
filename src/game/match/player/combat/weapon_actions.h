// What a held weapon plays: its action clips over the walk or idle, and its sounds.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/scene.h"

namespace quenzo {

class Animation;
class AudioClip;
class ItemPrefab;

// Plays a clip over the weapon's walk or idle. Answers its length, or 0 if there is no such clip.
float PlayAction(const Ref<Animation>& animation, std::string_view clip);
float ClipLength(const Ref<Animation>& animation, std::string_view clip);
// The weapon's shot clip; for a pair, that of the barrel, from 1.
std::string ShotClip(const ItemPrefab& weapon, int barrel);
// On the weapon's own source, in place of what that was playing.
void PlayWeaponSound(const Ref<ItemPrefab>& weapon, const Ref<AudioClip>& sound);

}  // namespace quenzo
