/*
 * Keeps a note about a ready egg in step with the eggs. Awake subscribes Run to both egg events;
 * Run passes the first ready egg to ShowEgg, or destroys the note when there is none. A click
 * opens the egg category in the hub.
 */
#include "game/menus/armoury/preview_hint.h"

#include <fmt/format.h>

#include "engine/ui/ui_label.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/progression/eggs/eggs_manager.h"

namespace quenzo {
namespace {

constexpr char kReadyTerm[] = "armoury.eggReady";

}  // namespace

QUENZO_REGISTER(PreviewHint);

void PreviewHint::Describe(Schema<PreviewHint>& schema) {
  schema.Field("label", &PreviewHint::label);
}

void PreviewHint::Awake() {
  EggsManager::EggReady.Add(this, &PreviewHint::Run);
  EggsManager::EggHatched.Add(this, &PreviewHint::Run);
}

// Both events hold this object as a listener, so each subscription made in Awake has to be taken
// back here.
void PreviewHint::OnDestroy() {
  EggsManager::EggReady.RemoveAll(this);
  EggsManager::EggHatched.RemoveAll(this);
}

void PreviewHint::ShowEgg(std::shared_ptr<Egg> shown) {
  // Stored before the label is checked, since OnClick needs the egg even when no text can be
  // shown.
  egg = std::move(shown);
  if (!label || !egg || !egg->get_Definition()) return;
  const std::string name = ItemRegistry::GetDisplayName(egg->get_Definition()->id, ItemCategory::kEgg);
  label->set_text(fmt::format(fmt::runtime(Localizer::Get(kReadyTerm)), name));
}

void PreviewHint::Run() {
  const Ref<EggsManager> eggs = EggsManager::get_Instance();
  const std::vector<std::shared_ptr<Egg>> ready =
      eggs ? eggs->GetEggsMatchingSecondFilter() : std::vector<std::shared_ptr<Egg>>{};
  // A missing eggs manager counts as no ready eggs, so the note goes then too.
  if (ready.empty()) {
    // The whole note goes, its frame too, so that the holder beside the figure is empty again.
    const Ref<Transform> frame = transform()->parent();
    Destroy(frame ? frame->gameObject() : gameObject());
    return;
  }
  ShowEgg(ready.front());
}

void PreviewHint::OnClick() {
  if (!egg || !LobbyHub::Instance || !ArmouryVisibility::IsLobbyShown()) return;
  LobbyHub::Instance->SelectCategory(ItemCategory::kEgg, std::nullopt, false);
}

}  // namespace quenzo
