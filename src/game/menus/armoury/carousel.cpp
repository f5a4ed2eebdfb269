// The armoury's carousel of armour: one card for each chain's step that the player can look at, with its model; the
// card in the middle is the chosen one, and it grows while the others shrink.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/mathf.h"
#include "engine/scene/layers.h"
#include "engine/scene/resources.h"
#include "engine/ui/layout/spring_panel.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "game/core/definitions/global_definitions.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/wear_item_resource.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/lobby_item_card.h"
#include "game/menus/widgets/lists/scroll_center_on_child.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/experience_controller.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The view's centre is this far left of the middle card's place.
constexpr float kCentreOffset = 20;
// The first and fourth of these are shares of half the panel's width, the second and third are
// expansions. Growth and floor add up to 1, the size of a card exactly in the middle.
constexpr float kInnerShare = 1.f / 3;
constexpr float kInnerGrowth = 0.35000002f;
constexpr float kInnerFloor = 0.65f;
constexpr float kFarShare = 0.75f;
// A share of a cell's width, not of the panel's: how near the middle a card must be for its
// markers to show.
constexpr float kMarkerShare = 1.f / 10;
// A card's model is larger than in a menu's cell: the carousel shows one at a time.
constexpr float kCardModelGrowth = 1.5f;

const ItemCategoryTable::Chains* ChainsOf(int category) {
  const auto& chains = ItemCategoryTable::chainsByCategory();
  const auto found = chains.find(category);
  return found == chains.end() ? nullptr : &found->second;
}

// The chain of a category that holds a tag, and the chain's place among them; null when none does.
const ItemCategoryTable::Tags* ChainOf(int category, const std::string& tag, int* chainIndex = nullptr) {
  const ItemCategoryTable::Chains* chains = ChainsOf(category);
  if (!chains) return nullptr;
  for (size_t index = 0; index < chains->size(); ++index) {
    if (std::ranges::find((*chains)[index], tag) != (*chains)[index].end()) {
      if (chainIndex) *chainIndex = static_cast<int>(index);
      return &(*chains)[index];
    }
  }
  return nullptr;
}

bool IsStepOwned(const std::string& tag) {
  return Storage::GetInt(tag, true) > 0;
}

// Whether a step of a chain is shown: the first one when the player's league allows it and nothing of the chain is
// owned; with `afterOwned`, any step right after an owned one; an owned step when it is the chain's last or the next
// one is not owned.
void AddStepIfShown(std::vector<std::string>& list, const std::string& name, int category, bool afterOwned) {
  // For a chain A, B, C with only A owned, A is added as the last owned step, B only with
  // afterOwned, and C not at all. Once B is owned too, A drops out. The first step is handled
  // before the look at index - 1, which therefore never goes below zero.
  const ItemCategoryTable::Tags* chain = ChainOf(category, name);
  if (!chain) return;
  const auto index = static_cast<size_t>(std::ranges::find(*chain, name) - chain->begin());
  if (!IsStepOwned(name)) {
    if (index == 0) {
      if (RankProgress::get_CurrentRank() >= ItemCategoryTable::GetRequiredRank(name, category)) list.push_back(name);
    } else if (afterOwned && IsStepOwned((*chain)[index - 1])) {
      list.push_back(name);
    }
    return;
  }
  if (index + 1 == chain->size() || !IsStepOwned((*chain)[index + 1])) list.push_back(name);
}

}  // namespace

// ---- What the carousel shows.

std::string LobbyHub::CarouselExcludedName() {
  return GlobalDefinitions::HubItemTag();
}

// Passes afterOwned, so that the step that could follow an owned one gets a card beside it. The
// excluded tag is the armour that GetCategory7Models adds by itself during the first visit.
void LobbyHub::AddIfChainStepShown(std::vector<std::string>& list, const std::string& model, int category) {
  const std::string& name = model;  // The wear lists hold the models by their tags.
  if (name == CarouselExcludedName()) return;
  AddStepIfShown(list, name, category, true);
}

// Takes the same path as AddIfChainStepShown but without afterOwned: a step not owned is added
// only when it opens its chain.
void LobbyHub::AddTagIfChainStepShown(const std::string& tag, int category, std::vector<std::string>& list) {
  if (tag == CarouselExcludedName()) return;
  AddStepIfShown(list, tag, category, false);
}

