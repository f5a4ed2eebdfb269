#pragma once

#include <string>
#include <vector>

#include "engine/base/vector.h"
#include "game/items/gadgets/gadget_category.h"
#include "game/match/player/status_hit_kind.h"

namespace quenzo {

// One stage of one family of pets. Its stats come from the server's settings on every call, or else are common
// defaults.
struct DefinitionRecord {
  static constexpr char kIdPrefix[] = "pet_";  // The server's settings leave it out.

  std::vector<CatalogueStat> DisplayedStats;
  std::vector<int> Features;
  std::string Id;
  int Stage = 0;
  std::string FamilyKey;
  int SpawnPointKind = 0;  // 1 for a pet that flies.
  int RarityGroup = 0;
  int RequiredTier = 0;  // To evolve into this stage.
  std::string NameTerm;
  int CopiesToEvolve = 0;  // Out of this stage.

  // Distances, in metres.
  float AttackEnterDistance = 0;  // A nearer target is attacked,
  float AttackLeaveDistance = 0;  // and a farther one chased again.
  float FollowDistance = 0;       // It stops this near its owner,
  float LeashDistance = 0;        // and drops its target this far from them.
  float SightRange = 0;
  float DefendRadius = 10;  // Whoever hits the owner from within it becomes the target.
  float ReachCheckDistance = 0;

  // The status effect of its hits.
  bool AppliesEffect = false;
  StatusHitKind EffectKind = StatusHitKind::None;
  int EffectTicks = 0;
  float EffectInterval = 0;
  float EffectFactor = 0;  // Of the attack damage, for each tick.

  int CritChance = 0;  // Percent.
  float CritMultiplier = 0;

  // Where it stands before the camera of the egg screen.
  Vector3 PreviewPosition;
  Vector3 PreviewRotation;

  float get_MaxHealth() const;
  float get_AttackDamage() const;
  int get_DisplayStat() const;  // The strength that the pet window shows.
  float get_MoveSpeed() const;
  float get_ReviveDelay() const;
  float get_SurplusCopyReward() const;

  std::string get_PrefabPath() const { return "pets/" + FamilyKey; }
  std::string get_IconPath() const { return "items/icons/" + (kIdPrefix + FamilyKey) + "_0_1"; }
};

}  // namespace quenzo
