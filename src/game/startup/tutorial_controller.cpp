#include "game/startup/tutorial_controller.h"

#include <cstring>

#include "engine/base/text.h"
#include "engine/input/cursor.h"
#include "engine/render/camera.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/definitions/scene_names.h"
#include "game/core/flow/scene_loader.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/inventory/weapon_pickup.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/localization/localizer.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/weapon_reload.h"
#include "game/match/player/weapon_scope.h"
#include "game/match/setup/match_scene_initializer.h"
#include "game/match/touch/desktop_match_input.h"
#include "game/match/touch/key_bindings.h"
#include "game/menus/match/direction_pointers.h"
#include "game/scene/training/training_dummy.h"
#include "game/services/analytics/analytics_events.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// Metres over the lesson's place: the arrow stands just above what it points at.
constexpr float kPointerHeight = 1.0f;
constexpr float kTargetDelay = 0.4f;  // Seconds between the targets' rising.
constexpr float kJumpRise = 0.35f;    // Metres above where the jumping lesson began: the player has left the ground.
// The look round with the keys in use while the mouse is still free for the pointer.
constexpr char kClickToLookTerm[] = "training.look.click";

// The progress step that finishing each lesson reports.
int ProgressStepAfter(TrainingStage stage) {
  switch (stage) {
    case TrainingStage::Look:
      return 2;
    case TrainingStage::Walk:
      return 3;
    case TrainingStage::PickUp:
      return 4;
    case TrainingStage::Fight:
      return 5;
    default:
      return 0;
  }
}

// Each lesson is told for the touch screen and, once the mouse looks, for the keyboard and mouse, with the keys that
// the player has chosen.
struct Lesson {
  const char* term;
  const char* desktopTerm;
  const char* icon;
  std::vector<KeyBindings::Action> keys;
};

Lesson LessonOf(TrainingStage stage) {
  using Action = KeyBindings::Action;
  switch (stage) {
    case TrainingStage::Look:
      return {"training.look", "training.look.desktop", "eye", {}};
    case TrainingStage::Walk:
      return {"training.walk",
              "training.walk.desktop",
              "boots",
              {Action::Forward, Action::Left, Action::Back, Action::Right}};
    case TrainingStage::Jump:
      return {"training.jump", "training.jump.desktop", "jump", {Action::Jump}};
    case TrainingStage::PickUp:
      return {"training.pickUp", "training.pickUp.desktop", "gun", {}};
    case TrainingStage::Aim:
      return {"training.aim", "training.aim.desktop", "target", {Action::Zoom}};
    case TrainingStage::Fight:
      return {"training.shoot", "training.shoot.desktop", "target", {Action::Fire}};
    case TrainingStage::Reload:
      return {"training.reload", "training.reload.desktop", "refresh", {Action::Reload}};
    case TrainingStage::ChangeWeapon:
      return {"training.change", "training.change.desktop", "swap", {Action::Weapon1, Action::Weapon2}};
    case TrainingStage::Knife:
      return {"training.knife", "training.knife.desktop", "sword", {Action::Weapon3, Action::Fire}};
    case TrainingStage::Throw:
      return {"training.throw", "training.throw.desktop", "grenade", {Action::Gadget}};
    default:
      return {"training.goal", "training.goal", "star", {}};
  }
}

// With the keys, the gadgets' lesson first has the next gadget picked, then the grenade thrown.
Lesson PickGadgetLesson() {
  return {"training.throw", "training.pickGadget.desktop", "grenade", {KeyBindings::Action::NextGadget}};
}

Lesson LessonFor(TrainingStage stage, bool pickingGadget) {
  return pickingGadget ? PickGadgetLesson() : LessonOf(stage);
}

std::vector<std::string> KeysOf(const Lesson& lesson) {
  std::vector<std::string> keys;
  for (KeyBindings::Action action : lesson.keys)
    keys.push_back(KeyBindings::KeyLabel(KeyBindings::Of(action)));
  return keys;
}

// The knife is the melee weapon, of the third kind.
constexpr int kKnifeCategory = 3;
constexpr float kKnifeTargetDelay = 0.3f;

bool InTrainingLevel() {
  return !TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == TrainingStep::TrainingLevel;
}

}  // namespace

QUENZO_REGISTER(TutorialController);

