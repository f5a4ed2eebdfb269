/*
 * Runs the window shown while the player waits to respawn. Show copies the killer's details, fills
 * the texts and starts a coroutine that fills the offer rows over the next frames; ShowDetails
 * adds the worn items, the figure and the header. A purchase goes from a row through OnBuy and the
 * payment's callback to CompletePurchase, which grants the item and sets the row again. The
 * watchingKiller flag, `current` and the `shows` counter tell delayed work whether its showing
 * still stands, and Hide takes down the first two.
 */
#include "game/match/killer/opponent_info_window.h"

#include <fmt/format.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/log.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/platform/platform_info.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/offers/item_lists.h"
#include "game/items/registry/item_registry.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/items/wear/tiered_item_tags.h"
#include "game/match/killer/category_slot_row.h"
#include "game/match/killer/item_offer_row.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_respawn.h"
#include "game/match/state/local_player_flags.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/appearance/character_preview_holder.h"
#include "game/progression/levels/experience_controller.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/timed_item_service.h"
#include "protocol/game_modes.h"

namespace quenzo {

QUENZO_REGISTER(OpponentInfoWindow);

namespace {

// The Windows Store player sells nothing here.
constexpr int kStorePlatform = 19;

}  // namespace

void OpponentInfoWindow::Describe(Schema<OpponentInfoWindow>& schema) {
  schema.Required("nameLabel", &OpponentInfoWindow::nameLabel)
      .Field("levelRoot", &OpponentInfoWindow::levelRoot)
      .Required("levelLabel", &OpponentInfoWindow::levelLabel)
      .Field("levelBadge", &OpponentInfoWindow::levelBadge)
      .Field("logoTexture", &OpponentInfoWindow::logoTexture)
      .Field("clanLabel", &OpponentInfoWindow::clanLabel)
      .Field("clanLogo", &OpponentInfoWindow::clanLogo)
      .Required("weaponLabel", &OpponentInfoWindow::weaponLabel)
      .Field("healthLabel", &OpponentInfoWindow::healthLabel)
      .Required("countdownLabel", &OpponentInfoWindow::countdownLabel)
      .Field("followView", &OpponentInfoWindow::followView)
      .Field("previewView", &OpponentInfoWindow::previewView)
      .Field("preview", &OpponentInfoWindow::preview)
      .Field("slotRows", &OpponentInfoWindow::slotRows)
      .Field("weaponRow", &OpponentInfoWindow::weaponRow)
      .Field("firstSuggestionRow", &OpponentInfoWindow::firstSuggestionRow)
      .Field("secondSuggestionRow", &OpponentInfoWindow::secondSuggestionRow)
      .Field("statRoot", &OpponentInfoWindow::statRoot)
      .Field("statEmpty", &OpponentInfoWindow::statEmpty)
      .Field("statFull", &OpponentInfoWindow::statFull)
      .Field("statLabel", &OpponentInfoWindow::statLabel)
      .Field("statBadge", &OpponentInfoWindow::statBadge)
      .Method("CloseAndRespawn", &OpponentInfoWindow::CloseAndRespawn)
      .Method("OpenShop", &OpponentInfoWindow::OpenShop);
}

// Whatever brings the window back outside the wait for a respawn, it stays hidden.
void OpponentInfoWindow::OnEnable() {
  if (!LocalPlayerFlags::Current().watchingKiller) gameObject()->SetActive(false);
}

void OpponentInfoWindow::OnDestroy() {
  // Another window may have become current since, and the end of this one must not make it
  // forgotten.
  if (current.Get() == this) current = nullptr;
}

void OpponentInfoWindow::Show(const KillerDetails& info) {
  // ShowHeader reads this copy, not `info`, to decide on the rank icon and the clan logo, and it
  // runs again after this call has returned.
  info.CopyTo(shownRecord);
  nameLabel->set_text(info.nickname);
  // A level below 1 reads as 1, just as negative health reads as 0 further down.
  levelLabel->set_text(std::to_string(std::max(info.level, 1)));
  if (logoTexture) logoTexture->set_mainTexture(info.rankIcon);
  if (clanLabel) clanLabel->set_text(info.clanName);
  if (clanLogo) clanLogo->set_mainTexture(info.clanLogo);
  // The header waits for the details.
  ShowHeader(false);
  const std::string weapon = info.weaponTag.empty() ? "" : ItemRegistry::GetDisplayNameOfTag(info.weaponTag);
  // A weapon without a display name is shown by its raw tag.
  weaponLabel->set_text(weapon.empty() ? info.weaponTag : weapon);
  if (healthLabel) healthLabel->set_text(std::to_string(std::max(info.healthLeft, 0)));
  ShowStat(info);
  ShowPreview(false);
  // The flag has to go up before the object is activated, because OnEnable hides the window again
  // while it is down.
  LocalPlayerFlags::Current().watchingKiller = true;
  gameObject()->SetActive(true);
  current = this;
  // The coroutine takes its own copy of the details, as it runs on after the caller's reference
  // may be gone. The raised counter gives this showing a number of its own.
  StartCoroutine(&OpponentInfoWindow::ShowOffersInNextFrame, info, ++shows);
}

// The frame that opens the window has enough to do: the offers follow from the next one on, a row a frame, each frame
// with its share of the weighing: the killer's weapon with its picture, then the strongest weapon for the player,
// which weighs every weapon, then the second offer, an armour or the next weapon.
Routine OpponentInfoWindow::ShowOffersInNextFrame(KillerDetails info, int show) {
  // Asked again after each wait, since the window may have been hidden or shown for another killer
  // meanwhile. If showing 4 is still waiting when showing 5 begins, it finds 4 against 5 and ends
  // before it touches a row that now belongs to the newer one.
  const auto stillShown = [this, show] {
    return current.Get() == this && LocalPlayerFlags::Current().watchingKiller && shows == show;
  };
  co_await NextFrame();
  if (!stillShown()) co_return;
  if (weaponRow) weaponRow->Set(info.weaponTag, WeaponLevel(info));
  if (PlatformInfo::get_Platform() == kStorePlatform) {
    // An empty tag hides the row.
    if (firstSuggestionRow) firstSuggestionRow->Set({});
    if (secondSuggestionRow) secondSuggestionRow->Set({});
    co_return;
  }
  co_await NextFrame();
  if (!stillShown()) co_return;
  const std::vector<std::string> weapons = CandidateWeapons();
  if (firstSuggestionRow) firstSuggestionRow->Set(weapons.empty() ? std::string() : weapons.front());
  co_await NextFrame();
  if (!stillShown()) co_return;
  if (secondSuggestionRow) secondSuggestionRow->Set(SecondSuggestion(weapons));
}

void OpponentInfoWindow::ShowHeader(bool shown) {
  nameLabel->gameObject()->SetActive(shown);
  if (clanLabel) clanLabel->gameObject()->SetActive(shown);
  // The level badge stands in for a missing rank icon, so the two do not show together.
  const bool logo = shown && shownRecord.rankIcon;
  if (logoTexture) logoTexture->gameObject()->SetActive(logo);
  if (levelBadge) levelBadge->SetActive(shown && !logo);
  if (clanLogo) clanLogo->gameObject()->SetActive(shown && shownRecord.clanLogo);
}

// Going through the offers once with blank details fills the lists that CandidateWeapons keeps
// between calls, except on the store platform, where Suggest returns before weighing. Hide then
// leaves the flag down and the rows empty.
void OpponentInfoWindow::Prepare() {
  ShowOffers({});
  Hide();
}

void OpponentInfoWindow::PrepareFigure() {
  if (!preview) return;
  preview->get_Preview();
  // In the hands that most killers show, so that the killer's view only puts his looks on it.
  if (const ItemRecord* record = ItemRegistry::GetByPrefabName(FixedWeapons::DefaultPrimaryName()))
    preview->Build(record->Tag, nullptr, true, true);
}

namespace {

// The killer's worn items, pet and gadgets, in the order of kSlotCategories.
std::vector<std::string> WornTags(const KillerDetails& info) {
  return {info.hatTag, info.maskTag,          info.armourTag,         info.capeTag,      info.bootsTag,
          info.petTag, info.supportGadgetTag, info.throwingGadgetTag, info.toolGadgetTag};
}

}  // namespace

std::vector<std::string> OpponentInfoWindow::CandidateWeapons() {
  // The weapons that are ever sold for themselves: the records and their keys are read once and never change.
  static const std::vector<std::string>& kSold = *new std::vector<std::string>([] {
    std::vector<std::string> sold;
    for (const ItemRecord& record : ItemRegistry::get_Records()) {
      const std::string& tag = record.get_Tag();
      if (FixedWeapons::altKeyByTag().contains(tag) && !ItemRegistry::IsAltOnlyTag(tag)) sold.push_back(tag);
    }
    return sold;
  }());
  // The component that rates each weapon offered, kept from the first time it is offered (the item lists hold its
  // prefab loaded meanwhile): finding it again by its prefab's name was a fifth of the weighing at each death. One
  // that was not found, or has gone since, is looked for again.
  static auto& components = *new std::unordered_map<std::string, Ref<ItemPrefab>>;
  // The strongest first; a weapon without its component after all others.
  std::vector<std::pair<std::string, std::optional<float>>> rated;
  for (const std::string& tag : ItemLists::OfferedTags(kSold, true, true, false, false)) {
    // A reference into the map: a tag seen for the first time gets an empty entry, and the load
    // below writes straight into the cache.
    Ref<ItemPrefab>& weapon = components[tag];
    if (!weapon) weapon = ItemRegistry::LoadWeaponComponentOfTag(tag);
    rated.emplace_back(tag, weapon ? std::optional<float>(weapon->GetLevelFactor()) : std::nullopt);
  }
  // Factors of 2, none, 5 and 2 come out as 5, 2, 2, none, with the equal ones in the order they
  // were offered. Two weapons without a factor must compare as equal, or the order would not be a
  // valid one for the sort.
  std::ranges::stable_sort(rated, [](const auto& a, const auto& b) {
    if (!a.second || !b.second) return a.second.has_value() && !b.second.has_value();
    return *a.second > *b.second;
  });
  std::vector<std::string> tags;
  tags.reserve(rated.size());
  for (const auto& [tag, factor] : rated)
    tags.push_back(tag);
  return tags;
}

// Takes the first armour, in table order, of the category's first chain that is neither excluded
// by the item lists nor among the timed items. The result is empty when the table has no armour or
// nothing is left.
std::string OpponentInfoWindow::ArmourSuggestion() {
  const auto& chains = ItemCategoryTable::chainsByCategory();
  const auto armour = chains.find(ItemCategory::kArmour);
  if (armour == chains.end() || armour->second.empty()) return {};
  const ItemCategoryTable::Tags& list = armour->second.front();
  const ItemLists::Tags leftOut = ItemLists::ExcludedTags(list, true, true, false, true);
  // A set, because the loop below looks up one tag after another.
  const std::unordered_set<std::string> excluded(leftOut.begin(), leftOut.end());
  for (const std::string& tag : list) {
    if (excluded.contains(tag)) continue;
    if (TimedItemService::timedItems().contains(tag)) continue;
    return tag;
  }
  return {};
}

// The second weapon steps in just when there is no armour to offer, as the first already has a row
// of its own. With one weapon and no armour the result is empty, and the row hides.
std::string OpponentInfoWindow::SecondSuggestion(const std::vector<std::string>& weapons) {
  std::string second = ArmourSuggestion();
  if (second.empty() && weapons.size() > 1) second = weapons[1];
  return second;
}

// Makes in one go the choice that ShowOffersInNextFrame spreads over several frames. A change to
// what is offered has to be made in both.
OpponentInfoWindow::Suggestions OpponentInfoWindow::Suggest() {
  Suggestions suggestions;
  if (PlatformInfo::get_Platform() == kStorePlatform) return suggestions;
  const std::vector<std::string> weapons = CandidateWeapons();
  if (!weapons.empty()) suggestions.first = weapons.front();
  suggestions.second = SecondSuggestion(weapons);
  return suggestions;
}

// Fills the three rows within one call, at the full cost of the weighing; Show leaves the same
// work to its coroutine instead.
void OpponentInfoWindow::ShowOffers(const KillerDetails& info) {
  const Suggestions suggestions = Suggest();
  if (weaponRow) weaponRow->Set(info.weaponTag, WeaponLevel(info));
  if (firstSuggestionRow) firstSuggestionRow->Set(suggestions.first);
  if (secondSuggestionRow) secondSuggestionRow->Set(suggestions.second);
}

// The recorded level is one below the tier to show: a turretLevel of 2 asks for tier 3. Other
// items get no level, which a row takes as tier 0 if the item is tiered and ignores if it is not.
std::optional<int> OpponentInfoWindow::WeaponLevel(const KillerDetails& info) {
  if (!TieredItemTags::IsTiered(info.weaponTag)) return std::nullopt;
  if (info.weaponTag == TieredItemTags::kTurret) return info.turretLevel + 1;
  if (info.weaponTag == TieredItemTags::kMech) return info.mechLevel + 1;
  return std::nullopt;
}

int OpponentInfoWindow::CombinedItemStat(const KillerDetails& info) {
  // The index of the last threshold, so the stats are read at the highest tier whatever the
  // killer's own level: 6 thresholds give tier 5.
  const int lastTier = static_cast<int>(ExperienceController::tierThresholds().size()) - 1;
  const auto stat = [&](const std::string& tag) {
    // Each stat becomes a whole number before the two are added, so 2.7 and 1.6 would give 3, not
    // 4. An empty slot adds 0.
    return CategorySlotRow::IsEmptySlotValue(tag) ? 0 : static_cast<int>(ItemCategoryTable::GetItemStat(tag, lastTier));
  };
  return stat(info.armourTag) + stat(info.hatTag);
}

// The killer's armour: what is left of it out of what the hat and armour give.
void OpponentInfoWindow::ShowStat(const KillerDetails& info) {
  const int stat = CombinedItemStat(info);
  const bool full = stat > 0;
  if (statRoot) statRoot->SetActive(full);
  if (statEmpty) statEmpty->SetActive(!full);
  if (statFull) statFull->SetActive(full);
  if (full && statLabel) {
    // With a stat of 8, an armourLeft of 11 reads as 8 and one of -1 as 0. The clamp needs an
    // upper bound that is not below 0, which `full` ensures.
    statLabel->set_text(fmt::format(kPairFormat, std::clamp(info.armourLeft, 0, stat), stat));
  }
  if (statBadge) statBadge->set_enabled(true);
  if (levelRoot) levelRoot->SetActive(true);
}

void OpponentInfoWindow::OnBuy(Ref<ItemOfferRow> row, Ref<GameObject> button) {
  // A cleared row has no tag and a row that is not for sale has no price; both end here, before
  // the payment starts.
  if (!row || row->get_ItemTag().empty() || !row->get_Price()) return;
  // A copy, so that the amount charged and the amount reported stay the same even if the row is
  // set anew before the callback runs.
  const ItemPrice price = *row->get_Price();
  const Ref<OpponentInfoWindow> window = this;
  CurrencyPayment::PayWithCurrency(
      button ? button : gameObject(), price,
      [window, row, price] {
        // Window and row are tested again, as time may have passed since the click.
        if (window && row) window->CompletePurchase(row, price.get_Amount(), price.get_Currency());
      },
      [] {}, nullptr, nullptr, [] {});
}

void OpponentInfoWindow::CompletePurchase(Ref<ItemOfferRow> row, int amount, const std::string& currency) {
  if (row->buyRoot) ClickSound::Play();
  const int category = row->get_Category();
  // A copy rather than a reference to the row's own string, which Hide empties through Clear; the
  // tag is needed down to the last line.
  const std::string tag = row->get_ItemTag();
  const bool weaponCategory = ArmouryCategories::IsWeaponCategory(category);
  if (category == ItemCategory::kArmour || weaponCategory) ItemGrants::RaiseItemAcquired();
  // A consumable comes in a pack, as far as the player may hold; a weapon is the step of its chain that is on sale.
  const int count =
      TieredItemTags::IsTiered(tag) ? ItemGrants::GetUpgradeLevelsLeft(TieredItemTags::BaseTagOf(tag)) : 1;
  std::string item = weaponCategory ? ChainOwnership::NextInChainOrGranted(tag) : tag;
  // When the chain names no next step, the tag on the row is granted itself.
  if (item.empty()) item = tag;
  ItemGrants::GrantItem(
      category, item, count, 0,
      [](const std::string& granted) {
        // The lobby may not be there during a match.
        if (LobbyHub::Instance) LobbyHub::Instance->NotifyItemPurchased(granted);
      },
      nullptr, true, true);

  // Reporting follows the grant and catches its own exceptions, so a failed report neither undoes
  // the purchase nor keeps the row from being set again.
  try {
    // Asked after the grant, so that the item just granted can count among those owned.
    std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(tag);
    if (owned.empty()) owned = tag;
    const std::string text = ItemRegistry::GetItemText(owned, owned, category, owned);
    const Ref<ItemPrefab> weapon = weaponCategory ? ItemRegistry::LoadWeaponComponentOfTag(owned) : Ref<ItemPrefab>();
    // Stays false for armour, for which no weapon component is loaded.
    const bool lastStanding = weapon && weapon->IsAllowedInMode(GameMode::kLastStanding);
    std::string label = AnalyticsFacade::LookupName(category);
    if (label.empty()) label = ArmouryCategories::CategoryName(category);
    // An item without a text is not reported.
    if (!text.empty()) {
      AnalyticsEvents::LogItemAction(text, label, lastStanding);
      AnalyticsFacade::LogDetailedEvent(text, label, 1, amount, currency);
    }
  } catch (const std::exception& error) {
    Log::Error("The purchase from the killer's window was not reported: {}", error.what());
  }
  // Bought: the row offers it no more.
  row->Set(tag);
}

void OpponentInfoWindow::OpenShop() {
  const Ref<CurrencyShop> shop = CurrencyShop::get_Instance();
  if (!shop) return;
  ClickSound::Play();
  // Removing the earlier subscription first keeps one handler in place if the shop is opened again
  // before it was closed.
  shop->WindowClicked.Remove(shopClosedHandler);
  shopClosedHandler = shop->WindowClicked.Add(this, &OpponentInfoWindow::OnShopClosed);
  shop->SetWindowShown(true);
  // Deactivated directly and not through Hide: watchingKiller stays up, which lets OnShopClosed
  // bring the window back with its rows still filled.
  gameObject()->SetActive(false);
}

void OpponentInfoWindow::OnShopClosed() {
  if (const Ref<CurrencyShop> shop = CurrencyShop::get_Instance()) {
    shop->WindowClicked.Remove(shopClosedHandler);
    shop->SetWindowShown(false);
  }
  // Reset even when the shop is gone, so that the next OpenShop does not pass an old handle to
  // Remove.
  shopClosedHandler = Subscription::None;
  // Still waiting to come back: the window returns over the match.
  if (LocalPlayerFlags::Current().watchingKiller) gameObject()->SetActive(true);
}

void OpponentInfoWindow::ShowDetails(const KillerDetails& info) {
  const std::vector<std::string> worn = WornTags(info);
  // Tag k belongs to category k, so the order of WornTags and of kSlotCategories must match. The
  // shorter list ends the loop: with 5 rows just the hat, mask, armour, cape and boots are shown.
  for (size_t k = 0; k < slotRows.size() && k < worn.size(); ++k) {
    if (slotRows[k]) slotRows[k]->Set(worn[k], kSlotCategories[k]);
  }
  // Without a figure the slots are already filled, and the header is all that is left to show.
  if (!preview) return ShowHeader(true);
  const auto empty = [](const std::string& tag) { return CategorySlotRow::IsEmptySlotValue(tag); };
  // Killers mostly hold the weapon that players come into play holding, which the figure was given ahead.
  preview->Build(info.weaponTag, info.skin.As<Texture2D>(), true, true);
  // Each slot is either set or cleared, because the same figure serves one killer after another
  // and would otherwise keep the hat of the last.
  empty(info.hatTag) ? preview->ClearHat() : preview->SetHat(info.hatTag);
  empty(info.capeTag) ? preview->ClearCape() : preview->SetCape(info.capeTag, info.capeTexture.As<Texture2D>());
  empty(info.maskTag) ? preview->ClearMask() : preview->SetMask(info.maskTag);
  empty(info.bootsTag) ? preview->ClearBoots() : preview->SetBoots(info.bootsTag);
  empty(info.armourTag) ? preview->ClearArmour() : preview->SetArmour(info.armourTag);
  preview->gameObject()->SetActive(true);
  ShowHeader(true);
}

void OpponentInfoWindow::SetCountdown(int seconds) {
  countdownLabel->set_text(std::to_string(seconds));
}

// The two views take turns: one is switched off whenever the other is switched on.
void OpponentInfoWindow::ShowPreview(bool preview) {
  if (followView) followView->SetActive(!preview);
  if (previewView) previewView->SetActive(preview);
}

void OpponentInfoWindow::Hide() {
  gameObject()->SetActive(false);
  // Lowering the flag also stops a coroutine that still waits to fill the offers, at its next
  // check.
  LocalPlayerFlags::Current().watchingKiller = false;
  if (current.Get() == this) current = nullptr;
  for (const Ref<CategorySlotRow>& row : slotRows) {
    if (row) row->Clear();
  }
  // Clear empties the tags along with the pictures, so OnBuy refuses these rows until they are set
  // again.
  for (const Ref<ItemOfferRow>& row : {weaponRow, firstSuggestionRow, secondSuggestionRow}) {
    if (row) row->Clear();
  }
}

// No need to wait out the countdown.
void OpponentInfoWindow::CloseAndRespawn() {
  ClickSound::Play();
  const Ref<PlayerController> player = PlayerController::Local();
  // Has to come before Hide, which lowers the flag tested here. A player who is already back in
  // play is not respawned a second time; for him the window just closes.
  if (player && player->get_IsDead() && LocalPlayerFlags::Current().watchingKiller) player->respawn->Respawn();
  Hide();
}

}  // namespace quenzo
