#include "game/items/offers/item_lists.h"

#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_panel.h"
#include "game/core/platform/platform_info.h"
#include "game/core/util/common_utils.h"
#include "game/items/inventory/inventory_helpers.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/offers/item_offer_entry.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/config/remote_config.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

using inventory::Contains;
using Tags = ItemLists::Tags;

constexpr char kEntryPrefab[] = "items/offers/offer_entry";
constexpr int kWindowsStorePlatform = 19;
constexpr int kMostFeatured = 5;
constexpr int kMostPromoted = 2;
constexpr int kMostFeaturedAndOnSale = 8;
constexpr int kEntriesThatFit = 3;

// Adds up to `count` more of the source's tags, at random.
void Draw(Tags source, int count, Tags& drawn) {
  std::erase_if(source, [&](const std::string& tag) { return Contains(drawn, tag); });
  Tags candidates = ItemLists::OfferableTags(source, false, true, false, true);
  if (Contains(source, ItemOfferEntry::kStickerPacksTag)) candidates.push_back(ItemOfferEntry::kStickerPacksTag);
  std::ranges::copy(CommonUtils::RandomSample(candidates, count), std::back_inserter(drawn));
}

std::vector<ItemOfferEntry::Offer> DrawOffers() {
  const Ref<RemoteConfig> config = RemoteConfig::Instance;
  if (!ItemManager::sharedManager) return {};
  const Tags featured = config ? config->get_FeaturedItemIds() : Tags();
  const Tags promoted = config ? config->remoteItemIds : Tags();
  Tags onSale = config ? config->itemValues.Keys() : Tags();
  std::ranges::copy(PersonalDiscounts::Instance->timeStampByTag.Keys(), std::back_inserter(onSale));

  Tags drawn;
  Draw(featured, kMostFeatured, drawn);
  const int featuredCount = static_cast<int>(drawn.size());
  Draw(promoted, kMostPromoted, drawn);
  Draw(onSale, kMostFeaturedAndOnSale - featuredCount, drawn);

  std::vector<ItemOfferEntry::Offer> offers;
  for (const std::string& tag : drawn) {
    offers.push_back({tag, Contains(featured, tag), Contains(promoted, tag), Contains(onSale, tag)});
  }
  return offers;
}

}  // namespace

QUENZO_REGISTER(ItemLists);

void ItemLists::Describe(Schema<ItemLists>& schema) {
  schema.Required("grid", &ItemLists::grid)
      .Required("pendingMarker", &ItemLists::pendingMarker)
      .Required("emptyMarker", &ItemLists::emptyMarker)
      .Required("panelRoot", &ItemLists::panelRoot);
}

void ItemLists::Start() {
  RemoteConfig::ConfigApplied.Add(this, &ItemLists::RequestRefresh);
  ItemGrants::GrantStarting.Add(this, &ItemLists::OnItemsChanged);
  PersonalDiscounts::discountsPurged.Add(this, &ItemLists::OnItemsChanged);
  UnlockKinds::Changed.Add(this, &ItemLists::OnItemsChanged);
  ItemManager::restOfWeaponsListed.Add(this, &ItemLists::OnItemsChanged);
  StartCoroutine(&ItemLists::MarkStarted);
}

Routine ItemLists::MarkStarted() {
  co_await NextFrame();
  started = true;
}

void ItemLists::OnEnable() {
  if (refreshPending || !started) StartCoroutine(&ItemLists::RebuildNextFrame);
  refreshPending = false;
}

void ItemLists::OnDestroy() {
  RemoteConfig::ConfigApplied.RemoveAll(this);
  ItemGrants::GrantStarting.RemoveAll(this);
  PersonalDiscounts::discountsPurged.RemoveAll(this);
  UnlockKinds::Changed.RemoveAll(this);
  ItemManager::restOfWeaponsListed.RemoveAll(this);
}

// A frame later, since a grant is announced before it is made.
void ItemLists::OnItemsChanged() {
  refreshPending = true;
  RefreshIfActive();
}

