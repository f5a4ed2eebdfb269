/*
 * Builds a row of armour cards, keeps the middle one chosen and scales the cards by their distance
 * from the middle. Build replaces the cards from GetShownArmours and requests their models, which
 * reach OnCardModelLoaded through a callback. Scrolling leads to OnCardCentered, either from the
 * centring component or from SelectCardAtScrollOffset, and from there through SelectCard to the
 * hub's choice. lastCenteredCard keeps one card from being chosen again and again, and ScaleCards
 * sets sizes and markers from the current scroll position.
 */
#include "game/menus/armoury/armoury_carousel.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/mathf.h"
#include "engine/scene/resources.h"
#include "engine/ui/layout/spring_panel.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "game/core/definitions/item_links.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/item_preview_models.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/lobby_item_card.h"
#include "game/menus/armoury/wear_lists.h"
#include "game/menus/widgets/lists/scroll_center_on_child.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/experience_controller.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

// The view's centre is this far left of the middle card's place.
constexpr float kCentreOffset = 20;
// The shape of Expansion's curve. The shares are parts of half the view's width: up to kInnerShare
// the scale falls from kInnerFloor + kInnerGrowth, which is 1, to kInnerFloor, and from kFarShare
// on it is 0.
constexpr float kInnerShare = 1.f / 3;
constexpr float kInnerGrowth = 0.35000002f;
constexpr float kInnerFloor = 0.65f;
constexpr float kFarShare = 0.75f;
// A part of a cell's width: how near the middle a card must be for its markers to show.
constexpr float kMarkerShare = 1.f / 10;
// A card's model is larger than in a menu's cell: the carousel shows one at a time.
constexpr float kCardModelGrowth = 1.5f;

bool IsStepOwned(const std::string& tag) {
  // The tag itself serves as the storage key.
  return Storage::GetInt(tag, true) > 0;
}

// Whether a step of a chain is shown: the first one when the player's league allows it and nothing of the chain is
// owned; with `afterOwned`, any step right after an owned one; an owned step when it is the chain's last or the next
// one is not owned.
void AddStepIfShown(std::vector<std::string>& list, const std::string& name, int category, bool afterOwned) {
  const ItemCategoryTable::Tags* chain = WearLists::ChainOf(category, name);
  if (!chain) return;
  const auto index = static_cast<size_t>(std::ranges::find(*chain, name) - chain->begin());
  if (!IsStepOwned(name)) {
    // The first step has no predecessor to own, so the rank decides instead.
    if (index == 0) {
      if (RankProgress::get_CurrentRank() >= ItemCategoryTable::GetRequiredRank(name, category)) list.push_back(name);
    } else if (afterOwned && IsStepOwned((*chain)[index - 1])) {
      list.push_back(name);
    }
    return;
  }
  // Hides the owned steps that a later one has replaced. In a chain A, B, C with A and B owned, A
  // is left out and B is listed; C is added by the branch above only with afterOwned.
  if (index + 1 == chain->size() || !IsStepOwned((*chain)[index + 1])) list.push_back(name);
}

}  // namespace

QUENZO_REGISTER(ArmouryCarousel);

void ArmouryCarousel::Describe(Schema<ArmouryCarousel>& schema) {
  schema.Required("hub", &ArmouryCarousel::hub)
      .Required("view", &ArmouryCarousel::view)
      .Required("grid", &ArmouryCarousel::grid)
      .Required("centring", &ArmouryCarousel::centring)
      .Field("disabled", &ArmouryCarousel::disabled)
      .Field("minScale", &ArmouryCarousel::minScale);
}

// ---- What the carousel shows.

std::string ArmouryCarousel::ExcludedArmourTag() {
  return ItemLinks::NoviceArmourTag();
}

// Also lists the step that follows an owned one, unlike AddTagIfChainStepShown, which passes false
// and so leaves that step out.
void ArmouryCarousel::AddIfChainStepShown(std::vector<std::string>& list, const std::string& model, int category) {
  const std::string& name = model;  // The wear lists hold the models by their tags.
  if (name == ExcludedArmourTag()) return;
  AddStepIfShown(list, name, category, true);
}