// Orders by chain first and by step within a chain: any step of chain 0 against any step of chain
// 2 gives -2. Both pointers lead into the one table, so equal pointers mean the same chain. A tag
// of no chain compares equal to everything, which would upset a sort, but AddStepIfShown has
// dropped such tags before the list is sorted.
int LobbyHub::CompareChainPositions(int category, const std::string& a, const std::string& b) {
  int chainA = 0;
  int chainB = 0;
  const ItemCategoryTable::Tags* first = ChainOf(category, a, &chainA);
  const ItemCategoryTable::Tags* second = ChainOf(category, b, &chainB);
  if (!first || !second) return 0;
  if (first == second) {
    return static_cast<int>(std::ranges::find(*first, a) - first->begin()) -
           static_cast<int>(std::ranges::find(*first, b) - first->begin());
  }
  return chainA - chainB;
}

std::vector<std::string> LobbyHub::GetCategory7Models() {
  std::vector<std::string> models;
  // The guided first visit shows the one armour that it gives.
  if (ItemGrants::IsStoredFlagPairSet() && !TrainingState::get_IsTrainingFinished()) {
    const std::string special = GlobalDefinitions::HubItemTag();
    if (ItemRegistry::LoadCategoryResourceB(special, ItemCategory::kArmour)) {
      models.push_back(special);
    } else {
      Log::Error("The armour of the first visit has no model");
    }
    // Without the model the list is empty: the carousel then has no cards, and SelectCarouselCard
    // leaves the selection as it was.
    return models;
  }
  for (const std::string& model : WearListOf(ItemCategory::kArmour))
    AddIfChainStepShown(models, model, ItemCategory::kArmour);
  std::ranges::stable_sort(models, [](const std::string& a, const std::string& b) {
    return CompareChainPositions(ItemCategory::kArmour, a, b) < 0;
  });
  return models;
}

// ---- The cards.

void LobbyHub::BuildCategory7Carousel(const std::optional<HubSelection>& selection) {
  // Runs backwards because taking a child out of the grid moves the later ones down an index;
  // going forwards would skip cards. Children that are not cards stay.
  for (int index = itemGrid->transform()->childCount() - 1; index >= 0; --index) {
    const Ref<Transform> child = itemGrid->transform()->GetChild(index);
    if (!child->GetComponent<LobbyItemCard>()) continue;
    // Out of the grid at once, so that its layout no longer counts the card.
    child->SetParent(nullptr, false);
    Destroy(child->gameObject());
  }
  itemGrid->Reposition();
  lastCenteredCard = nullptr;
  if (eventSource) {
    // Removed before it is added, so that building the carousel again does not leave the hub
    // listening twice.
    eventSource->onFinished.RemoveAll(this);
    eventSource->onFinished.Add(this, &LobbyHub::OnCarouselCentered);
  }

  const std::vector<std::string> models = GetCategory7Models();
  // With no selection given, the current one is kept, so that a rebuild returns to the same card
  // if it is still shown.
  const std::optional<HubSelection> chosen = selection ? selection : std::optional(currentSelection);
  const Ref<GameObject> cardPrefab = Resources::Load<GameObject>(kCardPrefab);
  for (size_t index = 0; index < models.size(); ++index) {
    const Ref<GameObject> card = Instantiate(cardPrefab, itemGrid->transform());
    card->transform()->set_localScale(Vector3::one);
    card->transform()->set_localPosition(Vector3::zero);
    // Two digits keep the names in the order of the models under a plain text sort, up to Card99.
    card->set_name(fmt::format("Card{:02}", index));
    const Ref<LobbyItemCard> itemCard = card->GetComponent<LobbyItemCard>();
    itemCard->displayTag = models[index];
    itemCard->SetItem(models[index], ItemCategory::kArmour);
    // BuildItemPreview calls back before it returns, so each card has its name and model by the
    // time SelectCarouselCard reads them. An item without details or a model gets no call, and its
    // card stays without both.
    BuildItemPreview(ArmouryCategories::BaseCategoryOf(ItemCategory::kArmour), models[index],
                     [hub = Ref<LobbyHub>(this), itemCard](Ref<GameObject> holder, std::string displayName, int tier,
                                                           int, Vector3 offset, Vector3 rotation, float scale) {
                       if (hub) hub->OnCardModelLoaded(itemCard, holder, displayName, tier, offset, rotation, scale);
                     });
  }
  // The grid must be laid out before the selection, which scrolls by the chosen card's position in
  // it.
  itemGrid->Reposition();
  SelectCarouselCard(chosen, true);
}

