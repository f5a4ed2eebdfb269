#pragma once

// The layers of content/layers.yaml, for `LayerMask::NameToLayer`; that file says what each holds.
namespace quenzo::LayerNames {

inline constexpr char kUi[] = "UI";
inline constexpr char kSensor[] = "Sensor";
inline constexpr char kHeldWeapon[] = "HeldWeapon";
inline constexpr char kProjectile[] = "Projectile";
inline constexpr char kOwnBody[] = "OwnBody";
inline constexpr char kBarrier[] = "Barrier";
inline constexpr char kEnemy[] = "Enemy";
inline constexpr char kPlayer[] = "Player";
inline constexpr char kPet[] = "Pet";
inline constexpr char kPlacing[] = "Placing";
inline constexpr char kDeployable[] = "Deployable";
inline constexpr char kFriendlyDeployable[] = "FriendlyDeployable";
inline constexpr char kArmoury[] = "Armoury";
inline constexpr char kPreview[] = "Preview";
inline constexpr char kUiOverlay[] = "UIOverlay";

// The layers that code uses by number.
inline constexpr int kIgnoreRaycastLayer = 2;
inline constexpr int kHeldWeaponLayer = 9;
inline constexpr int kOwnBodyLayer = 11;

}  // namespace quenzo::LayerNames
