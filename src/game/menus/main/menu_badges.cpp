/*
 * Builds each badge prefab once, keeps the available ones in a sorted grid and moves a single
 * current badge along, by timer or by centring. RefreshAll, OnEnable and a language change run the
 * same three steps in the same order: drop, add, then sort and renumber. Selection goes through
 * Select, which stores the badge's place in the player preferences, and NextAvailable steps on
 * from that stored place. The badge classes that follow answer availability from shared state
 * elsewhere and send taps to the main menu controller.
 */
#include "game/menus/main/menu_badges.h"

#include <algorithm>

#include "engine/base/random.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/layout/ui_center_on_child.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/coins_key.h"
#include "game/items/registry/item_price.h"
#include "game/items/registry/item_registry.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/main/main_menu_controller.h"
#include "game/menus/main/menu_promotions.h"
#include "game/menus/main/menu_shop_window.h"
#include "game/menus/main/menu_social_buttons.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/config/remote_config.h"
#include "game/services/social/social_network_manager.h"

namespace quenzo {
namespace {

// Pads one-digit places, so names sort as text in numeric order: place 3 becomes 03 and stays
// ahead of 10.
constexpr char kNamePrefix[] = "0";
// With the term text Sale and a discount of 20 this reads Sale 20%.
constexpr char kOfferFormat[] = "{0} {1}%";
constexpr char kCoinsSprite[] = "coin";
constexpr char kGemsSprite[] = "gem";
// Channels run from 0 to 1; this is about 255, 220, 0 in bytes.
constexpr Color kCoinsColor{1.0f, 0.8627f, 0.0f, 1.0f};
constexpr Color kGemsColor{0.3176f, 0.8117f, 1.0f, 1.0f};

}  // namespace

QUENZO_REGISTER(MenuBadgeCarousel);
QUENZO_REGISTER(FeaturedItemBadge);
QUENZO_REGISTER(PromoLinkBadge);
QUENZO_REGISTER(RewardItemBadge);
QUENZO_REGISTER(SocialRewardBadge);
QUENZO_REGISTER(CurrencyShopBadge);

void MenuBadge::Describe(Schema<MenuBadge>& schema) {
  schema.Field("order", &MenuBadge::order);
}

// Grid and holder are used without a null check, hence required. The centring component is looked
// up on the grid instead and may be missing.
void MenuBadgeCarousel::Describe(Schema<MenuBadgeCarousel>& schema) {
  schema.Required("grid", &MenuBadgeCarousel::grid)
      .Required("holder", &MenuBadgeCarousel::holder)
      .Method("ClickCurrent", &MenuBadgeCarousel::ClickCurrent)
      .Method("SecondaryCurrent", &MenuBadgeCarousel::SecondaryCurrent)
      .Method("Advance", &MenuBadgeCarousel::Advance);
}

void MenuBadgeCarousel::RefreshAll() {
  if (!Instance) return;
  Instance->RemoveUnavailable();
  Instance->AddNewlyAvailable();
  Instance->SortAndLayout();
}

// Resuming starts a fresh countdown, so the row rests a full interval before it moves again.
void MenuBadgeCarousel::SetAutoAdvancePaused(bool paused) {
  if (!Instance) return;
  if (paused) {
    Instance->CancelInvoke(&MenuBadgeCarousel::Advance);
  } else {
    Instance->StartAutoAdvance();
  }
}

void MenuBadgeCarousel::ClickCurrent() {
  if (current) current->Activate();
}

void MenuBadgeCarousel::SecondaryCurrent() {
  if (current) current->ActivateSecondary();
}

void MenuBadgeCarousel::Awake() {
  Instance = this;
  Build();
}

// Every badge starts under the holder, outside the grid, whether available or not. It must run
// before the first AddNewlyAvailable, which picks from allBadges alone. An asset without a
// MenuBadge component is still instantiated but never joins the list.
void MenuBadgeCarousel::Build() {
  allBadges.clear();
  for (const Ref<GameObject>& asset : Resources::LoadAll<GameObject>(kBadgeFolder)) {
    if (!asset) continue;
    const Ref<GameObject> badge = Instantiate(asset);
    badge->transform()->SetParent(holder, false);
    badge->transform()->set_localScale(Vector3::one);
    if (const Ref<MenuBadge> component = badge->GetComponent<MenuBadge>()) allBadges.push_back(component);
  }
}

void MenuBadgeCarousel::OnEnable() {
  // Set again here because OnDisable clears it, while Awake does not run a second time.
  Instance = this;
  centerOnChild = grid->GetComponent<UICenterOnChild>();
  if (centerOnChild) centerOnChild->onFinished.Add(this, &MenuBadgeCarousel::OnCenteringFinished);
  Localizer::LanguageChanged.Add(this, &MenuBadgeCarousel::OnLanguageChanged);
  RemoveUnavailable();
  AddNewlyAvailable();
  SortAndLayout();
  StartAutoAdvance();
}

void MenuBadgeCarousel::OnDisable() {
  if (centerOnChild) centerOnChild->onFinished.Remove(this, &MenuBadgeCarousel::OnCenteringFinished);
  Localizer::LanguageChanged.Remove(this, &MenuBadgeCarousel::OnLanguageChanged);
  // Another carousel may have taken the place meanwhile; its reference must survive this one's
  // exit.
  if (Instance == this) Instance = nullptr;
}

void MenuBadgeCarousel::OnLanguageChanged() {
  RemoveUnavailable();
  AddNewlyAvailable();
  SortAndLayout();
}

void MenuBadgeCarousel::RemoveUnavailable() {
  // Done before the erasing below, while the stored position still matches the places in the list.
  // If no badge qualifies, current may be left on an unavailable one, which CenterOn then refuses.
  if (current && !current->IsAvailable()) current = NextAvailable();
  // Collected first, since erasing from the list inside the loop over it would invalidate the
  // iteration.
  std::vector<Ref<MenuBadge>> gone;
  for (const Ref<MenuBadge>& badge : availableBadges) {
    if (!badge->IsAvailable()) gone.push_back(badge);
  }
  for (const Ref<MenuBadge>& badge : gone) {
    badge->transform()->SetParent(holder, false);
    std::erase(availableBadges, badge);
  }
}

void MenuBadgeCarousel::AddNewlyAvailable() {
  for (const Ref<MenuBadge>& badge : allBadges) {
    // The membership test makes repeated calls harmless: a badge already in the row is not added
    // twice.
    if (std::ranges::find(availableBadges, badge) != availableBadges.end() || !badge->IsAvailable()) continue;
    badge->transform()->SetParent(grid->transform(), false);
    availableBadges.push_back(badge);
  }
}

void MenuBadgeCarousel::SortAndLayout() {
  // Stable, so badges of equal order keep the sequence in which they joined the row.
  std::ranges::stable_sort(availableBadges, [](const Ref<MenuBadge>& a, const Ref<MenuBadge>& b) {
    if (!a || !b) return !a && b;
    return a->order < b->order;
  });
  for (int i = 0; i < std::ssize(availableBadges); ++i) {
    availableBadges[i]->gameObject()->set_name((i <= 9 ? kNamePrefix : "") + std::to_string(i));
    // Select stores this index, so it has to be renewed whenever the list changes.
    availableBadges[i]->index = i;
  }
  grid->Reposition();
  // For the badge already current, Select returns at once and only the scrolling to its new place
  // remains. With no current badge nothing happens.
  CenterOn(current);
}

// Tries each place at most once, starting after the stored one. With three badges and 2 stored,
// the next is 3, which wraps to 0, then 1, then 2 again. The stored position moves with every try,
// even a failed one.
Ref<MenuBadge> MenuBadgeCarousel::NextAvailable() {
  const int count = static_cast<int>(availableBadges.size());
  if (count < 1) return nullptr;
  Ref<MenuBadge> candidate;
  for (int tries = 0; tries < count; ++tries) {
    SetStoredPosition(PlayerPrefs::GetInt(kPositionKey) + 1);
    candidate = availableBadges.at(PlayerPrefs::GetInt(kPositionKey));
    if (candidate->IsAvailable()) return candidate;
  }
  Log::Warning("No badge of the row is available");
  return candidate;
}

void MenuBadgeCarousel::SetStoredPosition(int position) {
  // Out of range covers both stepping past the end and a value saved when the row was longer.
  if (position < 0 || position >= std::ssize(availableBadges)) position = 0;
  PlayerPrefs::SetInt(kPositionKey, position);
}

// Selects first and scrolls afterwards, so current already names the new badge when
// OnCenteringFinished runs.
void MenuBadgeCarousel::CenterOn(const Ref<MenuBadge>& badge) {
  if (!badge || !badge->IsAvailable()) return;
  Select(badge, true);
  if (centerOnChild) centerOnChild->CenterOn(badge->transform());
}

void MenuBadgeCarousel::Select(const Ref<MenuBadge>& badge, bool refresh) {
  // Keeps previous intact and avoids a second OnShown when centring ends on the badge that
  // CenterOn already selected.
  if (current == badge) return;
  previous = current;
  current = badge;
  if (!badge) return;
  SetStoredPosition(badge->index);
  badge->OnShown();
  if (refresh) badge->Refresh();
}

void MenuBadgeCarousel::Advance() {
  CenterOn(NextAvailable());
}

void MenuBadgeCarousel::StartAutoAdvance() {
  // Cancelling first leaves a single repeating call, however often this runs.
  CancelInvoke(&MenuBadgeCarousel::Advance);
  InvokeRepeating(&MenuBadgeCarousel::Advance, kAdvanceSeconds, kAdvanceSeconds);
}

void MenuBadgeCarousel::OnCenteringFinished() {
  if (!centerOnChild) return;
  const Ref<GameObject> centered = centerOnChild->centeredObject();
  const Ref<MenuBadge> badge = centered ? centered->GetComponent<MenuBadge>() : nullptr;
  // Must come before Select, which overwrites previous.
  if (previous) previous->OnHidden();
  Select(badge, false);
  // Restarts the countdown, so a badge that was just centred gets its full five seconds.
  if (badge) StartAutoAdvance();
}

// The badges.

void FeaturedItemBadge::Describe(Schema<FeaturedItemBadge>& schema) {
  schema.Extends<MenuBadge>()
      .Field("offerLabel", &FeaturedItemBadge::offerLabel)
      .Field("priceLabel", &FeaturedItemBadge::priceLabel)
      .Field("iconTexture", &FeaturedItemBadge::iconTexture)
      .Field("currencyIcon", &FeaturedItemBadge::currencyIcon);
}

// Only a featured item that the configuration discounts has an offer to show.
std::vector<std::string> FeaturedItemBadge::GetOfferedTags() {
  std::vector<std::string> tags;
  const Ref<RemoteConfig> config = RemoteConfig::Instance;
  if (!config) return tags;
  for (const std::string& tag : config->get_FeaturedItemIds()) {
    // The contains test guards at(), which throws for a missing key.
    if (config->itemValues.contains(tag) && !config->itemValues.at(tag).empty()) tags.push_back(tag);
  }
  return tags;
}

bool FeaturedItemBadge::IsAvailable() const {
  return !GetOfferedTags().empty();
}

void FeaturedItemBadge::Activate() {
  if (!itemTag.empty() && MainMenuController::instance) MainMenuController::instance->OpenItemWindow(itemTag);
}

void FeaturedItemBadge::OnShown() {
  // A badge selected by centring alone gets no Refresh from Select. This fills it the first time
  // and afterwards keeps the item already picked.
  if (itemTag.empty()) Refresh();
}

void FeaturedItemBadge::Refresh() {
  const std::vector<std::string> offered = GetOfferedTags();
  // Picks anew on each refresh. With nothing on offer the earlier tag stays.
  if (!offered.empty()) itemTag = offered.at(Random::Range(0, static_cast<int>(offered.size())));
  if (itemTag.empty()) return;
  const int category = ItemRegistry::GetCategory(itemTag);
  if (iconTexture) iconTexture->set_mainTexture(ItemRegistry::LoadPrefab(itemTag, category));
  bool roundToFive = false;
  const int percent = ItemPrices::GetDiscountPercent(itemTag, roundToFive);
  if (offerLabel) offerLabel->set_text(Text::Format(kOfferFormat, Localizer::get_TermItemText(), percent));
  const std::optional<ItemPrice> price = ItemRegistry::GetPrice(itemTag, -1);
  // Icon and offer text are already set by now; price, colour and currency sprite keep their
  // former state.
  if (!price) return;
  // The price the armoury asks today, with the discount taken off.
  const ItemPrice asked = ItemPrices::TryGetItemPrice(itemTag, category, false, true, false).value_or(*price);
  if (priceLabel) priceLabel->set_text(std::to_string(asked.get_Amount()));
  // The currency comes from the registry price, the amount from the asked one.
  const bool first = price->get_Currency() == CoinsCurrency::CoinsKey;
  if (priceLabel) priceLabel->set_color(first ? kCoinsColor : kGemsColor);
  if (currencyIcon) currencyIcon->set_spriteName(first ? kCoinsSprite : kGemsSprite);
}

void PromoLinkBadge::Describe(Schema<PromoLinkBadge>& schema) {
  schema.Extends<MenuBadge>();
}

// Read only when asked: a badge that turns unavailable is skipped by Advance, but one that turns
// available joins the row at the next refresh.
bool PromoLinkBadge::IsAvailable() const {
  return MenuPromotions::promoLinkAvailable;
}

void PromoLinkBadge::Activate() {
  if (MainMenuController::instance) MainMenuController::instance->promotions->OpenPromoLink();
}

void RewardItemBadge::Describe(Schema<RewardItemBadge>& schema) {
  schema.Extends<MenuBadge>().Field("itemTag", &RewardItemBadge::itemTag);
}

// The things that are bought once and stay: the chat's sticker packs. The badge stays while one is left to get.
bool RewardItemBadge::IsAvailable() const {
  return !UnlockKinds::AllUnlockedButHeroes();
}

// The armoury does not sell the sticker packs: without an item of its own, the badge opens their offer.
void RewardItemBadge::Activate() {
  if (!itemTag.empty() && MainMenuController::instance) {
    MainMenuController::instance->OpenItemWindow(itemTag);
  } else if (MainMenuController::instance) {
    MainMenuController::ShowSkinPopup();
  }
}

void SocialRewardBadge::Describe(Schema<SocialRewardBadge>& schema) {
  schema.Extends<MenuBadge>();
}

bool SocialRewardBadge::IsAvailable() const {
  // The manager may not exist yet, in which case the badge stays out of the row.
  return FacebookManager::Instance && FacebookManager::Instance->get_RewardOffered();
}

void SocialRewardBadge::Activate() {
  if (MainMenuController::instance) MainMenuController::instance->socialButtons->OpenSocialRewardWindow();
}

void CurrencyShopBadge::Describe(Schema<CurrencyShopBadge>& schema) {
  schema.Extends<MenuBadge>();
}

bool CurrencyShopBadge::IsAvailable() const {
  // Without a remote configuration the shop badge is not available.
  return RemoteConfig::Instance && RemoteConfig::Instance->get_IsFeatureEnabled();
}

void CurrencyShopBadge::Activate() {
  if (MainMenuController::instance) MainMenuController::instance->shopWindow->OpenCurrencyShop();
}

}  // namespace quenzo
