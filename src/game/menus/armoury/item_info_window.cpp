/*
 * Builds a window that sets out the steps of one chain as a list of rows and describes the chosen
 * one. Open makes the window from its prefab and hands the armoury's choice to Show, which finds
 * the chain, cuts it down to the steps worth showing, has BuildRows make a row for each and passes
 * the chosen row to SelectRow, which fills the info panel. The button handlers act on the armoury
 * through LobbyHub::Instance and then rebuild or refill what is shown. Show has to set category
 * and chainTags before a row is selected, because SelectRow and ResolvedTagOf read them.
 */
#include "game/menus/armoury/item_info_window.h"

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/localization/localizer.h"
#include "game/match/weapons/spawned_object_holder.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_equipping.h"
#include "game/menus/armoury/armoury_purchases.h"
#include "game/menus/armoury/armoury_try_out.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/item_info.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_list_cell.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/widgets/lists/item_card.h"
#include "game/menus/widgets/state/level_pip_strip.h"
#include "game/scene/audio/click_sound.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// The localised text is itself a fmt format string; its one argument is the level, counted from 1.
constexpr char kLevelTerm[] = "armoury.window.level";

void PlayClick() {
  if (ClickSound::instance) ClickSound::instance->PlayClick();
}

}  // namespace

QUENZO_REGISTER(ItemInfoWindow);

void ItemInfoWindow::Describe(Schema<ItemInfoWindow>& schema) {
  // infoView, rowGrid and rowPrefab are used without a null test. A label listed in titleLabels is
  // too, so that list may be empty but may not hold a gap.
  schema.Required("infoView", &ItemInfoWindow::infoView)
      .Field("titleLabels", &ItemInfoWindow::titleLabels)
      .Required("rowGrid", &ItemInfoWindow::rowGrid)
      .Field("levelStrips", &ItemInfoWindow::levelStrips)
      .Required("rowPrefab", &ItemInfoWindow::rowPrefab)
      .Field("tryHintRoot", &ItemInfoWindow::tryHintRoot)
      .Method("Close", &ItemInfoWindow::Close)
      .Method("OnBuyClicked", &ItemInfoWindow::OnBuyClicked)
      .Method("OnBuyNextTierClicked", &ItemInfoWindow::OnBuyNextTierClicked)
      .Method("OnEquipClicked", &ItemInfoWindow::OnEquipClicked)
      .Method("OnTryClicked", &ItemInfoWindow::OnTryClicked);
}

Ref<ItemInfoWindow> ItemInfoWindow::Open(const Ref<Transform>& parent, const HubSelection& entry) {
  // The old window goes first, even if the prefab then fails to load.
  if (Instance) Instance->Close();
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kPrefab);
  if (!prefab) {
    Log::Error("There is no item info window at {}", kPrefab);
    return nullptr;
  }
  const Ref<ItemInfoWindow> window = Instantiate(prefab, parent)->GetComponent<ItemInfoWindow>();
  window->Show(entry);
  return window;
}

void ItemInfoWindow::Awake() {
  ReleaseBackHandler();
  backHandle = BackButtonStack::get_Instance()->Register(this, &ItemInfoWindow::Close, kBackContext);
  Instance = this;
  // The hint is a child of tryHintRoot, and Show switches only the root, so a hint put out here
  // stays out when the root comes on.
  if (tryHintRoot && PlayerPrefs::GetInt(kTryHintKey, 0) != 0) {
    if (const Ref<GameObject> hint = CommonUtils::FindChildByName(tryHintRoot, kTryHintChild, true))
      hint->SetActive(false);
  }
}

void ItemInfoWindow::Start() {
  Instance = this;
}

void ItemInfoWindow::OnDestroy() {
  // A newer window may be the instance by the time this one is destroyed, and its entry must stay.
  if (Instance == this) Instance = nullptr;
  ReleaseBackHandler();
}

