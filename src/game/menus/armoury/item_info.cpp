// The information panel: the controls of one page, the weapon page, and the step that shows them on the widgets.

#include "game/menus/armoury/item_info.h"

#include <fmt/format.h>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/mathf.h"
#include "engine/base/text.h"
#include "engine/scene/show.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/layout/ui_table.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_sprite.h"
#include "game/core/definitions/gems_key.h"
#include "game/core/definitions/item_links.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/fixed_weapons.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/inventory/personal_discounts.h"
#include "game/items/inventory/weapon_trials.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/registry/item_tag_table.h"
#include "game/items/registry/upgrade_chains.h"
#include "game/items/weapons/item_prefab.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/localization/localizer.h"
#include "game/match/player/player_controller.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/armoury_painting.h"
#include "game/menus/armoury/armoury_pet_panel.h"
#include "game/menus/armoury/armoury_tour.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/wear_lists.h"
#include "game/menus/armoury/worn_items.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"
#include "game/storage/storage.h"

namespace quenzo {
namespace {

constexpr char kCaptionTerm[] = "armoury.info.kind";
constexpr char kUpgradeTerm[] = "armoury.info.upgrade";
constexpr char kTrialMatchesTerm[] = "armoury.info.trialMatches";
constexpr char kSaleEndsTerm[] = "armoury.info.saleEnds";
constexpr char kSalePrefix[] = "-";
constexpr char kSaleSuffix[] = "%";
constexpr char kCategorySeparator[] = ": ";
constexpr char kMagnificationSeparator[] = "x ";
constexpr int kZoomFeature = 11;  // Shown after its magnification.

// The tutorial's weapon: the only one that may be equipped while a tutorial step waits, and the one it hands out.
const std::string& RestrictedModeWeapon() {
  return ItemTagTable::Tag(ItemTagTable::kDefaultSniper);
}

// Whether a step of a chain is owned, by its stored key; a rented item is owned while its time runs.
bool IsChainStepOwned(const std::string& key, bool alternate) {
  // An alternate item has no storage key of its own here, so it counts as owned when the last
  // owned step of its chain is that very item.
  if (alternate) return ChainOwnership::LastOwnedInChainOrSpecial(key) == key;
  return Storage::GetInt(key, true) != 0;
}

void SetText(const Ref<UILabel>& label, const std::string& text) {
  if (label) label->set_text(text);
}

// A weapon's numbers, in the order that the panel lists them.
struct WeaponStats {
  std::vector<int> values;
  bool ranged = true;
};

WeaponStats StatsOf(const Ref<ItemPrefab>& weapon, bool special) {
  WeaponStats stats;
  // A melee weapon has no magazine.
  stats.ranged = !weapon->isProjectileWeapon;
  const std::vector<float>& ratings = weapon->GetTierValues();
  // The rating is read at the player's tier, held inside the list: tier 7 with five ratings reads
  // the fifth, and a negative tier reads the first. The test for an empty list must come first,
  // since size() - 1 would wrap round on it. A special weapon uses its level factor instead, cut
  // to a whole number where a rating is rounded.
  const int level =
      special || ratings.empty()
          ? static_cast<int>(weapon->GetLevelFactor())
          : Mathf::RoundToInt(ratings.at(std::clamp<size_t>(
                static_cast<size_t>(std::max(0, ExperienceController::GetCurrentTier())), 0, ratings.size() - 1)));
  stats.values.push_back(level);
  stats.values.push_back(weapon->fireRate);
  if (stats.ranged) stats.values.push_back(weapon->clipSize);
  stats.values.push_back(weapon->GetMobilityPercent());
  return stats;
}

}  // namespace

// ---- Shared by the pages.

bool ItemInfo::TrainingPassed() {
  // The step must lie beyond the armoury visit, so during the visit itself the training does not
  // count as passed.
  return TrainingState::get_IsTrainingFinished() || TrainingState::get_TrainingStep() > TrainingStep::ArmouryVisit;
}

bool ItemInfo::IsSpecial(const std::string& tag) {
  return !tag.empty() && FixedWeapons::IsReservedTag(tag);
}

std::string ItemInfo::LevelRequiredText(int tier) {
  const std::vector<int>& levels = ExperienceController::tierThresholds();
  // The tier is held inside the table: with thresholds 1, 5 and 10, tier 1 reads 5 and tier 8
  // reads 10.
  const int level = levels.at(static_cast<size_t>(std::clamp(tier, 0, static_cast<int>(levels.size()) - 1)));
  return fmt::format(fmt::runtime(Localizer::Get("armoury.info.levelRequired")), level);
}

void ItemInfo::ShowDiscountAndPrice(const ItemInfo::Context& context, const std::string& priceTag, int category,
                                    ItemInfo::PageControls& controls) {
  ItemInfoView& view = context.view;
  bool roundToFive = false;
  // The discount is looked up for the compared item while the price below is that of priceTag, and
  // the two can differ. Without a compared item there is no discount.
  const int percent = context.compareTag.empty() ? 0 : ItemPrices::GetDiscountPercent(context.compareTag, roundToFive);
  // This reads the buy flags and may clear them, so a page calls it after its last change to them.
  // ShowPageControls must follow, as it is what puts the cleared flags on the buttons.
  const bool selling = controls.nextStepOn || controls.buyOn;
  if (percent >= 1 && selling) {
    Show(view.saleBadge, context.trainingPassed && !context.restricted);
    SetText(view.saleLabel, kSalePrefix + std::to_string(percent) + kSaleSuffix);
  } else {
    Show(view.saleBadge, false);
    SetText(view.saleLabel, "");
  }
  // A price that cannot be found sells nothing.
  const std::optional<ItemPrice> price =
      selling ? ItemPrices::TryGetItemPrice(priceTag, category, false, true, false) : std::nullopt;
  if (selling && !price) {
    controls.buyOn = false;
    controls.nextStepOn = false;
  }
  // A page that sells nothing has no price either, so the view is hidden and the old amount left
  // in the label is not seen.
  Show(view.priceView, price.has_value());
  if (!price) return;
  SetText(view.priceLabel, std::to_string(price->get_Amount()));
  if (view.currencyIcon) {
    view.currencyIcon->set_spriteName(price->get_Currency() == GemsCurrency::GemsKey ? "gem" : "coin");
  }
}

void ItemInfo::FillFeatureRow(ItemInfoView& view, const std::vector<int>& features, int zoomMagnification) {
  // Icons are matched to features by position. Places past the end of the list are hidden, and so
  // is one whose kind is not in the table.
  for (size_t index = 0; index < view.featureIcons.size(); ++index) {
    const Ref<GameObject>& icon = view.featureIcons[index];
    const bool shown = index < features.size();
    Show(icon, shown);
    if (!shown || !icon) continue;
    const int kind = features[index];
    const auto& table = ItemPrefab::statInfo();
    const auto found = table.find(kind);
    if (found == table.end()) {
      Show(icon, false);
      continue;
    }
    std::string text = Localizer::Get(found->second.second);
    // A magnification of 4 puts "4x " before the feature's name. Gadgets and pets pass 0 for it.
    if (kind == kZoomFeature) text = std::to_string(zoomMagnification) + kMagnificationSeparator + text;
    if (const Ref<UILabel> label = icon->GetComponentInChildren<UILabel>()) label->set_text(text);
    if (index < view.featureLabels.size() && view.featureLabels[index]) {
      // The icon keeps the size that the panel gives it: the sprites are drawn larger.
      view.featureLabels[index]->set_spriteName(found->second.first);
    }
  }
  // The table is laid out again once each icon has been shown or hidden.
  if (view.featureTable) view.featureTable->Reposition();
}

// ---- The panel.

void ItemInfo::Fill(LobbyHub& hub, const std::string& tag, const std::string& compareTag, ItemInfoView& view,
                    bool ownPanel) {
  const HubSelection selection = hub.choice->get_Current();
  const bool hasSelection = !selection.tag.empty();
  const int category = selection.category;
  // The context has its own copy of compareTag. The wear and gadget pages replace it, and the
  // caller's string stays as it was.
  ItemInfo::Context context{
      hub, view, tag, compareTag, ownPanel, ItemInfo::TrainingPassed(), ItemInfo::IsSpecial(tag), hub.trainingPending};

  // 1. Preamble.
  for (const Ref<UIButton>& button : {view.nextStepButton, view.secondaryButton}) {
    // Both buttons start enabled for each item, so a disabled state does not carry over from the
    // one shown before.
    if (button) button->set_isEnabled(true);
  }
  const bool chainOrPet =
      hasSelection && (ArmouryCategories::IsUpgradeChainCategory(category) || category == ItemCategory::kPet);
  Show(view.chainMark, chainOrPet);
  if (view.categoryLabel) {
    CommonUtils::SetActiveIfHierarchyDiffers(
        view.categoryLabel->gameObject(),
        hasSelection && (ArmouryCategories::IsWeaponCategory(category) || category == ItemCategory::kPet));
  }
  const Ref<DefinitionCollection> pets = DefinitionCollection::get_Instance();
  // A pet's page needs at least one pet in the collection. Without one its stats stay hidden and
  // the page below counts as empty.
  const bool ownsPet = pets && !pets->get_Entries().empty();
  Show(view.statPanel, hasSelection && (ArmouryCategories::IsWeaponCategory(category) ||
                                        ArmouryCategories::IsUpgradeChainCategory(category) ||
                                        (category == ItemCategory::kPet && ownsPet)));
  Show(view.gadgetNameLabel, hasSelection && ArmouryCategories::IsUpgradeChainCategory(category));
  hub.petPanel->ShowPetMark(hasSelection && category == ItemCategory::kPet);
  // The bar of a pet's stages shows only for an owned pet.
  hub.petPanel->HideStages();

  // 2. The page. A page that sells shows the price again.
  Show(view.priceView, false);
  Show(view.saleBadge, false);
  // A page may return early, for an unknown weapon skin or gadget for instance, and leave these at
  // their defaults. The common step at the end still runs, so the buttons of the item shown before
  // do not linger.
  ItemInfo::PageControls controls;
  const bool empty = !hasSelection || tag.empty() || (hub.choice->get_Category() == ItemCategory::kPet && !ownsPet);
  if (empty) {
    // With nothing to show, the category that is browsed decides, not the selection: the egg
    // category still gets its hint.
    if (!ArmouryCategories::IsGroupedCategory(hub.choice->get_Category()))
      controls.eggsOn = hub.choice->get_Category() == ItemCategory::kEgg;
  } else if (ArmouryCategories::IsWeaponCategory(category)) {
    ItemInfo::FillWeaponPage(context, controls);
  } else if (ArmouryCategories::IsChainCategory(category)) {
    ItemInfo::FillWearPage(context, controls);
  } else if (category == ItemCategory::kSkin) {
    ItemInfo::FillSkinPage(context, controls);
  } else if (category == ItemCategory::kItemSkin) {
    ItemInfo::FillItemSkinPage(context, controls);
  } else if (ArmouryCategories::IsUpgradeChainCategory(category)) {
    ItemInfo::FillGadgetPage(context, controls);
  } else if (category == ItemCategory::kPet) {
    ItemInfo::FillPetPage(context, controls);
  } else if (category == ItemCategory::kEgg) {
    ItemInfo::FillEggPage(context, controls);
  }

  // 4. The common step.
  ItemInfo::ShowPageControls(context, controls);
}

void ItemInfo::FillWeaponPage(Context& context, PageControls& controls) {
  ItemInfoView& view = context.view;
  const std::string& tag = context.tag;
  const std::string& compareTag = context.compareTag;
  const int category = context.hub.choice->get_Current().category;
  const bool counted = WeaponTrials::IsOnTrial(tag);
  // A personal discount runs for a while from the offer that began it.
  const Ref<PersonalDiscounts> discounts = PersonalDiscounts::Instance;
  const bool timed = discounts && discounts->HasDiscountStamp(tag);
  // Either weapon may be missing. The tests on compareRec below let a missing one pass for the
  // next step, while the upgrade and the level lock need it.
  const Ref<ItemPrefab> rec = tag.empty() ? nullptr : ItemRegistry::LoadWeaponComponentOfTag(tag);
  const Ref<ItemPrefab> compareRec = compareTag.empty() ? nullptr : ItemRegistry::LoadWeaponComponentOfTag(compareTag);
  const int playerTier = ExperienceController::GetCurrentTier();

  // a. Steps owned.
  bool chainComplete = false;
  // An empty tag gives -1, which is not 0, so the tests for the next step have to ask for a tag as
  // well.
  int ownedSteps = tag.empty() ? -1 : OwnedUpgradeLevel(tag, chainComplete, true);
  // A weapon on trial counts as not owned, so it can still be bought while it is being tried.
  if (counted) ownedSteps = 0;
  // True when the last step of the chain is owned outright: nothing is left to sell, and both
  // buying flags below stay off.
  const bool chainPending = chainComplete && !counted;

  // b, c. Buy and buy the next step.
  controls.buyOn = context.trainingPassed && !context.special && !tag.empty() && !chainPending && ownedSteps == 0 &&
                   !context.restricted && (context.ownPanel || tag == compareTag);
  // A required tier above 99 keeps a step off sale, and the level lock below then stays silent
  // about it.
  controls.nextStepOn = ownedSteps != 0 && !tag.empty() && !chainPending && context.trainingPassed &&
                        !context.special && (!compareRec || compareRec->requiredTier <= 99) && !context.restricted;

  // d. Counted and timed.
  controls.anchorOn = counted || timed;
  if (controls.anchorOn) {
    // at() throws if the trial's record is gone. The labels may then be incomplete, but the rest
    // of the page is still filled.
    try {
      Show(view.countLabel, counted);
      Show(view.timerLabel, timed);
      if (counted) {
        SetText(view.countLabel, fmt::format(fmt::runtime(Localizer::Get(kTrialMatchesTerm)),
                                             WeaponTrials::Instance->trialItems.at(tag).remainingMatches));
      }
      if (timed) RefreshTimerLabel(view, tag);
    } catch (const std::exception& error) {
      Log::Error("The weapon's count could not be shown: {}", error.what());
    }
  }

  // e. An upgrade to a later step.
  if (compareRec && compareTag != ChainOwnership::ResolveChainMember(compareTag) && context.trainingPassed) {
    const UpgradeChains::Chain* chain = UpgradeChains::FindUpgradeChain(tag);
    if (chain && !context.special && playerTier >= compareRec->requiredTier && !context.restricted) {
      const auto at = std::ranges::find(*chain, compareTag);
      // An upgrade reaches past the very next step. In a chain of a, b and c with a owned,
      // ownedSteps is 1: c stands at index 2 and is an upgrade, while b at index 1 is left to the
      // next-step button.
      controls.upgradeOn = std::ranges::find(*chain, tag) != chain->end() && at != chain->end() &&
                           ownedSteps < static_cast<int>(at - chain->begin());
    }
    if (controls.upgradeOn) controls.nextStepOn = false;
  }

  // f. The level it needs.
  if ((controls.nextStepOn || !context.ownPanel) && compareRec && playerTier < compareRec->requiredTier &&
      context.trainingPassed && !context.special && compareRec->requiredTier <= 99 && !context.restricted) {
    // The level replaces the next-step button. Buy is left alone, so outside the own panel both
    // the lock and Buy can be on, and ShowPageControls then moves the plate below Buy.
    controls.lockText = LevelRequiredText(compareRec->requiredTier);
    controls.nextStepOn = false;
    controls.lockOn = true;
  }

  // g.
  Show(view.upgradeButton, controls.upgradeOn);
  SetText(view.upgradeLabel, Localizer::Get(kUpgradeTerm));

  // h. Equip, and the mark of the equipped one.
  std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(tag);
  // A trial leaves no owned step to find. The weapon itself stands in, or else it could not be
  // equipped.
  if (owned.empty() && counted) owned = tag;
  const std::vector<std::string> slots = WornItems::GetWeaponSlotTags();
  // For weapons the category is also the index of the slot. One outside the list gives an empty
  // tag, which matches no owned weapon.
  const std::string slotTag = category >= 0 && category < static_cast<int>(slots.size()) ? slots.at(category) : "";
  // The training weapon is recognised by its tag or as the last owned step of its chain, so an
  // upgraded one may still be equipped before the training is passed.
  const bool isTrainingWeapon =
      tag == RestrictedModeWeapon() || ChainOwnership::LastOwnedInChainOrSpecial(RestrictedModeWeapon()) == tag;
  const bool trainingOk = context.trainingPassed || isTrainingWeapon;
  // While a tutorial step waits the rule is tighter: the weapon must be the last owned step, and
  // being the base weapon is not enough.
  const bool restrictedOk =
      !context.restricted || ChainOwnership::LastOwnedInChainOrSpecial(RestrictedModeWeapon()) == tag;
  const bool ownedWeapon = ownedSteps > 0 || counted;
  controls.equipOn = !tag.empty() && !owned.empty() && owned != slotTag && ownedWeapon && trainingOk && restrictedOk &&
                     (context.ownPanel || tag == compareTag);
  if (!context.ownPanel) {
    const std::string ownedMember = ChainOwnership::LastOwnedInChainOrSpecial(tag);
    controls.equippedOn = !tag.empty() && !slotTag.empty() && (slotTag == ownedMember || (counted && slotTag == tag)) &&
                          trainingOk && restrictedOk && tag == compareTag;
    // Outside the own panel, Equip or the equipped mark takes the place of the next step.
    if (controls.equipOn || controls.equippedOn) controls.nextStepOn = false;
  }

  // i. Sale and price.
  ShowDiscountAndPrice(context, controls.nextStepOn ? compareTag : tag, category, controls);

  // j. Without a second weapon there is nothing to weigh.
  if (compareTag.empty() || !rec) return;

  // k. Record badges: the first flag marks a weapon with three numbers.
  controls.recordOn = true;

  // l. Numbers, weighed against the second weapon.
  const WeaponStats shown = StatsOf(rec, context.special);
  // Without a second record the weapon is weighed against itself, and no differences appear.
  const WeaponStats compared = StatsOf(compareRec ? compareRec : rec, context.special);
  // The weapon shown picks one of the two sets of labels and the loop below hides the other, so a
  // melee weapon does not leave old ranged numbers on the panel.
  const std::vector<Ref<UILabel>>& labels = shown.ranged ? view.rangedStatLabels : view.meleeStatLabels;
  for (const std::vector<Ref<UILabel>>* group : {&view.rangedStatLabels, &view.meleeStatLabels}) {
    for (const Ref<UILabel>& label : *group)
      Show(label, group == &labels);
  }
  // The captions share a parent object, which is hidden as a whole. The test for an empty list
  // guards front().
  Show(view.rangedStatCaptions.empty() ? nullptr : view.rangedStatCaptions.front()->transform()->parent()->gameObject(),
       shown.ranged);
  Show(view.meleeStatCaptions.empty() ? nullptr : view.meleeStatCaptions.front()->transform()->parent()->gameObject(),
       !shown.ranged);
  for (size_t index = 0; index < labels.size() && index < shown.values.size(); ++index) {
    // If the compared weapon has fewer numbers, one without a counterpart is weighed against
    // itself and prints without a difference.
    const int against = index < compared.values.size() ? compared.values[index] : shown.values[index];
    SetText(labels[index], ItemInfo::FormatValueWithDelta(against, shown.values[index]));
  }
  Show(view.statPanel, true);

  // m. Caption and features.
  if (compareRec) {
    SetText(view.categoryLabel, Localizer::Get(kCaptionTerm) + kCategorySeparator +
                                    Localizer::Get("armoury.category." + ArmouryCategories::CategoryName(category)));
    FillFeatureRow(view, compareRec->features, compareRec->zoomMagnification);
  }
}

// Each flag is written to its widget whether it is on or off, so whatever the page did not turn on
// is hidden here. Pages set flags and leave these widgets alone, or their change would be
// overwritten.
void ItemInfo::ShowPageControls(const Context& context, const PageControls& controls) {
  LobbyHub& hub = context.hub;
  ItemInfoView& view = context.view;
  Show(view.scrollAnchor, controls.anchorOn);
  Show(view.lockPanel, controls.lockOn);
  SetText(view.lockLabel, controls.lockText);
  if (view.lockPanel && view.lockPlace && view.lockPlaceUnderBuy) {
    if (const Ref<UIRect> plate = view.lockPanel->GetComponent<UIRect>()) {
      // One plate serves two places: below Buy when both are shown, else its usual one. It is
      // anchored again only when the place differs from the one it has.
      const Ref<GameObject> place = controls.lockOn && controls.buyOn ? view.lockPlaceUnderBuy : view.lockPlace;
      if (plate->anchorTo != place->transform()) plate->SetAnchor(place);
    }
  }
  Show(view.offerButton, controls.offerOn);
  SetText(view.offerLabel, controls.offerText);
  Show(view.featureMark, controls.featureMarkOn);
  Show(view.deleteSkinButton, controls.deleteSkinOn);
  Show(view.countBadge, controls.countOn);
  Show(view.buyButton, controls.buyOn);
  // Nothing is sold before the training has passed the guided visit; the panel says so where Buy would stand.
  const HubSelection& selection = hub.get_Choice()->get_Current();
  const int category = selection.category;
  const bool sold = ArmouryCategories::IsWeaponCategory(category) || ArmouryCategories::IsChainCategory(category) ||
                    category == ItemCategory::kSkin || category == ItemCategory::kItemSkin;
  // The note stands in for Buy, so it needs an item that could be sold at all: of a category on
  // sale, not owned yet, and with a tag to buy.
  const bool buyLater = context.ownPanel && !context.trainingPassed && !controls.buyOn && sold &&
                        !context.tag.empty() && !ArmouryItemState::IsOwned(selection) &&
                        !ArmouryItemState::TagOnSale(selection).empty();
  Show(view.buyLaterNote, buyLater);
  // Before the training is done there is no first visit yet: the note says what opens the shop then.
  if (buyLater) {
    if (const Ref<UILabel> label = view.buyLaterNote->GetComponent<UILabel>()) {
      label->set_term(TrainingState::get_TrainingStep() < TrainingStep::ArmouryVisit ? "armoury.buyAfterTraining"
                                                                                     : "armoury.tour.buyLater");
    }
  }
  Show(view.equipButton, controls.equipOn);
  Show(view.nextStepButton, controls.nextStepOn);
  Show(view.secondaryButton, controls.secondaryOn);
  Show(view.lockedMark, controls.lockedOn);
  // The eggs page always says what eggs there are and how they hatch; before the training is done it sells none (its
  // note hides the offer), and a ready egg offers its button, as the menu's Eggs button hatches it then.
  hub.petPanel->ShowEggsHint(controls.eggsOn);
  Show(view.equippedMark, controls.equippedOn);
  Show(view.recordBadge, controls.recordOn);
  Show(view.specialModeButton, false);
  // With the anchor on, the page has already chosen which of the two labels to show, and that
  // choice must stand.
  if (!controls.anchorOn) {
    Show(view.countLabel, false);
    Show(view.timerLabel, false);
  }
}

// ---- Helpers.

int ItemInfo::OwnedUpgradeLevel(const std::string& tag, bool& chainComplete, bool stopAtCounted) {
  const UpgradeChains::Chain* found = UpgradeChains::FindUpgradeChain(tag);
  // A tag outside a chain is treated as a chain of one: owned gives 1 and complete, not owned
  // gives 0.
  const std::vector<std::string> chain = found ? *found : std::vector<std::string>{tag};
  int result = static_cast<int>(chain.size());
  bool stopped = false;
  // The walk goes from the last step down and stops at the first owned one, so a higher step
  // counts for those below it: in a, b and c, owning just b gives 2. With stopAtCounted a step on
  // trial ends the walk in the same way.
  for (int n = static_cast<int>(chain.size()) - 1; n >= 0; --n) {
    result = n + 1;
    const std::string& member = chain.at(static_cast<size_t>(n));
    // The key of a member's owned flag, through the key it is sold by.
    // A weapon that is not sold is everyone's.
    const bool alternate = ItemRegistry::IsAltOnlyTag(member);
    const auto altKey = FixedWeapons::altKeyByTag().find(member);
    bool owned = altKey == FixedWeapons::altKeyByTag().end();
    if (!owned) {
      const auto storageKey = FixedWeapons::storageKeyByAltKey().find(altKey->second);
      const bool keyed = !alternate && storageKey != FixedWeapons::storageKeyByAltKey().end();
      // A member without a storage key, or one known by its alternate key alone, is looked up by
      // its own tag.
      owned = IsChainStepOwned(keyed ? storageKey->second : member, alternate);
    }
    if (owned) {
      stopped = true;
      break;
    }
    if (stopAtCounted && WeaponTrials::IsOnTrial(member)) {
      stopped = true;
      break;
    }
  }
  // A walk that found nothing ends with result at 1 from the first step, so it is set back to 0.
  if (!stopped) result = 0;
  // The floor of 1 keeps an empty chain, whose result is 0, from counting as complete.
  chainComplete = result == std::max<int>(1, static_cast<int>(chain.size()));
  return result;
}

void ItemInfo::RefreshTimerLabel(ItemInfoView& view, const std::string& tag) {
  if (!view.timerLabel) return;
  try {
    const Ref<PersonalDiscounts> discounts = PersonalDiscounts::Instance;
    const int64_t started = discounts ? discounts->GetDiscountStamp(tag) : 0;
    // The time left is the start plus the interval less now, in seconds: started at 1000 with an
    // interval of 3600, at 2000 there are 2600 left.
    const int64_t left = started + static_cast<int64_t>(PersonalDiscounts::GetRefreshIntervalSeconds()) -
                         DateTime::UtcNow().ToUnixSeconds();
    view.timerLabel->set_text(
        fmt::format(fmt::runtime(Localizer::Get(kSaleEndsTerm)), CommonUtils::FormatDurationOrDays(left)));
  } catch (const std::exception& error) {
    Log::Error("The item's time could not be shown: {}", error.what());
  }
}

std::string ItemInfo::FormatValueWithDelta(int value, int newValue) {
  // The first argument is the base and the second is what it is weighed with: 25 and 30 print 25
  // and a green +5, 30 and 25 print 30 and a red -5. The minus comes from the number itself, the
  // plus is written out.
  if (value == newValue) return std::to_string(value);
  if (newValue < value) return fmt::format("{} [ff6060]{}[-]", value, newValue - value);
  return fmt::format("{} [70ff70]+{}[-]", value, newValue - value);
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr char kWearCaptionTerm[] = "armoury.stat.armour";
constexpr char kGadgetUpgradeTerm[] = "armoury.info.upgradeGadget";
constexpr char kPetCaptionTerm[] = "armoury.info.petStage";
constexpr char kPetMaxedTerm[] = "armoury.info.petMaxed";
constexpr char kPetEvolveTerm[] = "armoury.info.petEvolve";
constexpr char kPetKindTerm[] = "armoury.category.Pet";
constexpr char kEvolvePrefix[] = "";
constexpr char kSeparator[] = " ";
constexpr char kStatTermPrefix[] = "armoury.stat.";
// The novice armour, whose ownership is its pair of stored marks.
std::string NoviceArmourTag() {
  return ItemLinks::NoviceArmourTag();
}
// A worn item that is won, never bought.
constexpr char kUnbuyableWearTag[] = "";  // None of ours is: every worn item is sold.
// The cell that opens the skin editor and the slot of a skin to paint.
constexpr char kSkinEditorTag[] = "skin_editor";
constexpr char kCustomSkinTag[] = "skin_custom_slot";
constexpr int kFirstUserSkinId = 1000000;

bool Allowed(const ItemInfo::Context& context, bool condition) {
  return condition && !context.restricted;
}

// A gadget's number by its kind, with the default that stands in for a record without it.
float GadgetStat(const CatalogueRecord& record, CatalogueStat stat) {
  switch (stat) {
    case CatalogueStat::Strength:
      return record.get_Strength();
    case CatalogueStat::HitPoints:
      return record.get_HitPoints();
    case CatalogueStat::HealAmount:
      return record.get_HealAmount();
    case CatalogueStat::Cooldown:
      return record.get_EffectSeconds();
    case CatalogueStat::Duration:
      return record.get_RechargeSeconds();
    default:
      return 0;
  }
}

// FillStatRows reads a pet's stats through this. A stat outside the four is given as 0, so its row
// would still appear.
float PetStat(const DefinitionRecord& record, CatalogueStat stat) {
  switch (stat) {
    case CatalogueStat::DisplayStat:
      return static_cast<float>(record.get_DisplayStat());
    case CatalogueStat::MaxHealth:
      return record.get_MaxHealth();
    case CatalogueStat::MoveSpeed:
      return record.get_MoveSpeed();
    case CatalogueStat::ReviveDelay:
      return record.get_ReviveDelay();
    default:
      return 0;
  }
}

// Row i shows stat i of `shown`, weighed against the same stat of `compared`.
template <typename Record, typename Getter>
void FillStatRows(ItemInfoView& view, const Record* shown, const Record* compared, Getter getter) {
  for (size_t index = 0; index < view.statRows.size(); ++index) {
    const Ref<GameObject>& row = view.statRows[index];
    // A null `shown` hides all the rows, as do places past the end of its list of stats.
    const bool listed = shown && index < shown->DisplayedStats.size();
    Show(row, listed);
    if (!listed || !row) continue;
    const CatalogueStat stat = shown->DisplayedStats[index];
    const int value = Mathf::RoundToInt(getter(*shown, stat));
    // Both numbers are rounded before they are compared, so 2.4 against 2.6 prints 2 and +1.
    // Without a compared record the value is weighed against itself and stands alone.
    const int against = compared ? Mathf::RoundToInt(getter(*compared, stat)) : value;
    if (const Ref<UILabel> label = row->GetComponentInChildren<UILabel>()) {
      label->set_text(ItemInfo::FormatValueWithDelta(against, value));
    }
    if (index < view.statRowCaptions.size()) {
      // The caption's key is built from the enumerator's name, Strength giving
      // armoury.stat.Strength, so renaming a stat also changes the text it looks for.
      SetText(view.statRowCaptions[index], Localizer::Get(kStatTermPrefix + std::string(EnumName(stat))));
    }
  }
  if (view.featureTable) view.featureTable->Reposition();
}

}  // namespace

// ---- Wear.

void ItemInfo::FillWearPage(Context& context, PageControls& controls) {
  LobbyHub& hub = context.hub;
  ItemInfoView& view = context.view;
  const std::string& tag = context.tag;
  const int category = hub.choice->get_Current().category;
  const std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(tag);
  const bool worn = !owned.empty() && owned == WornItems::GetStoredChainSelection(category);
  // The caller's choice is replaced by the step owned in this chain, which the sale badge and the
  // Equip test below then use.
  context.compareTag = owned;
  const std::string& compareTag = context.compareTag;

  bool lockedOn = false;
  GetWearUnlockState(context, controls.buyOn, controls.nextStepOn, lockedOn);
  controls.lockedOn = lockedOn;
  // The novice armour goes its own way: its equipped mark comes from its stored marks, it has no
  // Equip button, and its armour value is not shown.
  const bool plain = tag != NoviceArmourTag();
  // The piece must itself be the last owned step, so a lower step that has been outgrown cannot be
  // put on again. Before the training ends, Equip also waits for the tour to reach its gear stage.
  bool equipBase = !owned.empty() && !worn && plain && owned == tag &&
                   (ArmouryTour::GetSavedStage() >= ArmouryTour::kOpenGear || TrainingState::get_IsTrainingFinished());
  // While a tutorial step waits, only its weapon may be equipped: no worn item.
  if (context.restricted) equipBase = false;

  // Equipped: worn, in this panel; in the window, the flag-pair item too.
  const bool ownPanelRule = !owned.empty() && WornItems::GetStoredChainSelection(category) == owned && !context.special;
  if (context.ownPanel && category != ItemCategory::kArmour) {
    controls.equippedOn = ownPanelRule;
  } else {
    controls.equippedOn = tag == NoviceArmourTag() ? ItemGrants::HasNoviceArmour() : ownPanelRule;
  }
  const bool unbuyable = tag == kUnbuyableWearTag;
  controls.deleteSkinOn =
      !owned.empty() && unbuyable && !hub.applyToPlayer && context.trainingPassed && !context.restricted;

  // Equip: an owned piece that is not worn.
  if (!equipBase) {
    controls.equipOn = false;
  } else if (context.special || tag.empty()) {
    controls.equipOn = context.special;
  } else {
    controls.equipOn = !compareTag.empty() && !(owned != compareTag && compareTag == tag);
  }

  // The level it needs.
  const int required = ItemCategoryTable::GetRequiredTier(owned.empty() ? tag : ChainOwnership::NextInChain(tag));
  if (controls.nextStepOn && context.trainingPassed && !context.special &&
      ExperienceController::GetCurrentTier() < required && !context.restricted) {
    controls.lockText = LevelRequiredText(required);
    controls.nextStepOn = false;
    controls.lockOn = true;
  }
  Show(view.upgradeButton, false);
  SetText(view.upgradeLabel, Localizer::Get(kUpgradeTerm));

  // The armour that it gives.
  try {
    // While a next step is on sale the panel shows that step's armour against the owned one: 8
    // against an owned 5 prints 5 and +3. A piece without armour, or with 0, hides both labels.
    const std::string shownTag = controls.nextStepOn ? ChainOwnership::NextInChain(tag) : tag;
    const auto& armour = ItemCategoryTable::armourByTag();
    const auto found = armour.find(shownTag);
    const bool hasValue = found != armour.end() && found->second > 0;
    if (hasValue) {
      const int value = Mathf::RoundToInt(found->second);
      const auto ownedValue = armour.find(owned);
      const bool weighed = !owned.empty() && owned != shownTag && ownedValue != armour.end();
      SetText(view.wearValueLabel, weighed
                                       ? ItemInfo::FormatValueWithDelta(Mathf::RoundToInt(ownedValue->second), value)
                                       : std::to_string(value));
      SetText(view.wearCaptionLabel, Localizer::Get(kWearCaptionTerm));
    }
    Show(view.wearValueLabel, hasValue && plain);
    Show(view.wearCaptionLabel, hasValue && plain);
    const auto& terms = ItemCategoryTable::textTermByTag();
    const auto term = terms.find(tag);
    SetText(view.wearGroupLabel, term == terms.end() ? "" : Localizer::Get(term->second));
  } catch (const std::exception& error) {
    Log::Error("The worn item's numbers could not be shown: {}", error.what());
  }
  // The price comes last because the level lock above may have cleared nextStepOn, and a locked
  // step should show no price.
  ShowDiscountAndPrice(context, ChainOwnership::NextInChainOrGranted(tag), category, controls);
}

void ItemInfo::GetWearUnlockState(const Context& context, bool& buyOn, bool& nextStepOn, bool& lockedOn) {
  const HubSelection sel = context.hub.choice->get_Current();
  const bool special = ItemInfo::IsSpecial(sel.tag);
  bool allOwned = false;
  int groupSize = 1;
  // -1 stands for no selection. It is not 0, so Buy stays off, and the test for an empty tag keeps
  // the next step off.
  const int ownedInGroup =
      sel.tag.empty() ? -1 : WearLists::CountOwnedInChain(sel.tag, allOwned, sel.category, groupSize);
  // This branch and the next leave lockedOn as the caller set it, so the caller has to start it at
  // false.
  if (!TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == TrainingStep::ArmouryVisit) {
    buyOn = false;
    nextStepOn = false;
  } else if (context.restricted) {
    buyOn = false;
    nextStepOn = false;
  } else {
    // The rank bars just the first piece of a chain. Once a step is owned, the next ones are not
    // tested against it here.
    const bool rankLocked = RankProgress::get_CurrentRank() < ItemCategoryTable::GetRequiredRank(sel.tag, sel.category);
    buyOn = ownedInGroup == 0 && !allOwned && sel.tag != kUnbuyableWearTag && !special && !rankLocked;
    nextStepOn = ownedInGroup != 0 && !allOwned && !sel.tag.empty() && !special;
    lockedOn = ownedInGroup == 0 && rankLocked;
  }
  // The first visit's armour is owned through the stored flag pair alone: a purchase could not own it.
  if (sel.tag == NoviceArmourTag()) {
    buyOn = false;
    nextStepOn = false;
    lockedOn = false;
  }
}

// ---- Character skins.

void ItemInfo::FillSkinPage(Context& context, PageControls& controls) {
  const std::string& tag = context.tag;
  const bool isCustomSlot = tag == kCustomSkinTag;
  if (tag == kSkinEditorTag) return;  // The editor's card is neither sold nor worn.
  if (tag == ItemRegistry::kDefaultSkinTag) {
    // The new skin's slot: sold once, then painted from blank.
    controls.buyOn = context.trainingPassed && !ArmouryPainting::IsNewSkinSlotBought() && !context.restricted;
    if (controls.buyOn) ShowDiscountAndPrice(context, tag, ItemCategory::kSkin, controls);
    return;
  }
  bool inStore = false;
  // The first call also fills inStore, so it must stay on the left: with the operands swapped, a
  // custom skin would skip it and leave inStore false.
  const bool ownedSkin = SkinsStore::IsSkinOwned(tag, inStore) || SkinsStore::IsCustomSkin(tag);
  const bool sellable = SkinsStore::MeetsRankRequirement(tag);
  const std::string& current = SkinsStore::selectedSkinId;
  controls.buyOn = context.trainingPassed && inStore && !ownedSkin && !isCustomSlot && !context.restricted && sellable;
  controls.lockedOn = !sellable && (!inStore || !ownedSkin);
  // A skin that the store does not list needs no owning: it can be worn once the training is
  // passed.
  controls.equipOn = (ownedSkin || !inStore) && Allowed(context, context.trainingPassed && tag != current);
  const bool selectedHere = (ownedSkin || !inStore) && tag == current;
  controls.equippedOn = Allowed(context, context.trainingPassed && selectedHere);
  const std::optional<int> number = TryParse<int>(tag);
  // A numeric id from 1000000 up is taken for a skin of the player's own; 999999 is not, nor is a
  // tag that does not parse as a number.
  const bool userSkin = number && *number >= kFirstUserSkinId;
  controls.countOn = (userSkin || SkinsStore::IsCustomSkin(tag)) && Allowed(context, context.trainingPassed);
  // The player's own skin may be deleted from the menu's armoury, not while it dresses a player in a match.
  controls.deleteSkinOn = (userSkin || SkinsStore::IsCustomSkin(tag)) && !context.hub.applyToPlayer &&
                          context.trainingPassed && !context.restricted;
  // Fill has already hidden the price, so a skin that is not on sale needs no call.
  if (controls.buyOn) ShowDiscountAndPrice(context, tag, ItemCategory::kSkin, controls);
}

// ---- Weapon skins.

void ItemInfo::FillItemSkinPage(Context& context, PageControls& controls) {
  const std::string& tag = context.tag;
  const ItemSkin* skin = ItemSkinCatalogue::FindById(tag);
  if (!skin) return;
  const bool ownedSkin = ItemSkinCatalogue::IsOwned(tag);
  const bool sellable = ItemSkinCatalogue::IsRankReached(skin);
  controls.buyOn =
      context.trainingPassed && !ownedSkin && !context.restricted && sellable && ItemSkinCatalogue::IsPurchasable(skin);
  controls.lockedOn = !sellable && !ownedSkin;
  // A skin that names no item has nothing to be chosen for, so it gets neither Equip nor the mark.
  if (ownedSkin && !skin->itemNames.empty()) {
    const bool chosen =
        Allowed(context, context.trainingPassed && ItemSkinCatalogue::GetSelectedSkinId(skin->BaseItemName()) == tag);
    controls.equippedOn = chosen;
    // `chosen` is also false while a tutorial step waits or before the training is passed. The
    // test is repeated here, or else Equip would appear at those times.
    controls.equipOn = Allowed(context, context.trainingPassed && !chosen);
  }
  if (controls.buyOn) ShowDiscountAndPrice(context, tag, ItemCategory::kItemSkin, controls);
}

// ---- Gadgets.

void ItemInfo::FillGadgetPage(Context& context, PageControls& controls) {
  ItemInfoView& view = context.view;
  const std::string& tag = context.tag;
  const int category = context.hub.choice->get_Current().category;
  const UpgradeCatalogue::Chain* chain = UpgradeCatalogue::GetChain(tag);
  if (!chain || chain->empty()) return;  // No gadget of that tag: the empty page.
  // Without a second gadget the page weighs this one against its next level.
  if (context.compareTag.empty()) context.compareTag = UpgradeCatalogue::NextLevelTag(tag);
  const std::string& compareTag = context.compareTag;
  const auto& records = UpgradeCatalogue::get_RecordByTag();
  const auto compareFound = records.find(compareTag);
  const auto shownFound = records.find(tag);
  if (compareFound == records.end() || !compareFound->second || shownFound == records.end() || !shownFound->second)
    return;
  const CatalogueRecord& compareRec = *compareFound->second;
  const std::string first = UpgradeCatalogue::HighestOwnedLevel(tag);
  const auto position = [&](const std::string& member) {
    const auto at = std::ranges::find(*chain, member);
    return at == chain->end() ? -1 : static_cast<int>(at - chain->begin());
  };
  // The number of levels owned, from the place of the highest one: owning the second of four gives
  // 2, and none gives 0.
  const int ownedCount = first.empty() ? 0 : position(first) + 1;
  const int compareIndex = position(compareTag);
  const int required = compareRec.RequiredTier;
  const int chainLength = static_cast<int>(chain->size());
  const int playerTier = ExperienceController::GetCurrentTier();

  controls.buyOn =
      context.trainingPassed && ownedCount == 0 && !context.restricted && (context.ownPanel || tag == compareTag);
  // With 1 of 4 levels owned, a compared level at index 2 is an upgrade, as it skips one. At index
  // 1 it is the next level, and the next-step flag takes it instead.
  controls.upgradeOn = !controls.buyOn && Allowed(context, context.trainingPassed && ownedCount < compareIndex &&
                                                               ownedCount >= 1 && playerTier >= required);
  controls.nextStepOn =
      Allowed(context, context.trainingPassed && compareIndex >= ownedCount && ownedCount >= 1 &&
                           ownedCount != chainLength && playerTier >= required && !controls.upgradeOn);
  const std::string slotTag = UpgradeCatalogue::GetSlotTag(static_cast<GadgetCategory>(category));
  // The own panel judges the slot by the highest owned level, the window by the level compared.
  // Equip below needs the two to be the same.
  const std::string& against = context.ownPanel ? first : compareTag;
  const bool slotMatch = Allowed(context, context.trainingPassed && !against.empty() && slotTag == against);
  controls.equipOn = !slotMatch && !first.empty() && Allowed(context, context.trainingPassed && first == against);
  controls.equippedOn = slotMatch;
  // This holds for a gadget with no level owned as well. Buy then stays on beside the lock, and
  // the plate goes below it.
  if (context.trainingPassed && compareIndex >= ownedCount && ownedCount != chainLength && playerTier < required &&
      !controls.upgradeOn && !context.restricted) {
    controls.lockText = LevelRequiredText(required);
    controls.nextStepOn = false;
    controls.lockOn = true;
  }
  Show(view.upgradeButton, controls.upgradeOn);
  SetText(view.upgradeLabel, Localizer::Get(kGadgetUpgradeTerm));
  ShowDiscountAndPrice(context, compareTag, category, controls);
  // The name comes from the first level, so each level of a gadget goes by the same one.
  const auto chainStartRecord = records.find(chain->front());
  if (chainStartRecord != records.end() && chainStartRecord->second) {
    SetText(view.gadgetNameLabel, Localizer::Get(chainStartRecord->second->NameTerm));
  }
  // The rows show the compared level's stats against the highest owned one. With none owned they
  // stand without differences.
  FillStatRows(view, compareFound->second, first.empty() ? nullptr : records.at(first), GadgetStat);
  FillFeatureRow(view, compareRec.Features, 0);
}

// ---- Pets.

void ItemInfo::FillPetPage(Context& context, PageControls& controls) {
  LobbyHub& hub = context.hub;
  ItemInfoView& view = context.view;
  const std::string& tag = context.tag;
  const Ref<DefinitionCollection> collection = DefinitionCollection::get_Instance();
  const int petCount = collection ? static_cast<int>(collection->get_Entries().size()) : 0;
  // Null for a pet that the player does not own. Most of what follows hangs on this: no Equip, no
  // stages, and the locked mark.
  const PetRecord* pet = collection ? collection->FindPetById(tag) : nullptr;
  const bool selected =
      Allowed(context, context.trainingPassed && pet && DefinitionCollection::GetSavedSelection() == pet->get_Id());
  controls.equipOn = context.trainingPassed && !selected && !context.restricted && petCount > 0 && pet;

  // A family that the player does not own yet shows the form that an egg hatches: its stats fill the panel.
  const DefinitionRecord* definition =
      pet ? pet->get_Definition()
      : DefinitionCollection::IsPlaceholderId(tag)
          ? DefinitionCollection::GetBaseDefinition(DefinitionCollection::FamilyOfEntry(tag))
          : DefinitionCollection::GetRecordOrOwn(tag);
  std::string progressText = Localizer::Get(kPetMaxedTerm);
  float fraction = 1;
  try {
    const DefinitionRecord* next = pet ? DefinitionCollection::GetNextStage(pet->get_Id()) : nullptr;
    const bool maxed = pet && !next;
    if (petCount > 0 && pet && TrainingState::get_IsTrainingFinished()) {
      const int playerTier = ExperienceController::GetCurrentTier();
      const bool blocked = next && playerTier < next->RequiredTier;
      // In effect this asks whether another stage exists. If so the offer button shows, with the
      // level still needed or else the copies held out of those needed to evolve. A fully grown
      // pet gets the secondary button.
      if ((blocked && context.trainingPassed) || (!maxed && context.trainingPassed)) {
        if (!context.restricted) {
          controls.offerOn = true;
          controls.secondaryOn = false;
          controls.offerText =
              blocked ? LevelRequiredText(next->RequiredTier)
                      : kEvolvePrefix + fmt::format(fmt::runtime(Localizer::Get(kPetEvolveTerm)), pet->count,
                                                    definition ? definition->CopiesToEvolve : 0);
        } else {
          controls.secondaryOn = true;
        }
      } else {
        controls.secondaryOn = true;
      }
    }
    if (pet && definition) {
      const int stages = static_cast<int>(DefinitionCollection::GetFamilyStageIds(pet->get_Id()).size());
      // Stages are stored from 0 and shown from 1: stage 0 of three reads 1 / 3 and fills a third
      // of the bar.
      const int level = definition->Stage + 1;
      progressText = Localizer::Get(kPetCaptionTerm) + kSeparator + std::to_string(level) + " / " +
                     std::to_string(std::max(stages, 1));
      fraction = stages > 0 ? static_cast<float>(level) / static_cast<float>(stages) : 1;
    } else {
      controls.secondaryOn = false;
    }
  } catch (const std::exception& error) {
    Log::Error("The pet's stage could not be shown: {}", error.what());
  }
  hub.petPanel->ShowStages(pet != nullptr, fraction, progressText);

  const DefinitionRecord* nextStage = pet ? DefinitionCollection::GetNextStage(pet->get_Id()) : nullptr;
  FillStatRows(view, definition, nextStage ? definition : nullptr, PetStat);
  // A pet that can still grow shows its next stage's stats against its present ones. One at its
  // last stage keeps the rows filled above, without differences.
  if (nextStage) FillStatRows(view, nextStage, definition, PetStat);
  SetText(view.categoryLabel, petCount < 1 || !definition ? ""
                                                          : Localizer::Get("armoury.info.kind") + kCategorySeparator +
                                                                Localizer::Get(kPetKindTerm));
  if (definition) FillFeatureRow(view, definition->Features, 0);
  controls.equippedOn = selected && petCount > 0;
  controls.featureMarkOn = petCount > 0;
  // A pet that is not owned yet comes from an egg.
  controls.lockedOn = !pet;
}

// ---- Eggs.

void ItemInfo::FillEggPage(Context& context, PageControls& controls) {
  // An egg is neither locked nor upgraded here. The common step leaves the upgrade button alone,
  // so it has to be hidden on this page.
  Show(context.view.lockPanel, false);
  Show(context.view.upgradeButton, false);
  // ShowPageControls hands this flag to the pet panel, which shows the hint about eggs.
  controls.eggsOn = true;
}

}  // namespace quenzo