void ItemLists::RequestRefresh() {
  refreshPending = true;
  if (gameObject()->activeInHierarchy()) Rebuild();
}

void ItemLists::RefreshIfActive() {
  if (gameObject()->activeInHierarchy()) StartCoroutine(&ItemLists::RebuildNextFrame);
}

Routine ItemLists::RebuildNextFrame() {
  co_await NextFrame();
  Rebuild();
}

void ItemLists::Rebuild() {
  if (static_cast<int>(PlatformInfo::get_Platform()) == kWindowsStorePlatform) return;
  // No offers before the training is over, and no word of waiting for them either, however long the weapons that
  // start-up left unread take to come in.
  if (!TrainingState::get_IsTrainingFinished()) {
    RemoveEntries();
    pendingMarker->SetActive(false);
    emptyMarker->SetActive(false);
    panelRoot->SetActive(false);
    return;
  }
  // Offers are drawn from every weapon: the strip waits for those that start-up left unread.
  if (ItemManager::sharedManager && ItemManager::sharedManager->get_WeaponsLeftUnread()) {
    refreshPending = true;
    pendingMarker->SetActive(true);
    emptyMarker->SetActive(false);
    panelRoot->SetActive(false);
    return;
  }
  RemoveEntries();

  const int count = AddEntries();
  pendingMarker->SetActive(count == 0 && RemoteConfig::isLoading);
  emptyMarker->SetActive(count == 0 && !RemoteConfig::isLoading);
  panelRoot->SetActive(count > 0);
  if (count > 0) StartCoroutine(&ItemLists::LayOut);
}

void ItemLists::RemoveEntries() {
  for (const Ref<ItemOfferEntry>& entry : grid->GetComponentsInChildren<ItemOfferEntry>(true)) {
    entry->gameObject()->SetActive(false);
    entry->transform()->SetParent(nullptr);
    Destroy(entry->gameObject());
  }
}

int ItemLists::AddEntries() {
  std::vector<Ref<ItemOfferEntry>> entries;
  for (const ItemOfferEntry::Offer& offer : DrawOffers()) {
    const Ref<GameObject> card = Instantiate(Resources::Load<GameObject>(kEntryPrefab), grid->transform());
    entries.push_back(card->GetComponent<ItemOfferEntry>());
    entries.back()->Show(offer);
  }
  // The grid sorts by name.
  std::ranges::stable_sort(entries, std::greater(), [](const Ref<ItemOfferEntry>& entry) { return entry->Score(); });
  for (size_t index = 0; index < entries.size(); ++index) {
    entries[index]->set_name(fmt::format("Offer{:02}", index));
  }
  grid->Reposition();
  return static_cast<int>(entries.size());
}

// A strip that holds all its cards keeps them in the middle and still; its panel is redrawn every tenth frame.
void ItemLists::Update() {
  const int count = grid->transform()->childCount();
  if (count == 0) return;
  const Ref<UIPanel> panel = grid->GetComponentInParent<UIPanel>();
  if (count <= kEntriesThatFit && panel) {
    grid->Reposition();
    if (const Ref<UIScrollView> scrollView = grid->GetComponentInParent<UIScrollView>())
      scrollView->SetDragAmount(0.5f, 0);
  }
  if (frameCounter % 10 == 0 && panel) panel->Refresh();
  ++frameCounter;
}

// A few offers stand still in the middle; more scroll, from the first.
Routine ItemLists::LayOut() {
  co_await NextFrame();
  const bool scrolls = grid->transform()->childCount() > kEntriesThatFit;
  const Ref<UIScrollView> scrollView = grid->GetComponentInParent<UIScrollView>();
  grid->Reposition();
  scrollView->contentOrigin = {scrolls ? 0 : 0.5f, 0};
  scrollView->ResetPosition();
  scrollView->set_enabled(scrolls);
}

}  // namespace quenzo