void ItemInfoWindow::ReleaseBackHandler() {
  // Runs from Awake before anything is registered, and from both Close and OnDestroy, so disposing
  // of an empty or spent handle has to do no harm.
  backHandle.Dispose();
}

// Gives up the back key and Instance at once instead of leaving them to OnDestroy, so that Open
// can put up a new window straight after.
void ItemInfoWindow::Close() {
  PlayClick();
  ReleaseBackHandler();
  if (Instance == this) Instance = nullptr;
  transform()->SetParent(nullptr);
  Destroy(gameObject());
}

// ---- The rows.

void ItemInfoWindow::Show(const HubSelection& entry) {
  category = entry.category;
  // Only a weapon is tried on the range: a gadget's steps have no Try it.
  if (tryHintRoot) tryHintRoot->SetActive(ArmouryCategories::IsWeaponCategory(category));
  std::vector<std::string> shown;
  int start = 0;
  if (ArmouryCategories::IsWeaponCategory(category)) {
    // Without a chain, SetChainTags makes a list of the weapon alone and the window has one row.
    const UpgradeChains::Chain* found = UpgradeChains::FindUpgradeChain(entry.tag);
    hasChain = found != nullptr;
    chain = found ? *found : std::vector<std::string>{};
    const std::string reached = ChainOwnership::ResolveChainMember(entry.tag);
    SetChainTags(reached.empty() ? entry.tag : reached, entry.tag);
    const std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(entry.tag);
    start = StartIndex(owned.empty() ? reached : owned, entry.tag);
  } else if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    const UpgradeCatalogue::Chain* found = UpgradeCatalogue::GetChain(entry.tag);
    hasChain = found != nullptr;
    chain = found ? *found : std::vector<std::string>{};
    // A gadget's list begins at its current level, and its rows are placed by the level to buy
    // next, not by the last one owned as a weapon's are.
    SetChainTags(UpgradeCatalogue::CurrentLevelTag(entry.tag), entry.tag);
    start = StartIndex(UpgradeCatalogue::NextLevelTag(entry.tag), entry.tag);
  } else {
    // No rows come of this, so nothing is selected and the panel is not filled.
    hasChain = false;
    chainTags.clear();
    chainLength = 0;
  }
  start = std::max(start, 0);
  for (size_t index = static_cast<size_t>(start); index < chainTags.size(); ++index)
    shown.push_back(chainTags[index]);
  // Taken before BuildRows resets selectedRow; it lets the row chosen before a rebuild come back
  // at its selected size.
  const std::string previousTag = selectedRow ? selectedRow->itemTag : "";
  BuildRows(category, entry.tag, shown, start, previousTag);
  if (selectedRow) {
    selectedRow->SetSelected(true, true);
    SelectRow(selectedRow, nullptr);
  }
}

// Keeps the chain from `member` to its end, or whole if `member` is not in it. With a chain of a,
// b, c, d and member b, chainTags is b, c, d and chainLength is 3, so levelStrips[2] goes on and
// the others off. Row values and level numbers are positions in this cut list, not in the whole
// chain.
void ItemInfoWindow::SetChainTags(const std::string& member, const std::string& entryTag) {
  chainTags.clear();
  if (hasChain) {
    const auto at = std::ranges::find(chain, member);
    chainTags.assign(at == chain.end() ? chain.begin() : at, chain.end());
  } else {
    chainTags.push_back(entryTag);
  }
  chainLength = static_cast<int>(chainTags.size());
  for (size_t index = 0; index < levelStrips.size(); ++index) {
    if (levelStrips[index]) levelStrips[index]->gameObject()->SetActive(static_cast<int>(index) + 1 == chainLength);
  }
  // A chain longer than the strips provided has none: levelStrip is then null and SelectRow skips
  // it.
  levelStrip = chainLength >= 1 && chainLength <= static_cast<int>(levelStrips.size())
                   ? levelStrips[static_cast<size_t>(chainLength - 1)]
                   : nullptr;
}