void TutorialController::Describe(Schema<TutorialController>& schema) {
  schema.Field("lessons", &TutorialController::lessons)
      .Required("hintPanel", &TutorialController::hintPanel)
      .Required("hintLabel", &TutorialController::hintLabel)
      .Field("hintPlate", &TutorialController::hintPlate)
      .Field("hintIcon", &TutorialController::hintIcon)
      .Field("hintPicture", &TutorialController::hintPicture)
      .Field("pointer", &TutorialController::pointer)
      .Required("walkGoal", &TutorialController::walkGoal)
      .Required("weaponPickup", &TutorialController::weaponPickup)
      .Field("targets", &TutorialController::targets)
      .Field("knifeTarget", &TutorialController::knifeTarget)
      .Required("goal", &TutorialController::goal)
      .Field("reminderSeconds", &TutorialController::reminderSeconds)
      .Field("lookDegrees", &TutorialController::lookDegrees)
      .Field("reach", &TutorialController::reach);
}

void TutorialController::Awake() {
  // The levels without content of their own are given the training's; there is nothing to teach in them.
  if (SceneLoader::get_ActiveSceneName() != SceneNames::kTraining) {
    Destroy(gameObject());
    return;
  }
  Instance = this;
  // Also when the level is opened by its name, not through the campaign.
  if (InTrainingLevel()) TrainingState::set_IsTrainingLevelOpen(true);
  gameObject()->set_tag(kTag);
  PlaceAtMarkers();
  hintPanel->SetActive(false);
  if (hintPlate) hintPlateHeight = hintPlate->anchors.top.absolute - hintPlate->anchors.bottom.absolute;
  goal->SetActive(false);
  walkGoal->SetActive(false);
  weaponPickup->SetActive(false);
  if (pointer) pointer->SetActive(false);
  TrainingState::taughtStage = InTrainingLevel() ? TrainingStage::Look : TrainingStage::LessonsOver;
  TrainingState::completedStage = TrainingStage::None;
}

void TutorialController::Start() {
  if (Instance != this) return;
  MatchSceneInitializer::setupFinished.Add(this, &TutorialController::OnSetupFinished);
  if (!MatchSceneInitializer::players.empty()) OnSetupFinished();
}

void TutorialController::OnDestroy() {
  MatchSceneInitializer::setupFinished.Remove(this, &TutorialController::OnSetupFinished);
  if (Instance != this) return;
  Instance = nullptr;
  TrainingState::EndLessons();
}

// The map marks where each lesson happens; the props follow its markers.
void TutorialController::PlaceAtMarkers() {
  const auto place = [](const Ref<GameObject>& prop, std::string_view marker, Vector3 lift) {
    const Ref<GameObject> found = GameObject::Find(marker);
    if (prop && found) prop->transform()->set_position(found->transform()->position() + lift);
  };
  if (const Ref<GameObject> start = GameObject::Find("PlayerStart")) startPosition = start->transform()->position();
  place(walkGoal, "WalkGoal", Vector3::zero);
  place(weaponPickup, "WeaponSpot", Vector3{0, 1, 0});
  place(goal, "LevelExit", Vector3{0, 1, 0});
  for (size_t i = 0; i < targets.size(); ++i) {
    if (targets[i]) place(targets[i]->gameObject(), fmt::format("TargetSpot{}", i), Vector3::zero);
  }
  if (knifeTarget) place(knifeTarget->gameObject(), "KnifeSpot", Vector3::zero);
}

void TutorialController::OnSetupFinished() {
  if (stage != TrainingStage::None || lessonIndex > 0) return;
  if (!InTrainingLevel() || lessons.empty()) {
    // Nothing left to teach: the goal alone ends the level.
    weaponPickup->SetActive(true);
    BeginStage(TrainingStage::None);
    return;
  }
  BeginStage(lessons.front());
}

Ref<Transform> TutorialController::FindPlayer() {
  if (!PlayerController::Local()) return nullptr;
  return PlayerController::Local()->myTransform;
}

void TutorialController::BeginStage(TrainingStage next) {
  stage = next;
  stageStartTime = Time::time();
  TrainingState::taughtStage = next == TrainingStage::None ? TrainingStage::LessonsOver : next;
  TrainingState::completedStage = TrainingStage::None;
  TrainingState::hintTimer = reminderSeconds;
  if (const Ref<PlayerController> player = PlayerController::Local()) {
    if (player->playerCamera) startRotation = player->playerCamera->transform()->rotation();
  }
  if (const Ref<Transform> player = FindPlayer()) startPoint = player->position();
  startWeaponIndex = ItemManager::sharedManager ? ItemManager::sharedManager->currentWeaponIndex : -1;
  seenZoomed = false;
  seenReloading = false;
  gadgetPicked = false;

  Ref<GameObject> place;
  switch (next) {
    case TrainingStage::Walk:
      walkGoal->SetActive(true);
      place = walkGoal;
      break;
    case TrainingStage::PickUp:
      weaponPickup->SetActive(true);
      place = weaponPickup;
      break;
    case TrainingStage::Fight:
      for (size_t i = 0; i < targets.size(); ++i) {
        if (targets[i]) targets[i]->BeginRise(kTargetDelay * static_cast<float>(i));
      }
      break;
    case TrainingStage::Reload:
      LeaveRoomInTheClip();
      break;
    case TrainingStage::Knife:
      if (knifeTarget) {
        knifeTarget->gameObject()->SetActive(true);
        knifeTarget->BeginRise(kKnifeTargetDelay);
        place = knifeTarget->gameObject();
      }
      break;
    case TrainingStage::None:
      goal->SetActive(true);
      place = goal;
      break;
    default:
      break;
  }
  PointAt(place);
  // The dummy stands taller than the arrow would: the arrows round the view point the way to it.
  if (next == TrainingStage::Knife && pointer) pointer->SetActive(false);
  ShowHint();
}