void ArmouryCarousel::AddTagIfChainStepShown(const std::string& tag, int category, std::vector<std::string>& list) {
  if (tag == ExcludedArmourTag()) return;
  AddStepIfShown(list, tag, category, false);
}

std::vector<std::string> ArmouryCarousel::GetShownArmours() {
  std::vector<std::string> models;
  // The guided first visit shows the one armour that it gives.
  if (ItemGrants::HasNoviceArmour() && !TrainingState::get_IsTrainingFinished()) {
    const std::string novice = ItemLinks::NoviceArmourTag();
    if (ItemRegistry::LoadCategoryModel(novice, ItemCategory::kArmour)) {
      models.push_back(novice);
    } else {
      Log::Error("The armour of the first visit has no model");
    }
    // Returns even when the model is missing, so during the first visit the list holds that one
    // armour or nothing.
    return models;
  }
  for (const std::string& model : WearLists::Of(ItemCategory::kArmour))
    AddIfChainStepShown(models, model, ItemCategory::kArmour);
  // Stable, so models that compare as equal keep the order of the wear list.
  std::ranges::stable_sort(models, [](const std::string& a, const std::string& b) {
    return WearLists::CompareChainPositions(ItemCategory::kArmour, a, b) < 0;
  });
  return models;
}

// ---- The cards.

void ArmouryCarousel::Build(const std::optional<HubSelection>& selection) {
  // Backwards, because taking a child out of the grid shifts the indices of those after it.
  for (int index = grid->transform()->childCount() - 1; index >= 0; --index) {
    const Ref<Transform> child = grid->transform()->GetChild(index);
    // Children that are not cards stay in the grid.
    if (!child->GetComponent<LobbyItemCard>()) continue;
    // Out of the grid at once, so that its layout no longer counts the card.
    child->SetParent(nullptr, false);
    Destroy(child->gameObject());
  }
  grid->Reposition();
  // The old card is gone, so the next centred card must count as new.
  lastCenteredCard = nullptr;
  if (centring) {
    // Build runs more than once; without the removal each run would add another handler.
    centring->onFinished.RemoveAll(this);
    centring->onFinished.Add(this, &ArmouryCarousel::OnCentered);
  }

  const std::vector<std::string> models = GetShownArmours();
  // Read before SelectCard runs at the end, which changes the current choice.
  const std::optional<HubSelection> chosen = selection ? selection : std::optional(hub->get_Choice()->get_Current());
  const Ref<GameObject> cardPrefab = Resources::Load<GameObject>(kCardPrefab);
  for (size_t index = 0; index < models.size(); ++index) {
    const Ref<GameObject> card = Instantiate(cardPrefab, grid->transform());
    card->transform()->set_localScale(Vector3::one);
    card->transform()->set_localPosition(Vector3::zero);
    // Two digits make the order of the names match the order of the cards, as in Card02 before
    // Card10, up to Card99.
    card->set_name(fmt::format("Card{:02}", index));
    const Ref<LobbyItemCard> itemCard = card->GetComponent<LobbyItemCard>();
    itemCard->displayTag = models[index];
    itemCard->SetItem(models[index], ItemCategory::kArmour);
    // The callback holds references to the carousel and the card, and both are tested when it
    // runs, since either may be destroyed before the model arrives.
    ItemPreviewModels::BuildItemPreview(
        ArmouryCategories::BaseCategoryOf(ItemCategory::kArmour), models[index],
        [carousel = Ref<ArmouryCarousel>(this), itemCard](Ref<GameObject> holder, std::string, int tier, int,
                                                          Vector3 offset, Vector3 rotation, float scale) {
          if (carousel) carousel->OnCardModelLoaded(itemCard, holder, tier, offset, rotation, scale);
        });
  }
  grid->Reposition();
  // Only after the grid is laid out: centring reads the card's local position, which is zero until
  // then.
  SelectCard(chosen, true);
}

