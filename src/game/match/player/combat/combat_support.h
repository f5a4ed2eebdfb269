// Small steps that the player's combat sources share.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/scene.h"
#include "game/match/scoring/score_event.h"

namespace quenzo {

class Animation;
class AudioClip;
class ItemPrefab;

namespace combat_support {

// Plays a clip over the weapon's walk or idle. Answers its length, or 0 if there is no such clip.
float PlayAction(const Ref<Animation>& animation, std::string_view clip);
float ClipLength(const Ref<Animation>& animation, std::string_view clip);
// The weapon's shot clip; for a pair, that of the barrel, from 1.
std::string ShotClip(const ItemPrefab& weapon, int barrel);
// On the weapon's own source, in place of what that was playing.
void PlayWeaponSound(const Ref<ItemPrefab>& weapon, const Ref<AudioClip>& sound);

// To the local player, if there is one.
void AnnounceLocally(ScoreEvent event);

// True of the deployable that shots cannot pass.
bool StopsShots(const Ref<GameObject>& object);

}  // namespace combat_support
}  // namespace quenzo
