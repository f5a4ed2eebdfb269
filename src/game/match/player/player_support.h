// Small steps that many of the player's source files share.
#pragma once

#include <string>

#include "engine/scene/scene.h"
#include "engine/scene/show.h"

namespace quenzo {

class Animation;
struct CatalogueRecord;
class ItemPrefab;
enum class TrainingStep;
class HudCombatFeedback;
class PlayerController;
class TimedNotice;

namespace player_support {

// The names of the training's hints.
inline constexpr char kZoomHint[] = "use_zoom";
inline constexpr char kThrowHint[] = "use_grenade";
inline constexpr char kChangeWeaponHint[] = "change_weapon";
inline constexpr char kJumpHint[] = "press_jump";

// Takes the frame's time off a countdown that is running, and answers whether that ended it.
bool RunDown(float& countdown);

// Both pass over an object that the prefab or the scene does not have.
using ::quenzo::Show;
bool IsShown(const Ref<GameObject>& object);
// Shows an object that hides itself again after a while.
void ShowBriefly(const Ref<GameObject>& object, float seconds);

bool InTrainingStep(TrainingStep step);
void ShowHint(std::string_view hint, float delay);
void HideHint(std::string_view hint);
void ShowLevelBar(bool shown);
// Gives back the league points that were taken for a leave which did not happen.
void RefundLeavePenalty();
// Null for a tag that is no gadget's, as a peer's may be.
const CatalogueRecord* FindGadgetRecord(const std::string& tag);

// The match's player whose network identity has that id, or null.
Ref<PlayerController> PlayerWithId(int id);
// Off the ground with the jetpack or a blast, where the match shows such effects.
bool IsFlyingFree(const PlayerController& player);

// Empty without an item.
Ref<Animation> AnimationOf(const Ref<ItemPrefab>& item);
// Plays or stops the sound that an item makes while it is held.
void SetHumming(const Ref<ItemPrefab>& item, bool on);
// Swung, and so never reloaded.
bool IsMelee(const Ref<ItemPrefab>& item);
// One of the HUD's notices; empty without a HUD.
Ref<TimedNotice> Notice(Ref<TimedNotice> HudCombatFeedback::* which);
// Ends the blinking that asks for a reload.
void ClearReloadWarning();

}  // namespace player_support
}  // namespace quenzo