void ArmouryCarousel::ScrollToStart() {
  view->transform()->set_localPosition(Vector3::zero);
  // The clip offset is reset together with the position, because the two move against each other
  // as the list scrolls.
  if (const Ref<UIPanel> panel = view->GetComponent<UIPanel>()) panel->set_clipOffset({0, 0});
}

void ArmouryCarousel::OnCardModelLoaded(Ref<LobbyItemCard> card, Ref<GameObject> holder, int requiredTier,
                                        Vector3 offset, Vector3 rotation, float scale) {
  // The card was removed by a later Build, so nothing would own the model.
  if (!card) {
    Destroy(holder);
    return;
  }
  holder->transform()->SetParent(card->transform(), false);
  card->modelScale = Vector3::one * (scale * kCardModelGrowth);
  card->model = holder->transform();
  card->modelVector = offset;
  // The model arrives after the card was made, so its size is set at once. With disabled set,
  // ScaleCards leaves cards alone while the view rests, and they need their full size from here.
  card->SetExpansion(disabled ? 1.f : 0.f);
  holder->transform()->Rotate(rotation, Space::World);
  // Beyond the player's tier: locked, unless something of its chain is owned already.
  const std::string next = ChainOwnership::NextInChain(card->displayTag);
  // A lock needs a tier above the player's but not above kHighestShownTier, and a card that is
  // itself the next step of its chain. The two starter armours are exempt.
  if (requiredTier <= kHighestShownTier && requiredTier > ExperienceController::GetCurrentTier() &&
      card->displayTag == next && card->displayTag != kNeverLockedPlate && card->displayTag != kNeverLockedVest) {
    card->lockedShown = true;
    card->lockedMarker->SetActive(true);
  }
  // From here on the card is not the chain's next step.
  if (card->displayTag == next) return;
  // An owned step whose successor is on sale says so.
  card->nextStepShown = true;
  card->nextStepMarker->gameObject()->SetActive(true);
  const OrderedMap<int, float> offsets = {{6, 85}, {7, 105}, {9, 75}, {10, 81}, {12, 75}};
  card->nextStepMarkerOffset.x = offsets.at(ItemCategory::kArmour);
}

// ---- Choosing a card.

void ArmouryCarousel::SelectCard(const std::optional<HubSelection>& selection, bool centre) {
  // Leaves the hub's choice as it is when there is no selection or no card with its tag. Otherwise
  // it optionally scrolls the card to the middle and then passes the selection to the hub.
  if (!selection) return;
  Ref<LobbyItemCard> card;
  for (const Ref<LobbyItemCard>& each : grid->GetComponentsInChildren<LobbyItemCard>(true)) {
    if (each->displayTag == selection->tag) {
      card = each;
      break;
    }
  }
  if (!card) return;
  if (centre) {
    // A spring still running would pull the view away from the new position.
    if (const Ref<SpringPanel> spring = view->GetComponent<SpringPanel>()) Destroy(spring);
    if (view->gameObject()->activeInHierarchy()) {
      // Only across: the view keeps its height and depth.
      const Vector3 cardAt = card->transform()->localPosition();
      const Vector3 viewAt = view->transform()->localPosition();
      // Brings the view to the negative of the card's x. With the card at 400 and the view at -100
      // the move is -300, which leaves the view at -400.
      view->MoveRelative({-cardAt.x - viewAt.x, 0, 0});
    }
    grid->Reposition();
  }
  hub->get_Choice()->ChooseFromCarousel(*selection);
}

void ArmouryCarousel::OnCentered() {
  if (centring) OnCardCentered(centring->get_CenteredObject());
}

void ArmouryCarousel::OnCardCentered(Ref<GameObject> card) {
  // SelectCardAtScrollOffset calls this each frame, so only a change of card leads to a choice.
  if (card && card != lastCenteredCard) {
    lastCenteredCard = card;
    if (const Ref<LobbyItemCard> itemCard = card->GetComponent<LobbyItemCard>())
      SelectCard(HubSelection{itemCard->displayTag, ItemCategory::kArmour}, false);
  }
  if (disabled && card) {
    if (const Ref<LobbyItemCard> itemCard = card->GetComponent<LobbyItemCard>()) itemCard->SetExpansion(1);
  }
}

