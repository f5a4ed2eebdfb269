// The tags and names by which a shot tells what it has met.
#pragma once

namespace quenzo::TargetTags {

// On the root of each; its colliders may be children.
inline constexpr char kPlayer[] = "Player";
inline constexpr char kEnemy[] = "Enemy";
inline constexpr char kPet[] = "Pet";

inline constexpr char kDeployable[] = "Deployable";
// A breakable prop: it takes damage, but shows no impact and does not stop a beam.
inline constexpr char kPassThrough[] = "DamagedExplosion";
// A chest of the last-standing mode.
inline constexpr char kModeObject[] = "Chest";

// Names, not tags. Any sphere collider counts as a head too.
inline constexpr char kHeadName[] = "HeadCollider";
inline constexpr char kNoImpactName[] = "StopCollider";

}  // namespace quenzo::TargetTags