void TutorialController::PointAt(const Ref<GameObject>& target) {
  // The arrows round the middle of the screen point at the lesson's place too, wherever the player looks.
  if (pointedTarget) PointerTarget::Unregister(pointedTarget);
  pointedTarget = target ? target->GetComponent<PointerTarget>() : nullptr;
  if (pointedTarget) PointerTarget::RegisterWhenReady(pointedTarget);
  if (!pointer) return;
  pointer->SetActive(static_cast<bool>(target));
  if (target) pointer->transform()->set_position(target->transform()->position() + Vector3{0, kPointerHeight, 0});
}

void TutorialController::ShowHint() {
  const Lesson lesson = LessonFor(stage, IsPickingGadget());
  ShowHintText();
  if (hintIcon) hintIcon->set_spriteName(lesson.icon);
  // The weapon lying there shows its own picture, not that of any gun.
  const Ref<Texture2D> picture = stage == TrainingStage::PickUp ? PickupPicture() : nullptr;
  if (hintPicture) {
    hintPicture->set_mainTexture(picture);
    hintPicture->gameObject()->SetActive(static_cast<bool>(picture));
  }
  if (hintIcon) hintIcon->gameObject()->SetActive(!picture || !hintPicture);
  hintPanel->SetActive(false);
  hintPanel->SetActive(true);
}

// Keyboard and mouse until a finger touches the screen, so that a pause or a window that frees the mouse leaves the
// hints naming keys. Only the look round needs the captured mouse itself; while it is free that lesson says to click
// the view first.
bool TutorialController::HintNamesKeys() const {
  return DesktopMatchInput::KeyboardAndMouseInUse();
}

// On a touch screen the gadget's button is the whole lesson; with the keys the next gadget is picked first.
bool TutorialController::IsPickingGadget() const {
  return stage == TrainingStage::Throw && !gadgetPicked && HintNamesKeys();
}

void TutorialController::ShowHintText() {
  WriteHintText();
  FitHintPlate();
}

void TutorialController::WriteHintText() {
  const Lesson lesson = LessonFor(stage, IsPickingGadget());
  hintOnDesktop = HintNamesKeys();
  hintMouseFree = !Cursor::IsCaptured();
  hintKeys = KeysOf(lesson);
  if (!hintOnDesktop) return hintLabel->set_text(Localizer::Get(lesson.term));
  if (stage == TrainingStage::Look && hintMouseFree) return hintLabel->set_text(Localizer::Get(kClickToLookTerm));
  hintLabel->set_text(Text::FormatList(Localizer::Get(lesson.desktopTerm), hintKeys));
}

// A lesson of more lines than the plate holds at the words' own size lengthens the plate downwards, so that every hint
// reads at one size on every shape of screen; a short one gives the plate back its own height.
void TutorialController::FitHintPlate() {
  if (!hintPlate || !hintPanel->activeSelf()) return;
  UIAnchors& anchors = hintPlate->anchors;
  const float margins = hintLabel->anchors.bottom.absolute - hintLabel->anchors.top.absolute;
  const float height = std::max(hintPlateHeight, std::ceil(hintLabel->printedSize().y + margins));
  const float bottom = anchors.top.absolute - height;
  if (anchors.bottom.absolute != bottom) anchors.bottom.absolute = bottom;
}

void TutorialController::HideHint() {
  if (hintPanel->activeSelf()) hintPanel->SetActive(false);
}

void TutorialController::RestartStepTimer() {
  TrainingState::hintTimer = reminderSeconds;
  if (stage != TrainingStage::None) ShowHint();
}

Ref<Texture2D> TutorialController::PickupPicture() const {
  if (!weaponPickup) return nullptr;
  std::string prefabName = weaponPickup->name();
  if (prefabName.ends_with(WeaponPickup::kPrefabSuffix))
    prefabName.resize(prefabName.size() - std::strlen(WeaponPickup::kPrefabSuffix));
  const ItemRecord* record = ItemRegistry::GetByPrefabName(prefabName);
  return record ? ItemRegistry::LoadPrefabOfTag(record->Tag) : nullptr;
}