int ArmouryCarousel::IndexAtOffset(float x, float cell, int count) {
  // The view's x falls as the list scrolls on, so a positive x lies before the first card.
  if (x > 0) return 0;
  if (x < -cell * static_cast<float>(count)) return count - 1;
  const float span = static_cast<float>(count) * cell;
  // Between the ends the ceiling term is 0 and the index is the rounded -x / cell. With cells of
  // 200 and 5 cards, x = -450 gives 2, and x = -1200 has already returned 4 above.
  return -Mathf::RoundToInt((x - span * static_cast<float>(Mathf::CeilToInt(x / cell / static_cast<float>(count)))) /
                            cell);
}

void ArmouryCarousel::SelectCardAtScrollOffset() {
  if (hub->get_Choice()->get_Category() != ItemCategory::kArmour || !view || !view->gameObject()->activeInHierarchy()) {
    return;
  }
  // Stays at -1 when the grid is empty or its cells have no width. The return above leaves the
  // previous index in place.
  focusedCellIndex = -1;
  const float x = view->transform()->localPosition().x;
  const int cell = static_cast<int>(grid->cellWidth);
  const int count = grid->transform()->childCount();
  if (cell <= 0 || count == 0) return;
  const int index = IndexAtOffset(x, static_cast<float>(cell), count);
  // Rounding can reach one past the end: x = -980 with 5 cells of 200 gives 5, which becomes 4.
  focusedCellIndex = std::clamp(index, 0, count - 1);
  if (!disabled) OnCardCentered(grid->transform()->GetChild(focusedCellIndex)->gameObject());
}

// With half = 300 and minScale = 0.5, distance 0 gives 1, 50 gives 0.825, 100 gives 0.65 and 160
// gives 0.62. At 225 the value drops straight to 0 rather than fading out.
float ArmouryCarousel::Expansion(float distance, float half, float minScale) {
  const float inner = half * kInnerShare;
  if (distance >= half * kFarShare) return 0;
  if (distance <= inner) return (1 - distance / inner) * kInnerGrowth + kInnerFloor;
  // Divided by the whole half, not by the width of this zone, so the slope is gentle and minScale
  // itself is not reached before the cut to 0.
  return minScale + (1 - (distance - inner) / half) * (kInnerFloor - minScale);
}

void ArmouryCarousel::ScaleCards() {
  if (hub->get_Choice()->get_Category() != ItemCategory::kArmour || !view) return;
  const Ref<UIPanel> panel = view->GetComponent<UIPanel>();
  if (!panel) return;
  const float half = panel->width() * 0.5f;
  // The view's centre in the panel's own space: it moves against the panel as the list scrolls.
  const float centre = panel->baseClipRegion().x + panel->clipOffset().x;
  const bool moving = view->isDragging() || view->currentMomentum.x > 0;
  for (const Ref<LobbyItemCard>& card : grid->GetComponentsInChildren<LobbyItemCard>(true)) {
    const float x = view->transform()->InverseTransformPoint(card->transform()->position()).x;
    // A card 20 to the right of the clip centre has distance 0 and is drawn largest.
    const float distance = std::abs(x - centre - kCentreOffset);
    if (!disabled || moving) card->SetExpansion(Expansion(distance, half, minScale));
    // With cells 200 wide, markers show within 20 of the middle, so neighbouring cards keep theirs
    // hidden.
    const bool near = distance <= grid->cellWidth * kMarkerShare;
    CommonUtils::SetActiveIfChanged(card->lockedMarker, card->lockedShown && near);
    CommonUtils::SetActiveIfChanged(card->nextStepMarker->gameObject(), card->nextStepShown && near);
  }
}

}  // namespace quenzo
