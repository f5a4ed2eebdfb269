/*
 * Keeps the HUD's weapon slots, the weapon carousel and the ammo texts in step with the loadout in
 * ItemManager. A slot button, a newly added weapon or a swipe of the carousel leads through
 * SelectWeaponByCategory and SelectWeaponByIndex to SwitchToWeapon, which stores the index and
 * tells the player. Two numberings meet here: weapon categories count from 1, while slots, loadout
 * entries and carousel buttons count from 0. The carousel's buttons are also found by the number
 * in their names, so names and order have to agree.
 */
#include "game/match/hud/hud_weapon_slots.h"

#include <fmt/format.h>

#include "engine/base/text.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_hit_area.h"
#include "engine/ui/layout/ui_wrap_content.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_texture.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/weapons/item_prefab.h"
#include "game/match/hud/match_hud.h"
#include "game/match/hud/weapon_button.h"
#include "game/match/player/deployable_carrier.h"
#include "game/match/player/held_item.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_respawn.h"
#include "game/match/player/weapon_change.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/worn_items.h"
#include "game/menus/widgets/lists/scroll_center_on_child.h"

namespace quenzo {

namespace {

// Stands in the label of the weapon in hand when there is no item, or when the item is a
// projectile weapon.
constexpr char kNoAmmoText[] = "-";

// An empty entry and an entry without an item both come out as null, so callers need just one
// test.
Ref<ItemPrefab> ItemOf(const ItemManager::Entry& entry) {
  return entry ? entry->get_Item() : nullptr;
}

}  // namespace

void WeaponSlotButton::Describe(Schema<WeaponSlotButton>& schema) {
  schema.Required("button", &WeaponSlotButton::button)
      .Field("icon", &WeaponSlotButton::icon)
      .Field("selection", &WeaponSlotButton::selection);
}

QUENZO_REGISTER(HudWeaponSlots);

void HudWeaponSlots::Describe(Schema<HudWeaponSlots>& schema) {
  schema.Required("hud", &HudWeaponSlots::hud)
      .Field("weaponSlotButtons", &HudWeaponSlots::weaponSlotButtons)
      .Field("ammoLabels", &HudWeaponSlots::ammoLabels)
      .Field("weaponScrollPanel", &HudWeaponSlots::weaponScrollPanel)
      .Field("weaponCarousel", &HudWeaponSlots::weaponCarousel)
      .Field("weaponButtonPrefab", &HudWeaponSlots::weaponButtonPrefab)
      .Field("weaponButtonSize", &HudWeaponSlots::weaponButtonSize)
      .Field("slotPictures", &HudWeaponSlots::slotPictures)
      .Field("ammoInHandLabel", &HudWeaponSlots::ammoInHandLabel)
      .Method("OnSlotButton", &HudWeaponSlots::OnSlotButton)
      .Method("OnSlotButton1", &HudWeaponSlots::OnSlotButton1)
      .Method("OnSlotButton2", &HudWeaponSlots::OnSlotButton2)
      .Method("OnSlotButton3", &HudWeaponSlots::OnSlotButton3)
      .Method("OnSlotButton4", &HudWeaponSlots::OnSlotButton4)
      .Method("OnSlotButton5", &HudWeaponSlots::OnSlotButton5)
      .Method("OnSlotButton6", &HudWeaponSlots::OnSlotButton6);
}

namespace {

Ref<ScrollCenterOnChild> CentringOf(const Ref<UIWrapContent>& carousel) {
  return carousel ? carousel->GetComponent<ScrollCenterOnChild>() : nullptr;
}

// Reads the number back out of a name given by BuildWeaponButtons: the prefix followed by 3 gives
// 3. A null object or a name without the prefix gives no index.
std::optional<int> ButtonIndexOf(const Ref<GameObject>& button) {
  if (!button || !button->name().starts_with(HudWeaponSlots::kWeaponButtonPrefix)) return std::nullopt;
  return TryParse<int>(button->name().substr(std::string_view(HudWeaponSlots::kWeaponButtonPrefix).size()));
}

// Entries without an item do not count: three entries, one of them empty, make 2.
int CountWeapons(const ItemManager::Entries& slots) {
  return static_cast<int>(
      std::ranges::count_if(slots, [](const ItemManager::Entry& entry) { return static_cast<bool>(ItemOf(entry)); }));
}

}  // namespace

// The window is wider than the step between buttons: with a button size of 100 it measures 130
// each way, while the carousel advances by 100.
void HudWeaponSlots::Awake() {
  // The carousel's window shows one button at a time.
  const float window = 1.3f * static_cast<float>(weaponButtonSize);
  if (weaponScrollPanel) weaponScrollPanel->set_baseClipRegion({0, 0, window, window});
  if (weaponCarousel) weaponCarousel->itemSize = weaponButtonSize;
}

void HudWeaponSlots::Start() {
  ItemManager::weaponAddedToLoadout.Add(this, &HudWeaponSlots::BuildWeaponButtons);
}

// Takes back the subscription made in Start, with the same object and method, so the event does
// not call a HUD part that is gone.
void HudWeaponSlots::OnDestroy() {
  ItemManager::weaponAddedToLoadout.Remove(this, &HudWeaponSlots::BuildWeaponButtons);
}

// Runs when a weapon joins the loadout. It adds the buttons still lacking, refreshes pictures and
// items, and then selects the weapon; a null weapon refreshes without changing the selection.
void HudWeaponSlots::BuildWeaponButtons(Ref<ItemPrefab> weapon) {
  const Ref<ItemManager> items = ItemManager::sharedManager;
  if (!items) return;
  if (weaponCarousel && weaponButtonPrefab) {
    const Ref<Transform> buttons = weaponCarousel->transform();
    const int count = CountWeapons(items->weaponSlots);
    // Buttons are only added, never removed, so a repeated call with an unchanged loadout creates
    // none.
    while (buttons->childCount() < count) {
      const Ref<GameObject> button = Instantiate(weaponButtonPrefab, buttons);
      // The new button is already a child when it gets its name, hence the 1 taken off: the first
      // is numbered 0. RefreshSpecialButtons and RecentreRoutine look buttons up by these names.
      button->set_name(kWeaponButtonPrefix + std::to_string(buttons->childCount() - 1));
      button->transform()->set_localScale(Vector3::one);
      // The picture is drawn smaller than its step and the touch area is made larger: for a size
      // of 100 the widget measures 70 and the area 130.
      const int drawn = Mathf::RoundToInt(0.7f * static_cast<float>(weaponButtonSize));
      if (const Ref<UIWidget> widget = button->GetComponent<UIWidget>()) widget->SetDimensions(drawn, drawn);
      if (const Ref<UIHitArea> area = button->GetComponent<UIHitArea>())
        area->size = Vector2::one * (1.3f * static_cast<float>(weaponButtonSize));
    }
    weaponCarousel->SortAlphabetically();
    if (const Ref<ScrollCenterOnChild> centring = CentringOf(weaponCarousel)) {
      // Switched off and on again so that the component goes through its enabling anew, now with
      // the new buttons in place.
      centring->set_enabled(false);
      centring->set_enabled(true);
    }
  }
  RefreshSpecialButtons();
  if (weaponCarousel) {
    const Ref<Transform> buttons = weaponCarousel->transform();
    // Button j takes entry j, and the loop ends with the shorter of the two lists.
    for (int j = 0; j < std::ssize(items->weaponSlots) && j < buttons->childCount(); ++j) {
      if (const Ref<WeaponButton> button = buttons->GetChild(j)->GetComponent<WeaponButton>())
        button->set_Item(ItemOf(items->weaponSlots[j]));
    }
  }
  if (weapon) SelectWeaponByCategory(weapon->weaponCategory, true);
}

void HudWeaponSlots::OnSlotButton(int category) {
  SelectWeaponByCategory(category, true);
}

// Turns a category into a loadout index. The first entry of the category wins, and a category that
// nobody fills changes nothing.
void HudWeaponSlots::SelectWeaponByCategory(int category, bool centre) {
  if (!ItemManager::sharedManager) return;
  const ItemManager::Entries& slots = ItemManager::sharedManager->weaponSlots;
  for (size_t i = 0; i < slots.size(); ++i) {
    const Ref<ItemPrefab> item = ItemOf(slots[i]);
    if (item && item->weaponCategory == category) return SelectWeaponByIndex(static_cast<int>(i), centre);
  }
}

// Expects ItemManager to exist; SelectWeaponByCategory tests for it before calling. The slot
// buttons are brought up to date before the switch, because SwitchToWeapon may return early.
void HudWeaponSlots::SelectWeaponByIndex(int index, bool centre) {
  const ItemManager::Entries& slots = ItemManager::sharedManager->weaponSlots;
  const Ref<ItemPrefab> chosen = ItemOf(At(slots, index));
  std::array<bool, kSlotCount> occupied{};
  for (const ItemManager::Entry& entry : slots) {
    const Ref<ItemPrefab> item = ItemOf(entry);
    // Categories outside 1 to kSlotCount are passed over, since they would index past the array.
    // Category 3 marks occupied[2], which belongs to the third button.
    if (item && item->weaponCategory >= 1 && item->weaponCategory <= kSlotCount)
      occupied[item->weaponCategory - 1] = true;
  }
  for (size_t k = 0; k < weaponSlotButtons.size() && k < occupied.size(); ++k) {
    const WeaponSlotButton& slot = weaponSlotButtons[k];
    // A slot without a weapon cannot be pressed. UpdateAmmoLabels relies on this state too and
    // leaves the text of a disabled slot empty.
    if (slot.button) slot.button->set_isEnabled(occupied[k]);
    Show(slot.selection, chosen && chosen->weaponCategory == static_cast<int>(k) + 1);
  }
  SwitchToWeapon(index, centre);
}

// The centring spring is made so strong for a moment that the button is there by the next frame.
void HudWeaponSlots::CentreCarouselOn(int index) {
  const Ref<ScrollCenterOnChild> centring = CentringOf(weaponCarousel);
  if (!centring) return;
  const Ref<Transform> buttons = weaponCarousel->transform();
  // A missing button stops just the centring: the caller still goes on to change the weapon.
  if (index < 0 || index >= buttons->childCount()) {
    Log::Warning("The weapon carousel has no button for weapon {}", index);
    return;
  }
  centring->springStrength = 1e11f;
  centring->CenterOn(buttons->GetChild(index));
  // Put back at once, so that later centring, such as RecentreRoutine's, does not find the extreme
  // strength.
  centring->springStrength = 8;
}

void HudWeaponSlots::SwitchToWeapon(int index, bool centre) {
  // Comes before the test for an unchanged index, so choosing the weapon already in hand still
  // brings its button to the centre.
  if (centre) CentreCarouselOn(index);
  const Ref<ItemManager> items = ItemManager::sharedManager;
  // Ends the round trip between carousel and selection: when the carousel arrives at a weapon that
  // was chosen by button, the index already matches and the player is not told to change again.
  if (items->currentWeaponIndex == index) return;
  // Stored before the player is looked at, so the choice holds even while there is none.
  items->currentWeaponIndex = index;
  items->RememberSelectedCategory(index);
  const Ref<PlayerController> player = hud->player;
  if (!player) return;
  if (player->carrier->IsCarrying()) {
    // The weapon is taken up once the carried object is put down.
    player->carrier->set_ReturnSlot(index);
  } else {
    player->weaponChange->ChangeTo(index);
    player->respawn->HideTrainingHint();
  }
}

// Turns the scroll position into the index of the centred button, over any number of full turns.
// With size 100 and 4 buttons a turn is 400: x = -200 gives 2, and x = -500 is one turn and 100
// more, so 1. To the other side the count runs backwards: x = 100 gives 4 - 1 = 3.
int HudWeaponSlots::CarouselIndexAt(float x, int size, int count) {
  // Without a size or a button there is nothing to divide by, and 0 is returned.
  if (size <= 0 || count <= 0) return 0;
  const float s = static_cast<float>(size);
  const float turn = s * static_cast<float>(count);
  int index = 0;
  if (x > 0) {
    const int k = Mathf::FloorToInt(x / s / static_cast<float>(count));
    index = count - Mathf::RoundToInt((x - static_cast<float>(k) * turn) / s);
  } else {
    const int k = Mathf::CeilToInt(x / s / static_cast<float>(count));
    index = -Mathf::RoundToInt((x - static_cast<float>(k) * turn) / s);
  }
  // Rounding can land on the count itself, which is the first button again: with the same numbers
  // x = -380 rounds to 4 and becomes 0.
  return index == count ? 0 : index;
}

// A swipe of the carousel changes the weapon in hand: the button under the centre is the weapon.
void HudWeaponSlots::UpdateCarouselSelection() {
  // While RecentreRoutine waits, the carousel's movement must not be taken for a choice, so
  // nothing is read until it has cleared the flag.
  if (carouselRecentring || !weaponScrollPanel || !weaponCarousel) return;
  const Ref<ItemManager> items = ItemManager::sharedManager;
  const int count = weaponCarousel->transform()->childCount();
  if (!items || count == 0) return;
  carouselIndex = CarouselIndexAt(weaponScrollPanel->transform()->localPosition().x, weaponButtonSize, count);
  // Acts only when another button reaches the centre. A carousel at rest therefore does not
  // override a weapon chosen in some other way.
  if (carouselIndex == lastCarouselIndex) return;
  if (carouselIndex >= 0 && carouselIndex < std::ssize(items->weaponSlots)) {
    // No centring here: the carousel is already at this button, and moving it would interfere with
    // the swipe.
    if (const Ref<ItemPrefab> item = ItemOf(items->weaponSlots[carouselIndex]))
      SelectWeaponByCategory(item->weaponCategory, false);
  }
  // Stored even when the entry is empty or lacking, so the same button is not examined again on
  // the next call.
  lastCarouselIndex = carouselIndex;
}

// Slot i shows the weapon equipped for it, or in the try-out range the weapon being tried; the carousel's buttons
// take the same pictures in order.
Ref<Texture2D> HudWeaponSlots::SlotPicture(int slot) {
  if (!SpawnedObjectHolder::IsActive()) return WornItems::LoadSelectedItemPrefab(slot);
  return slot == 0 ? SpawnedObjectHolder::instance->LoadTriedItemPrefab() : nullptr;
}

void HudWeaponSlots::RefreshSpecialButtons() {
  // Counts the pictures found, while i counts the slots. If slots 0 and 2 have pictures, they go
  // to slotPictures 0 and 2 but to carousel buttons 0 and 1, so the carousel has no gap.
  int shown = 0;
  for (int i = 0; i < kSpecialCount; ++i) {
    const Ref<Texture2D> picture = SlotPicture(i);
    // A slot without a picture keeps whatever it showed before; it is not hidden here.
    if (!picture) continue;
    if (i < std::ssize(slotPictures) && slotPictures[i]) {
      slotPictures[i]->set_mainTexture(picture);
      Show(slotPictures[i]->gameObject(), true);
    }
    if (weaponCarousel) {
      const Ref<Transform> button = weaponCarousel->transform()->Find(kWeaponButtonPrefix + std::to_string(shown));
      if (const Ref<WeaponButton> view = button ? button->GetComponent<WeaponButton>() : nullptr)
        view->SetPicture(picture);
    }
    ++shown;
  }
  // The range holds one weapon, whichever button the carousel comes to rest on.
  if (!SpawnedObjectHolder::IsActive() || !weaponCarousel) return;
  const Ref<Texture2D> tried = SpawnedObjectHolder::instance->LoadTriedItemPrefab();
  for (const Ref<Transform>& button : weaponCarousel->transform()->children()) {
    if (const Ref<WeaponButton> view = button->GetComponent<WeaponButton>()) view->SetPicture(tried);
  }
}

Routine HudWeaponSlots::StartCarouselRecentre(float delay) {
  return RecentreRoutine(delay);
}

// Waits and then brings the carousel back to the button that was centred at the start. It keeps
// the button's number rather than the object and looks the name up again afterwards, so a button
// that has gone by then is simply not found.
Routine HudWeaponSlots::RecentreRoutine(float delay) {
  const Ref<ScrollCenterOnChild> centring = CentringOf(weaponCarousel);
  if (!centring || !centring->centeredObject()) co_return;
  const std::optional<int> index = ButtonIndexOf(centring->centeredObject());
  if (!index) co_return;
  // Set only after the early exits, so each of them leaves the carousel's selection running.
  carouselRecentring = true;
  co_await WaitForSeconds(delay);
  carouselRecentring = false;
  const std::string name = kWeaponButtonPrefix + std::to_string(*index);
  // The centre may have changed or vanished during the wait, so it is read again; if the right
  // button is still there, nothing moves.
  if (centring->centeredObject() && centring->centeredObject()->name() == name) co_return;
  if (const Ref<Transform> button = weaponCarousel->transform()->Find(name)) centring->CenterOn(button);
}

void HudWeaponSlots::UpdateAmmoLabels() {
  const Ref<ItemManager> items = ItemManager::sharedManager;
  if (!items) return;
  // Slot 0 belongs to category 1, and so on. The text starts empty for each slot, so a slot that
  // is disabled or finds no matching weapon has its old numbers cleared.
  for (size_t slot = 0; slot < weaponSlotButtons.size(); ++slot) {
    const WeaponSlotButton& button = weaponSlotButtons[slot];
    const Ref<UILabel> label = slot < ammoLabels.size() ? ammoLabels[slot] : nullptr;
    if (!label) continue;
    std::string text;
    if (button.button && button.button->isEnabled()) {
      for (const ItemManager::Entry& entry : items->weaponSlots) {
        const Ref<ItemPrefab> item = ItemOf(entry);
        if (!item || item->weaponCategory != static_cast<int>(slot) + 1) continue;
        // A projectile weapon shows no numbers in its slot unless it is treated as a gun.
        if (item->isProjectileWeapon && !item->treatedAsGun) continue;
        // With 5 in the clip and 20 in reserve, a weapon treated as a gun shows "25" and any other
        // "5/20". The first match in the category ends the search.
        text = item->treatedAsGun ? GetTotalAmmoText(slot, entry->get_ClipAmmo(), entry->get_ReserveAmmo())
                                  : GetClipReserveText(slot, entry->get_ClipAmmo(), entry->get_ReserveAmmo());
        break;
      }
    }
    label->set_text(text);
  }
  if (!ammoInHandLabel) return;
  // The player's record: on the try-out range, the tried weapon's rather than the loadout's.
  const int index = items->currentWeaponIndex;
  const bool inRange = index >= 0 && index < std::ssize(items->weaponSlots);
  const Ref<PlayerController>& player = hud->player;
  // Without a player the loadout is read directly, and only then is the index tested against its
  // bounds here.
  const ItemManager::Entry entry = player    ? player->heldItem->AmmoOf(index)
                                   : inRange ? items->weaponSlots[index]
                                             : nullptr;
  const Ref<ItemPrefab> item = ItemOf(entry);
  if (!item || item->isProjectileWeapon) return ammoInHandLabel->set_text(kNoAmmoText);
  auto& [numbers, text] = inHandAmmoTextCache;
  // The test for an empty text matters on the first call: the stored numbers could already equal
  // the real ones, such as 0 and 0, with no text made yet.
  if (text.empty() || numbers != std::pair(entry->get_ClipAmmo(), entry->get_ReserveAmmo())) {
    numbers = {entry->get_ClipAmmo(), entry->get_ReserveAmmo()};
    text = fmt::format("[b]{}[/b] / {}", numbers.first, numbers.second);
  }
  ammoInHandLabel->set_text(text);
}

// The texts are made again only when the numbers change, so a quiet frame allocates nothing.
const std::string& HudWeaponSlots::GetClipReserveText(size_t slot, int clip, int reserve) {
  // Sized by the slot buttons, which also bound the caller's loop, so `at` finds an entry for each
  // slot passed in. The returned reference points into this cache, and the caller copies the text
  // out of it.
  if (pairAmmoTextCache.size() < weaponSlotButtons.size()) pairAmmoTextCache.resize(weaponSlotButtons.size());
  auto& [numbers, text] = pairAmmoTextCache.at(slot);
  if (text.empty() || numbers != std::pair(clip, reserve)) {
    numbers = {clip, reserve};
    ammoTextBuilder.clear();
    fmt::format_to(std::back_inserter(ammoTextBuilder), "{}/{}", clip, reserve);
    text.assign(ammoTextBuilder);
    ammoTextBuilder.clear();
  }
  return text;
}

const std::string& HudWeaponSlots::GetTotalAmmoText(size_t slot, int clip, int reserve) {
  if (singleAmmoTextCache.size() < weaponSlotButtons.size()) singleAmmoTextCache.resize(weaponSlotButtons.size());
  auto& [total, text] = singleAmmoTextCache.at(slot);
  // Only the sum decides: a reload from 5 and 20 to 10 and 15 keeps the total of 25, and so the
  // text.
  if (text.empty() || total != clip + reserve) {
    total = clip + reserve;
    text = std::to_string(total);
  }
  return text;
}

void HudWeaponSlots::UpdateCarouselAlpha(bool steppedBack) {
  const Ref<Transform> carouselRoot = weaponScrollPanel ? weaponScrollPanel->transform()->parent() : nullptr;
  const Ref<UIWidget> carousel = carouselRoot ? carouselRoot->GetComponent<UIWidget>() : nullptr;
  if (!carousel) return;
  // A negative value means that the carousel's own alpha has not been read yet. It has to be read
  // before the first write below, or a 0 set here would be taken for the normal alpha and the
  // carousel would never come back.
  if (carouselAlpha < 0) carouselAlpha = carousel->alpha();
  const float wanted = steppedBack ? 0 : carouselAlpha;
  // Written only on a change, so the widget is left alone on calls that alter nothing.
  if (carousel->alpha() != wanted) carousel->set_alpha(wanted);
}

}  // namespace quenzo