Vector3 TutorialController::get_StartPosition() const {
  return startPosition;
}

void TutorialController::Update() {
  if (Instance != this || stage == TrainingStage::None) return;
  FitHintPlate();
  if (IsStageDone()) {
    FinishStage();
    return;
  }
  if (stage == TrainingStage::Throw && !gadgetPicked && HintNamesKeys() &&
      KeyBindings::Pressed(KeyBindings::Action::NextGadget)) {
    gadgetPicked = true;
    return ShowHint();
  }
  if (hintOnDesktop != HintNamesKeys() || (hintOnDesktop && hintKeys != KeysOf(LessonFor(stage, IsPickingGadget()))) ||
      (stage == TrainingStage::Look && hintMouseFree != !Cursor::IsCaptured()))
    ShowHintText();
  TrainingState::hintTimer -= Time::deltaTime();
  if (TrainingState::hintTimer <= 0 && !TrainingState::pauseMenuOpen) RestartStepTimer();
}

bool TutorialController::IsStageDone() {
  // Walking is learnt on the way to the ring, not at the first step.
  if (TrainingState::completedStage == stage && stage != TrainingStage::Walk && !IsPickingGadget()) return true;
  const Ref<Transform> player = FindPlayer();
  switch (stage) {
    case TrainingStage::Look: {
      const Ref<PlayerController> controller = PlayerController::Local();
      return controller && controller->playerCamera &&
             Quaternion::Angle(startRotation, controller->playerCamera->transform()->rotation()) >= lookDegrees;
    }
    case TrainingStage::Walk: {
      if (!player) return false;
      Vector3 apart = player->position() - walkGoal->transform()->position();
      apart.y = 0;
      return apart.sqrMagnitude() <= reach * reach;
    }
    case TrainingStage::PickUp:
      return !weaponPickup;  // It goes once it has been taken.
    case TrainingStage::Jump:
      return player && player->position().y > startPoint.y + kJumpRise;
    case TrainingStage::Aim: {
      // Through the sight and back.
      const Ref<PlayerController> controller = PlayerController::Local();
      if (controller && controller->scope->IsZoomed()) seenZoomed = true;
      return seenZoomed && controller && !controller->scope->IsZoomed();
    }
    case TrainingStage::Reload: {
      const Ref<PlayerController> controller = PlayerController::Local();
      if (controller && controller->reload->running) seenReloading = true;
      return seenReloading && controller && !controller->reload->running;
    }
    case TrainingStage::ChangeWeapon:
      return ItemManager::sharedManager->currentWeaponIndex != startWeaponIndex;
    case TrainingStage::Knife:
      return IsKnifeLessonDone();
    case TrainingStage::Fight:
      return std::ranges::all_of(targets, [](const Ref<TrainingDummy>& target) { return !target || target->IsDead(); });
    default:
      return false;
  }
}

// A reload needs room in the clip: a full one gives some rounds back to the reserve, so that the lesson can be done.
void TutorialController::LeaveRoomInTheClip() {
  const Ref<ItemManager> items = ItemManager::sharedManager;
  if (!items || items->currentWeaponIndex < 0 || items->currentWeaponIndex >= std::ssize(items->weaponSlots)) return;
  WeaponAmmo& ammo = *items->weaponSlots[items->currentWeaponIndex];
  const Ref<ItemPrefab> item = ammo.get_Item();
  if (!item || item->clipSize < 2 || ammo.clipAmmo < item->clipSize) return;
  const int taken = item->clipSize / 2;
  ammo.clipAmmo -= taken;
  ammo.reserveAmmo += taken;
}

// The dummy falls to the knife; felled by anything else, it stands up again.
bool TutorialController::IsKnifeLessonDone() {
  if (!knifeTarget) return true;
  if (!knifeTarget->IsDead()) {
    knifeTargetStood = true;
    return false;
  }
  if (!std::exchange(knifeTargetStood, false)) return false;
  const Ref<PlayerController> controller = PlayerController::Local();
  const Ref<ItemPrefab> held = controller ? controller->heldItem->ActiveWeapon() : nullptr;
  if (held && held->weaponCategory == kKnifeCategory) return true;
  knifeTarget->BeginRise(kKnifeTargetDelay);
  return false;
}

void TutorialController::FinishStage() {
  if (const int step = ProgressStepAfter(stage)) AnalyticsEvents::LogProgressStep(step);
  if (stage == TrainingStage::Walk) walkGoal->SetActive(false);
  ++lessonIndex;
  BeginStage(lessonIndex < lessons.size() ? lessons[lessonIndex] : TrainingStage::None);
}

}  // namespace quenzo