void LobbyHub::OnCardModelLoaded(Ref<LobbyItemCard> card, Ref<GameObject> holder, const std::string& name,
                                 int requiredTier, Vector3 offset, Vector3 rotation, float scale) {
  // The holder was created without a parent, so if its card is gone it has to be destroyed here or
  // it would stay in the scene.
  if (!card) {
    Destroy(holder);
    return;
  }
  card->displayName = name;
  holder->transform()->SetParent(card->transform(), false);
  card->modelScale = Vector3::one * (scale * kCardModelGrowth);
  card->model = holder->transform();
  card->modelVector = offset;
  // A disabled carousel shows its cards at full size; otherwise they start at 0 and
  // ScaleCarouselCards sets them by their distance from the middle.
  card->SetExpansion(carouselDisabled ? 1.f : 0.f);
  holder->transform()->Rotate(rotation, Space::World);
  // Beyond the player's tier: locked, unless something of its chain is owned already.
  const std::string next = ItemManager::NextInChain(card->displayTag);
  // A required tier above kHighestShownTier does not lock a card either, and the two never-locked
  // tags stay open whatever the player's tier.
  if (requiredTier <= kHighestShownTier && requiredTier > ExperienceController::GetCurrentTier() &&
      card->displayTag == next && card->displayTag != kNeverLockedPlate && card->displayTag != kNeverLockedVest) {
    card->lockedShown = true;
    card->lockedMarker->SetActive(true);
  }
  if (card->displayTag == next) return;
  // An owned step whose successor is on sale says so.
  card->nextStepShown = true;
  card->nextStepMarker->gameObject()->SetActive(true);
  const OrderedMap<int, float> offsets = {{6, 85}, {7, 105}, {9, 75}, {10, 81}, {12, 75}};
  card->nextStepMarkerOffset.x = offsets.at(ItemCategory::kArmour);
}

// Builds the model under a holder and hands both to onReady, which from then on owns the holder.
// If the details or the model are missing it returns before anything is created, and onReady is
// not called.
void LobbyHub::BuildItemPreview(int category, const std::string& tag, const PreviewReady& onReady) {
  // Worn items: the model of the item, placed by its details.
  const Ref<WearItemResource> details = ItemRegistry::LoadCategoryResource(tag, category);
  const Ref<GameObject> source = ItemRegistry::LoadCategoryResourceB(tag, category);
  if (!details || !source) return;
  const Ref<GameObject> holder = GameObject::Create(tag);
  const Ref<GameObject> model = Instantiate(source, holder->transform());
  model->transform()->set_localPosition(Vector3::zero);
  // A failure here is only logged: the preview is still delivered, with its parts as far as they
  // were set up.
  try {
    ApplyDefaultToHierarchy(model->transform());
  } catch (const std::exception& error) {
    Log::Error("A model's parts could not be set up: {}", error.what());
  }
  // Set after the model is attached, so that the layer reaches the model's parts as well as the
  // holder.
  holder->SetLayerRecursively(LayerMask::NameToLayer(kPreviewLayer));
  if (onReady) {
    onReady(holder, Localizer::Get(details->nameTerm), ItemCategoryTable::GetRequiredTier(tag), details->rank - 1,
            details->offset, details->rotation, details->scale);
  }
}

// ---- Choosing a card.

void LobbyHub::SelectCarouselCard(const std::optional<HubSelection>& selection, bool centre) {
  // Makes a tag's card the chosen one. Without a selection, or when no card carries the tag,
  // nothing changes, so the current selection always moves to an item that has a card.
  if (!selection) return;
  Ref<LobbyItemCard> card;
  for (const Ref<LobbyItemCard>& each : itemGrid->GetComponentsInChildren<LobbyItemCard>(true)) {
    if (each->displayTag == selection->tag) {
      card = each;
      break;
    }
  }
  if (!card) return;
  if (centre) {
    // A spring still pulling the view would carry it away from the place set below.
    if (const Ref<SpringPanel> spring = itemScrollView->GetComponent<SpringPanel>()) Destroy(spring);
    if (itemScrollView->gameObject()->activeInHierarchy()) {
      // Only across: the view keeps its height and depth.
      const Vector3 cardAt = card->transform()->localPosition();
      const Vector3 viewAt = itemScrollView->transform()->localPosition();
      // The move is relative, so the view's own offset is taken off: with the card at 600 and the
      // view at -200 it moves by -400 and ends at -600, the card's place negated.
      itemScrollView->MoveRelative({-cardAt.x - viewAt.x, 0, 0});
    }
    itemGrid->Reposition();
  }
  currentSelection = *selection;
  ShowSelectionOnPreview(*selection);
  RefreshSelectionViews();
  if (nameLabel) nameLabel->set_text(card->displayName);
  for (const Ref<UILabel>& label : nameLabelsC)
    label->set_text(ItemRegistry::GetDisplayNameOfTag(currentSelection.tag));
}

void LobbyHub::OnCarouselCentered() {
  if (eventSource) OnCardCentered(eventSource->get_CenteredObject());
}