// Steps back by one so that the row before `tag` stays in view, unless `tag` is the entry itself.
// With chainTags a, b, c, entry a and tag c, the index 2 becomes 1 and the rows are b and c; with
// entry c it stays 2. A tag outside the list starts at 0.
int ItemInfoWindow::StartIndex(const std::string& tag, const std::string& entryTag) const {
  const auto at = std::ranges::find(chainTags, tag);
  const int index = at == chainTags.end() ? 0 : static_cast<int>(at - chainTags.begin());
  return index > 0 && tag != entryTag ? index - 1 : index;
}

void ItemInfoWindow::BuildRows(int rowCategory, const std::string& entryTag, const std::vector<std::string>& tags,
                               int start, const std::string& previousTag) {
  // Backwards, since detaching a child moves the later ones down. Detaching also keeps the old
  // rows out of the Reposition below.
  for (int index = rowGrid->transform()->childCount() - 1; index >= 0; --index) {
    const Ref<GameObject> child = rowGrid->transform()->GetChild(index)->gameObject();
    child->transform()->SetParent(nullptr);
    Destroy(child);
  }
  rows.clear();
  selectedRow = nullptr;
  // Every row carries the entry's name, so the title stays the same from step to step and only the
  // level label differs.
  const std::string displayName =
      ArmouryCategories::IsWeaponCategory(rowCategory) || ArmouryCategories::IsUpgradeChainCategory(rowCategory)
          ? ItemRegistry::GetDisplayName(entryTag, rowCategory)
          : "";
  for (size_t index = 0; index < tags.size(); ++index) {
    const std::string& tag = tags[index];
    const Ref<GameObject> object = Instantiate(rowPrefab, rowGrid->transform());
    object->SetActive(true);
    object->set_name(kRowPrefix + std::to_string(index));
    const Ref<ItemCard> row = object->GetComponent<ItemCard>();
    object->transform()->set_localScale(Vector3::one *
                                        (tag == previousTag ? ItemCard::selectedScale : ItemCard::idleScale));
    row->itemTag = tag;
    row->caption = displayName;
    // Adding `start` makes the value a position in chainTags: with start 1 the first row has value
    // 1 and reads as level 2.
    row->value = start + static_cast<int>(index);
    // The row's picture and its level, counted from 1.
    if (const Ref<UITexture> picture = object->GetComponentInChildren<UITexture>()) {
      picture->set_mainTexture(ItemRegistry::LoadPrefab(tag, rowCategory, row->value + 1));
    }
    if (const Ref<UILabel> label = object->GetComponentInChildren<UILabel>()) {
      label->set_text(fmt::format(fmt::runtime(Localizer::Get(kLevelTerm)), row->value + 1));
    }
    if (tag == entryTag) selectedRow = row;
    row->Clicked.Add(this, &ItemInfoWindow::SelectRow);
    rows.push_back(row);
  }
  // The entry can lie before the first row, as when a later step is owned; the first row is then
  // chosen.
  if (!selectedRow && !rows.empty()) selectedRow = rows.front();
  rowGrid->Reposition();
}

// When nothing of the chain is owned, a weapon falls back to its resolved chain member and a
// gadget to its next level, so the panel still has a step to weigh against.
std::string ItemInfoWindow::ResolvedTagOf(const std::string& rowTag) const {
  if (ArmouryCategories::IsWeaponCategory(category)) {
    const std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(rowTag);
    return owned.empty() ? ChainOwnership::ResolveChainMember(rowTag) : owned;
  }
  if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    const std::string owned = UpgradeCatalogue::HighestOwnedLevel(rowTag);
    return owned.empty() ? UpgradeCatalogue::NextLevelTag(rowTag) : owned;
  }
  return rowTag;
}

