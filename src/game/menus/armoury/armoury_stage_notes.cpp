/*
 * Polls once a second of real time and places at most one note prefab under previewHintHolder. The
 * polling begins only when the online services and the item manager exist, since the notes depend
 * on game state that arrives with them. A ready egg comes first; the training note is considered
 * only when no egg was returned. The holder's child count is the sole record that a note is up, so
 * whatever removes the child lets a later pass place another. The training note also sets the
 * hub's TrainingPending, which the armoury tour reads when it words its refusal.
 */
#include "game/menus/armoury/armoury_stage_notes.h"

#include "engine/base/log.h"
#include "engine/scene/game_time.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/item_storage_keys.h"
#include "game/core/definitions/layer_names.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/wear/item_category.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_figure.h"
#include "game/menus/armoury/armoury_tabs.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/preview_hint.h"
#include "game/menus/armoury/worn_items.h"
#include "game/online/services/online_services.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/scene/hints/hint_overlay.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr float kHintLoopSeconds = 1;
constexpr float kTrainingHintDepth = -130;
constexpr char kEggHintPrefab[] = "menus/armoury/egg_hint";
constexpr char kTrainingHintPrefab[] = "menus/armoury/training_hint";
// The overlay's hint that the armoury's own training note replaces.
constexpr char kTrainingHintName[] = "armoury";

// Waits seconds of real time.
Routine WaitRealtime(float seconds) {
  const float start = Time::realtimeSinceStartup();
  while (Time::realtimeSinceStartup() - start < seconds)
    co_await NextFrame();
}

}  // namespace

QUENZO_REGISTER(ArmouryStageNotes);

void ArmouryStageNotes::Describe(Schema<ArmouryStageNotes>& schema) {
  schema.Required("hub", &ArmouryStageNotes::hub).Field("previewHintHolder", &ArmouryStageNotes::previewHintHolder);
}

void ArmouryStageNotes::Start() {
  StartCoroutine(&ArmouryStageNotes::StartRoutine);
}

Routine ArmouryStageNotes::StartRoutine() {
  while (!OnlineServices::Instance || !ItemManager::sharedManager)
    co_await NextFrame();
  for (;;) {
    // The wait stands outside the try, so a pass that throws is logged and still followed by a
    // full second's pause before the next attempt.
    co_await WaitRealtime(kHintLoopSeconds);
    try {
      ShowStartupHint();
    } catch (const std::exception& error) {
      Log::Warning("The armoury's hint could not be shown: {}", error.what());
    }
  }
}

void ArmouryStageNotes::ShowStartupHint() {
  if (!ArmouryVisibility::IsLobbyShown() || !previewHintHolder) return;
  const HubTab tab = hub->get_Tabs()->GetSelectedTab();
  const int category = hub->get_Choice()->get_Category();
  if (tab == HubTab::Offers && category == ArmouryCategories::kWearGroup) return;
  if (tab != HubTab::Offers && ArmouryCategories::BaseCategoryOf(category) == ItemCategory::kSkin) return;
  // An occupied holder ends the pass here; without this test a new note would be stacked on the
  // old one every second.
  if (tab == HubTab::Wear || previewHintHolder->childCount() > 0) return;
  std::vector<std::shared_ptr<Egg>> eggs;
  try {
    // If this throws, eggs stays empty and the pass goes on as if none were ready, so the training
    // note can still appear.
    eggs = EggsManager::get_Instance()->GetEggsMatchingSecondFilter();
  } catch (const std::exception& error) {
    Log::Error("The ready eggs could not be counted: {}", error.what());
  }
  if (!eggs.empty()) {
    const Ref<GameObject> hint = Instantiate(Resources::Load<GameObject>(kEggHintPrefab), previewHintHolder);
    hint->transform()->set_localPosition(Vector3::zero);
    hint->transform()->set_localScale(Vector3::one);
    hint->SetLayerRecursively(previewHintHolder->gameObject()->layer());
    // Only the first egg gets a note, however many are ready.
    if (const Ref<PreviewHint> view = hint->GetComponentInChildren<PreviewHint>()) view->ShowEgg(eggs.front());
    return;
  }
  // An unset key reads as 0 through the false default, so nothing is shown until the flag is
  // stored as exactly 1.
  if (Storage::GetInt(WornItems::kTrainingHintKey, false) != 1) return;
  const Ref<GameObject> hint = Instantiate(Resources::Load<GameObject>(kTrainingHintPrefab));
  hint->transform()->SetParent(previewHintHolder, false);
  hint->SetLayerRecursively(LayerMask::NameToLayer(LayerNames::kUi));
  hint->transform()->set_localPosition({0, 0, kTrainingHintDepth});
  hint->transform()->set_localRotation(Quaternion::identity);
  hint->transform()->set_localScale(Vector3::one);
  // The figure is shown with the empty armour value, though the stored worn armour is not written
  // here.
  hub->get_Figure()->ShowArmour(ItemStorageKeys::get_WornArmourEmptyValue());
  hub->set_TrainingPending(true);
  if (const Ref<HintOverlay> overlay = HintOverlay::get_Instance()) overlay->Hide(kTrainingHintName);
}

}  // namespace quenzo