void LobbyHub::OnCardCentered(Ref<GameObject> card) {
  // The centring event and the scroll offset both report here, so a card already reported is
  // passed over and its views are not refreshed again. The selection is made without centring,
  // since the scrolling has brought the card to the middle itself.
  if (card && card != lastCenteredCard) {
    lastCenteredCard = card;
    if (const Ref<LobbyItemCard> itemCard = card->GetComponent<LobbyItemCard>())
      SelectCarouselCard(HubSelection{itemCard->displayTag, ItemCategory::kArmour}, false);
  }
  // ScaleCarouselCards leaves a disabled carousel's cards alone once they rest, so the one that
  // ends in the middle gets its full size here.
  if (carouselDisabled && card) {
    if (const Ref<LobbyItemCard> itemCard = card->GetComponent<LobbyItemCard>()) itemCard->SetExpansion(1);
  }
}

// Turns the view's offset, which falls below zero as the list scrolls on, into a card's index.
// With 5 cells of 200, -430 gives 2, and -1100 lies past the row and gives 4. An offset of -950
// rounds to 5, one past the last card, so the caller has to clamp the result.
int LobbyHub::CarouselIndexAtOffset(float x, float cell, int count) {
  if (x > 0) return 0;
  if (x < -cell * static_cast<float>(count)) return count - 1;
  const float span = static_cast<float>(count) * cell;
  return -Mathf::RoundToInt((x - span * static_cast<float>(Mathf::CeilToInt(x / cell / static_cast<float>(count)))) /
                            cell);
}

void LobbyHub::SelectCardAtScrollOffset() {
  if (currentCategory != ItemCategory::kArmour || !itemScrollView ||
      !itemScrollView->gameObject()->activeInHierarchy()) {
    return;
  }
  // Stays -1 if the grid turns out to be empty or its cells have no width.
  focusedCellIndex = -1;
  const float x = itemScrollView->transform()->localPosition().x;
  const int cell = static_cast<int>(itemGrid->cellWidth);
  const int count = itemGrid->transform()->childCount();
  if (cell <= 0 || count == 0) return;
  const int index = CarouselIndexAtOffset(x, static_cast<float>(cell), count);
  focusedCellIndex = std::clamp(index, 0, count - 1);
  // A disabled carousel only records the focused cell; its selection does not follow the
  // scrolling.
  if (!carouselDisabled) OnCardCentered(itemGrid->transform()->GetChild(focusedCellIndex)->gameObject());
}

// With a half width of 300 and a minScale of 0.4, the middle gives 1, a distance of 50 gives
// 0.825, 100 gives 0.65 and 160 gives 0.6; from 225 on it is 0 at once, with no slope. The far
// test comes first, so that a panel of no width returns 0 and never divides by an inner zone of
// zero.
float LobbyHub::CarouselExpansion(float distance, float half, float minScale) {
  const float inner = half * kInnerShare;
  if (distance >= half * kFarShare) return 0;
  if (distance <= inner) return (1 - distance / inner) * kInnerGrowth + kInnerFloor;
  return minScale + (1 - (distance - inner) / half) * (kInnerFloor - minScale);
}

void LobbyHub::ScaleCarouselCards() {
  if (currentCategory != ItemCategory::kArmour || !itemScrollView) return;
  const Ref<UIPanel> panel = itemScrollView->GetComponent<UIPanel>();
  if (!panel) return;
  const float half = panel->width() * 0.5f;
  // The view's centre in the panel's own space: it moves against the panel as the list scrolls.
  const float centre = panel->baseClipRegion().x + panel->clipOffset().x;
  const bool moving = itemScrollView->isDragging() || itemScrollView->currentMomentum.x > 0;
  for (const Ref<LobbyItemCard>& card : itemGrid->GetComponentsInChildren<LobbyItemCard>(true)) {
    // Taken through world space into the view's own, where the clip region's centre is measured
    // too; the card's local position would leave out the grid's offset.
    const float x = itemScrollView->transform()->InverseTransformPoint(card->transform()->position()).x;
    const float distance = std::abs(x - centre - kCentreOffset);
    if (!carouselDisabled || moving) card->SetExpansion(CarouselExpansion(distance, half, carouselMinScale));
    // Markers show only on the card at rest in the middle: with cells of 200, within 20 of it. The
    // card's own flags say whether it has a marker to show, so scrolling back brings the marker up
    // again.
    const bool near = distance <= itemGrid->cellWidth * kMarkerShare;
    CommonUtils::SetActiveIfChanged(card->lockedMarker, card->lockedShown && near);
    CommonUtils::SetActiveIfChanged(card->nextStepMarker->gameObject(), card->nextStepShown && near);
  }
}

}  // namespace quenzo
