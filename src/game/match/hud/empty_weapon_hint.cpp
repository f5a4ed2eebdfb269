#include "game/match/hud/empty_weapon_hint.h"

#include "engine/base/text.h"
#include "engine/ui/ui_label.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/weapon_ammo.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/weapons/weapon_names.h"
#include "game/localization/localizer.h"
#include "game/match/hud/hud_placement_panel.h"
#include "game/match/hud/match_hud.h"
#include "game/match/touch/desktop_match_input.h"
#include "game/match/touch/key_bindings.h"

namespace quenzo {

QUENZO_REGISTER(EmptyWeaponHint);

namespace {

constexpr char kKeysTerm[] = "hud.empty.keys";
constexpr char kTouchTerm[] = "hud.empty.touch";

bool CanFight(const WeaponAmmo& ammo) {
  const Ref<ItemPrefab> item = ammo.get_Item();
  if (!item) return false;
  return item->weaponCategory == WeaponCategory::kMelee || ammo.get_ClipAmmo() > 0 || ammo.get_ReserveAmmo() > 0;
}

// While a deployable is being put down it is the weapon in hand, and the weapon bar steps aside for Place and Cancel,
// which stand where the line does: the line waits until the deployable is put down or given up.
bool PlacingDeployable() {
  const Ref<MatchHud>& hud = MatchHud::Instance;
  return hud && hud->placement && hud->placement->placementPanelOpen;
}

}  // namespace

void EmptyWeaponHint::Describe(Schema<EmptyWeaponHint>& schema) {
  schema.Required("label", &EmptyWeaponHint::label);
}

int EmptyWeaponHint::OfferedSlot() {
  const Ref<ItemManager>& items = ItemManager::sharedManager;
  if (!items) return -1;
  const ItemManager::Entries& slots = items->weaponSlots;
  const int current = items->currentWeaponIndex;
  if (current < 0 || current >= static_cast<int>(slots.size()) || !slots[current]) return -1;
  if (!slots[current]->get_Item() || CanFight(*slots[current])) return -1;
  // A gun that still has rounds comes before the knife, which is offered only once every gun is empty.
  for (const bool melee : {false, true}) {
    for (int category = 1; category <= WeaponCategory::kCount; ++category) {
      if ((category == WeaponCategory::kMelee) != melee) continue;
      for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        const ItemManager::Entry& entry = slots[i];
        if (i == current || !entry || !CanFight(*entry)) continue;
        if (entry->get_Item()->weaponCategory == category) return i;
      }
    }
  }
  return -1;
}

std::string EmptyWeaponHint::TextFor(int slot) const {
  const Ref<ItemPrefab> item = ItemManager::sharedManager->weaponSlots.at(slot)->get_Item();
  const std::string name = item->GetLocalizedName();
  if (!DesktopMatchInput::KeyboardAndMouseInUse()) return Text::Format(Localizer::Get(kTouchTerm), name);
  const auto action =
      static_cast<KeyBindings::Action>(static_cast<int>(KeyBindings::Action::Weapon1) + item->weaponCategory - 1);
  return Text::FormatList(Localizer::Get(kKeysTerm), {KeyBindings::KeyLabel(KeyBindings::Of(action)), name});
}

void EmptyWeaponHint::Update() {
  const int slot = PlacingDeployable() ? -1 : OfferedSlot();
  const bool shown = slot >= 0;
  if (label->gameObject()->activeSelf() != shown) label->gameObject()->SetActive(shown);
  if (!shown) return;
  if (std::string text = TextFor(slot); text != label->text()) label->set_text(text);
}

}  // namespace quenzo