void ItemInfoWindow::SelectRow(Ref<ItemCard> row, Ref<Object>) {
  for (const Ref<ItemCard>& each : rows)
    each->SetSelected(each == row, false);
  // A null row only clears the marks; selectedRow keeps its former value.
  if (!row) return;
  for (const Ref<UILabel>& label : titleLabels)
    label->set_text(row->caption);
  selectedRow = row;
  const std::string resolved = ResolvedTagOf(row->itemTag);
  const auto owned = std::ranges::find(chainTags, resolved);
  // Stays -1 when the owned step is outside the cut list. With chainTags b, c, d, b owned and c
  // picked, the strip is given 1 and 0.
  const int marker = owned == chainTags.end() ? -1 : static_cast<int>(owned - chainTags.begin());
  if (levelStrip) levelStrip->ShowLevels(row->value, marker);
  if (!LobbyHub::Instance) return;
  // A step of another kind of item may have been shown before: its rows go, so that they never stand under these.
  infoView->HideKindRows();
  ItemInfo::Fill(*LobbyHub::Instance, resolved, row->itemTag, *infoView, false);
}

// ---- Buttons.

void ItemInfoWindow::OnBuyClicked() {
  PlayClick();
  if (!LobbyHub::Instance) return;
  // The purchase is not told which row is picked. The armoury's choice is read again afterwards to
  // rebuild the rows, since the step reached may have moved, but only while the window is still
  // active.
  LobbyHub::Instance->get_Purchases()->OnBuyButton();
  if (gameObject()->activeInHierarchy()) Show(LobbyHub::Instance->get_Choice()->get_Current());
}

void ItemInfoWindow::OnBuyNextTierClicked() {
  PlayClick();
  if (!LobbyHub::Instance) return;
  LobbyHub::Instance->get_Purchases()->OnBuyNextTierButton();
  if (gameObject()->activeInHierarchy()) Show(LobbyHub::Instance->get_Choice()->get_Current());
}

void ItemInfoWindow::OnEquipClicked() {
  PlayClick();
  if (!LobbyHub::Instance || !selectedRow) return;
  // The rows stay as they are; only the panel is filled again, for the same row.
  LobbyHub::Instance->get_Equipping()->EquipSelection();
  infoView->HideKindRows();
  ItemInfo::Fill(*LobbyHub::Instance, ResolvedTagOf(selectedRow->itemTag), selectedRow->itemTag, *infoView, false);
}

void ItemInfoWindow::OnTryClicked() {
  PlayClick();
  // The first press stores the key, which Awake reads in later windows, and puts out the hint in
  // this one.
  if (PlayerPrefs::GetInt(kTryHintKey, 0) == 0) {
    PlayerPrefs::SetInt(kTryHintKey, 1);
    if (tryHintRoot) {
      if (const Ref<GameObject> hint = CommonUtils::FindChildByName(tryHintRoot, kTryHintChild, true))
        hint->SetActive(false);
    }
  }
  if (!selectedRow || !LobbyHub::Instance) return;
  // The level picked here is the one tried. The range is built on the first try; the window makes way for it.
  if (const Ref<ArmouryTryOut> tryOut = LobbyHub::Instance->get_TryOut()) tryOut->TryOnRange(selectedRow->itemTag);
  // Comes last, because the tag tried is read from a row that belongs to this window.
  Close();
}

// ---- Opened by the armoury.

void ItemInfoWindow::OnCellTappedAgain(Ref<ItemListCell> cell) {
  const Ref<LobbyHub> hub = LobbyHub::Instance;
  // Not during the guided first visit, which leads the player elsewhere.
  if (!cell || !hub || !ArmouryVisibility::IsLobbyShown() || hub->get_TrainingPending() ||
      !TrainingState::get_IsTrainingFinished())
    return;
  const HubSelection& item = cell->get_Item();
  const HubSelection chosen = hub->get_Choice()->get_Current();
  if (item.tag != chosen.tag) return;
  // Show builds rows for these two kinds only; another kind would open an empty window.
  if (!ArmouryCategories::IsWeaponCategory(item.category) && !ArmouryCategories::IsUpgradeChainCategory(item.category))
    return;
  Open(hub->get_ScreenRoot(), chosen);
}

}  // namespace quenzo
