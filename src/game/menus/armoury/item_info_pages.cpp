// The information panel's pages for wear, skins, weapon skins, gadgets, pets and eggs.

#include <fmt/format.h>

#include "engine/base/log.h"
#include "engine/base/mathf.h"
#include "engine/base/text.h"
#include "engine/scene/show.h"
#include "engine/ui/layout/ui_table.h"
#include "engine/ui/ui_label.h"
#include "game/core/definitions/item_links.h"
#include "game/core/util/common_utils.h"
#include "game/items/gadgets/catalogue_record.h"
#include "game/items/gadgets/upgrade_catalogue.h"
#include "game/items/inventory/chain_ownership.h"
#include "game/items/inventory/item_manager.h"
#include "game/items/pets/definition_collection.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/item_category_table.h"
#include "game/localization/localizer.h"
#include "game/match/player/player_controller.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_painting.h"
#include "game/menus/armoury/armoury_pet_panel.h"
#include "game/menus/armoury/armoury_tour.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/item_info.h"
#include "game/menus/armoury/item_info_view.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/armoury/wear_lists.h"
#include "game/menus/armoury/worn_items.h"
#include "game/progression/league/rank_progress.h"
#include "game/progression/levels/experience_controller.h"
#include "game/progression/skins/item_skin.h"
#include "game/progression/skins/item_skin_catalogue.h"
#include "game/progression/skins/skins_store.h"
#include "game/startup/training_state.h"

namespace quenzo {
namespace {

// The terms below are keys handed to Localizer::Get and never shown as they stand; the two
// separators are joined into the finished text as they are.
constexpr char kWearCaptionTerm[] = "armoury.stat.armour";
constexpr char kGadgetUpgradeTerm[] = "armoury.info.upgradeGadget";
constexpr char kUpgradeTerm[] = "armoury.info.upgrade";
constexpr char kPetCaptionTerm[] = "armoury.info.petStage";
constexpr char kPetMaxedTerm[] = "armoury.info.petMaxed";
constexpr char kPetEvolveTerm[] = "armoury.info.petEvolve";
constexpr char kPetKindTerm[] = "armoury.category.Pet";
constexpr char kEvolvePrefix[] = "";
constexpr char kSeparator[] = " ";
constexpr char kCategorySeparator[] = ": ";
// Joined with EnumName of a CatalogueStat to give a row's caption key, so renaming an enumerator
// also changes the key that is looked up.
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
// A skin tag that parses as a number from here upwards is the player's own: "1000000" is, "999999"
// is not.
constexpr int kFirstUserSkinId = 1000000;

void SetText(const Ref<UILabel>& label, const std::string& text) {
  if (label) label->set_text(text);
}

// Gives false while a tutorial step waits, whatever the condition. The pages put their equip and
// equipped states through it, or test `restricted` themselves.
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
    // A stat outside this list reads as 0, and its row still appears, because FillStatRows decides
    // that by the length of DisplayedStats alone.
    default:
      return 0;
  }
}

// The counterpart of GadgetStat for pets. Both return float so that FillStatRows can take either
// as its getter and do the rounding itself.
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
  // The loop runs over the view's rows, not the stats: with five rows and three stats, rows 0 to 2
  // are filled and rows 3 and 4 are hidden. Stats beyond the last row are not shown.
  for (size_t index = 0; index < view.statRows.size(); ++index) {
    const Ref<GameObject>& row = view.statRows[index];
    const bool listed = shown && index < shown->DisplayedStats.size();
    Show(row, listed);
    if (!listed || !row) continue;
    const CatalogueStat stat = shown->DisplayedStats[index];
    // Both sides are rounded before they are compared, so 9.8 against 10.4 counts as 10 against 10
    // and shows no change.
    const int value = Mathf::RoundToInt(getter(*shown, stat));
    // With nothing to weigh against, the value stands in for itself, which leaves no difference to
    // colour.
    const int against = compared ? Mathf::RoundToInt(getter(*compared, stat)) : value;
    if (const Ref<UILabel> label = row->GetComponentInChildren<UILabel>()) {
      // The compared number goes in as the present value and the shown one as the new value;
      // swapping them would turn a gain into a loss.
      label->set_text(ItemInfo::FormatValueWithDelta(against, value));
    }
    // The caption list may be shorter than the row list; a row past its end keeps the caption it
    // has.
    if (index < view.statRowCaptions.size()) {
      SetText(view.statRowCaptions[index], Localizer::Get(kStatTermPrefix + std::string(EnumName(stat))));
    }
  }
  // Laid out after the loop, once it is settled which rows are visible.
  if (view.featureTable) view.featureTable->Reposition();
}

}  // namespace

// ---- Wear.

void ItemInfo::FillWearPage(Context& context, PageControls& controls) {
  // Works out ownership first, then buy, next step, equip and the level lock, and last the numbers
  // and the price, which depend on the controls set before them.
  LobbyHub& hub = context.hub;
  ItemInfoView& view = context.view;
  const std::string& tag = context.tag;
  // The category is read from the hub's current choice, not from the tag, so the choice must
  // already stand on the item that is being shown.
  const int category = hub.choice->get_Current().category;
  const std::string owned = ChainOwnership::LastOwnedInChainOrSpecial(tag);
  const bool worn = !owned.empty() && owned == WornItems::GetStoredChainSelection(category);
  // Replaces whatever the caller passed: wear is weighed against the piece of the chain that the
  // player owns, or against nothing when none is owned.
  context.compareTag = owned;
  const std::string& compareTag = context.compareTag;

  // Must start as false, because two branches of GetWearUnlockState return without writing it.
  bool lockedOn = false;
  GetWearUnlockState(context, controls.buyOn, controls.nextStepOn, lockedOn);
  controls.lockedOn = lockedOn;
  const bool plain = tag != NoviceArmourTag();
  // `owned == tag` ties the button to the owned piece's own tag: if the chain's last owned piece
  // is another member, this one cannot be put on. The novice armour is left out through `plain`.
  bool equipBase = !owned.empty() && !worn && plain && owned == tag &&
                   (ArmouryTour::GetSavedStage() >= ArmouryTour::kOpenGear || TrainingState::get_IsTrainingFinished());
  // While a tutorial step waits, only its weapon may be equipped: no worn item.
  if (context.restricted) equipBase = false;

  // Equipped: worn, in this panel; in the window, the flag-pair item too.
  const bool ownPanelRule = !owned.empty() && WornItems::GetStoredChainSelection(category) == owned && !context.special;
  // Armour takes the second branch in the armoury's panel too. That is where the novice armour
  // gets its state from HasNoviceArmour instead of the stored chain selection.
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
  // The lock only ever replaces a next-step button that was on. At tier 4 with tier 5 required,
  // the button gives way to the lock text; at tier 5 it stays.
  if (controls.nextStepOn && context.trainingPassed && !context.special &&
      ExperienceController::GetCurrentTier() < required && !context.restricted) {
    controls.lockText = LevelRequiredText(required);
    controls.nextStepOn = false;
    controls.lockOn = true;
  }
  // FillGadgetPage can leave this button on, and wear moves up through the next-step control
  // instead, so it is switched off here.
  Show(view.upgradeButton, false);
  SetText(view.upgradeLabel, Localizer::Get(kUpgradeTerm));

  // The armour that it gives.
  try {
    // Relies on the level lock above having run: a step that can be bought shows its own armour,
    // while a locked one has cleared nextStepOn and the panel falls back to the item itself.
    const std::string shownTag = controls.nextStepOn ? ChainOwnership::NextInChain(tag) : tag;
    const auto& armour = ItemCategoryTable::armourByTag();
    const auto found = armour.find(shownTag);
    // An armour of 0 is treated like a missing entry: both labels are hidden and their texts are
    // left alone.
    const bool hasValue = found != armour.end() && found->second > 0;
    if (hasValue) {
      const int value = Mathf::RoundToInt(found->second);
      const auto ownedValue = armour.find(owned);
      // A change is shown only when another piece is owned and has an entry. With 8 owned and 11
      // shown, 8 goes in as the present value and 11 as the new one; otherwise the plain number is
      // written.
      const bool weighed = !owned.empty() && owned != shownTag && ownedValue != armour.end();
      SetText(view.wearValueLabel, weighed
                                       ? ItemInfo::FormatValueWithDelta(Mathf::RoundToInt(ownedValue->second), value)
                                       : std::to_string(value));
      SetText(view.wearCaptionLabel, Localizer::Get(kWearCaptionTerm));
    }
    // The novice armour's number stays hidden even when the table has one for it.
    Show(view.wearValueLabel, hasValue && plain);
    Show(view.wearCaptionLabel, hasValue && plain);
    const auto& terms = ItemCategoryTable::textTermByTag();
    // Looked up by the item itself, not by `shownTag`, so the group text does not move on to the
    // next step.
    const auto term = terms.find(tag);
    SetText(view.wearGroupLabel, term == terms.end() ? "" : Localizer::Get(term->second));
  } catch (const std::exception& error) {
    // A failure here costs only these labels: the controls set above stand, and the price is still
    // filled in below.
    Log::Error("The worn item's numbers could not be shown: {}", error.what());
  }
  // The price asked for is that of the step to be bought, not of the item on show, and the call
  // gets the controls with the level lock already applied.
  ShowDiscountAndPrice(context, ChainOwnership::NextInChainOrGranted(tag), category, controls);
}

void ItemInfo::GetWearUnlockState(const Context& context, bool& buyOn, bool& nextStepOn, bool& lockedOn) {
  // Judges the hub's current choice and takes only the restriction from the context, so the two
  // have to refer to the same item.
  const HubSelection sel = context.hub.choice->get_Current();
  const bool special = ItemInfo::IsSpecial(sel.tag);
  bool allOwned = false;
  int groupSize = 1;
  // An empty selection counts as -1 so that it matches neither "none owned" test below. The
  // next-step test asks only for a count other than 0, which -1 passes, so it checks for an empty
  // tag itself.
  const int ownedInGroup =
      sel.tag.empty() ? -1 : WearLists::CountOwnedInChain(sel.tag, allOwned, sel.category, groupSize);
  // On the training's visit to the armoury nothing is offered. `lockedOn` is not written in this
  // branch or the next and keeps the caller's value.
  if (!TrainingState::get_IsTrainingFinished() && TrainingState::get_TrainingStep() == TrainingStep::ArmouryVisit) {
    buyOn = false;
    nextStepOn = false;
  } else if (context.restricted) {
    buyOn = false;
    nextStepOn = false;
  } else {
    // Rank matters only for the first piece. At rank 2 with 3 required and nothing owned, buying
    // is off and the lock is on; once a piece is owned, the next step no longer asks for rank.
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
  // Tells three cases apart: the editor's card, the slot for a new skin, and an ordinary or
  // painted skin. The first two return early, so they never reach the ownership tests.
  const std::string& tag = context.tag;
  const bool isCustomSlot = tag == kCustomSkinTag;
  if (tag == kSkinEditorTag) return;  // The editor's card is neither sold nor worn.
  if (tag == ItemRegistry::kDefaultSkinTag) {
    // The new skin's slot: sold once, then painted from blank.
    controls.buyOn = context.trainingPassed && !ArmouryPainting::IsNewSkinSlotBought() && !context.restricted;
    // A price is filled in only when the skin can be bought; the same holds at the end of this
    // page and on the weapon skin page.
    if (controls.buyOn) ShowDiscountAndPrice(context, tag, ItemCategory::kSkin, controls);
    return;
  }
  bool inStore = false;
  // IsSkinOwned has to stay on the left: it is the call that is given `inStore`, and a true result
  // from IsCustomSkin ahead of it would skip it and leave `inStore` false.
  const bool ownedSkin = SkinsStore::IsSkinOwned(tag, inStore) || SkinsStore::IsCustomSkin(tag);
  const bool sellable = SkinsStore::MeetsRankRequirement(tag);
  const std::string& current = SkinsStore::selectedSkinId;
  controls.buyOn = context.trainingPassed && inStore && !ownedSkin && !isCustomSlot && !context.restricted && sellable;
  // A skin that is in the store and already owned is never locked, even when its rank is not met.
  controls.lockedOn = !sellable && (!inStore || !ownedSkin);
  // A skin that the store does not list needs no ownership to be put on. Equip asks for a tag
  // other than the current one and equipped for the same one, so the two never show together.
  controls.equipOn = (ownedSkin || !inStore) && Allowed(context, context.trainingPassed && tag != current);
  const bool selectedHere = (ownedSkin || !inStore) && tag == current;
  controls.equippedOn = Allowed(context, context.trainingPassed && selectedHere);
  // Tags that are not numbers give no value here, and then only IsCustomSkin can mark the skin as
  // the player's own.
  const std::optional<int> number = TryParse<int>(tag);
  const bool userSkin = number && *number >= kFirstUserSkinId;
  controls.countOn = (userSkin || SkinsStore::IsCustomSkin(tag)) && Allowed(context, context.trainingPassed);
  // The player's own skin may be deleted from the menu's armoury, not while it dresses a player in a match.
  controls.deleteSkinOn = (userSkin || SkinsStore::IsCustomSkin(tag)) && !context.hub.applyToPlayer &&
                          context.trainingPassed && !context.restricted;
  if (controls.buyOn) ShowDiscountAndPrice(context, tag, ItemCategory::kSkin, controls);
}

// ---- Weapon skins.

void ItemInfo::FillItemSkinPage(Context& context, PageControls& controls) {
  const std::string& tag = context.tag;
  const ItemSkin* skin = ItemSkinCatalogue::FindById(tag);
  // An unknown skin leaves each control at its default, which is off.
  if (!skin) return;
  const bool ownedSkin = ItemSkinCatalogue::IsOwned(tag);
  const bool sellable = ItemSkinCatalogue::IsRankReached(skin);
  controls.buyOn =
      context.trainingPassed && !ownedSkin && !context.restricted && sellable && ItemSkinCatalogue::IsPurchasable(skin);
  controls.lockedOn = !sellable && !ownedSkin;
  // The weapon's name is needed for the lookup below, so a skin that lists no items gets neither
  // equip nor equipped.
  if (ownedSkin && !skin->itemNames.empty()) {
    // The selection is looked up by the skin's weapon, so this skin is weighed only against the
    // one chosen for that same weapon.
    const bool chosen =
        Allowed(context, context.trainingPassed && ItemSkinCatalogue::GetSelectedSkinId(skin->BaseItemName()) == tag);
    controls.equippedOn = chosen;
    // `chosen` is also false before training is passed or while a tutorial step waits, so the
    // checks are repeated; negating it alone would offer the button in those states.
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
  // A caller may name the level to weigh; without one, the level after those owned is looked up,
  // and the controls, price and stats below follow it.
  if (context.compareTag.empty()) context.compareTag = UpgradeCatalogue::NextLevelTag(tag);
  const std::string& compareTag = context.compareTag;
  const auto& records = UpgradeCatalogue::get_RecordByTag();
  const auto compareFound = records.find(compareTag);
  const auto shownFound = records.find(tag);
  // Both the shown and the compared level need a record. Without one the page ends here, before
  // any control is switched on.
  if (compareFound == records.end() || !compareFound->second || shownFound == records.end() || !shownFound->second)
    return;
  const CatalogueRecord& compareRec = *compareFound->second;
  // Holds the tag of the highest level owned, and is empty when there is none.
  const std::string first = UpgradeCatalogue::HighestOwnedLevel(tag);
  const auto position = [&](const std::string& member) {
    const auto at = std::ranges::find(*chain, member);
    return at == chain->end() ? -1 : static_cast<int>(at - chain->begin());
  };
  // A count, while compareIndex is a position from 0. In a chain of a, b, c with b the highest
  // owned, the position is 1 and the count 2, so a compareIndex of 2 means the next level not yet
  // owned.
  const int ownedCount = first.empty() ? 0 : position(first) + 1;
  const int compareIndex = position(compareTag);
  const int required = compareRec.RequiredTier;
  const int chainLength = static_cast<int>(chain->size());
  const int playerTier = ExperienceController::GetCurrentTier();

  // Outside the armoury's own panel, a gadget is sold only when the shown tag is itself the level
  // on offer.
  controls.buyOn =
      context.trainingPassed && ownedCount == 0 && !context.restricted && (context.ownPanel || tag == compareTag);
  // On when the compared level lies beyond the very next one: with one level owned, the third
  // level (index 2) gives an upgrade, while the second (index 1) gives a next step.
  controls.upgradeOn = !controls.buyOn && Allowed(context, context.trainingPassed && ownedCount < compareIndex &&
                                                               ownedCount >= 1 && playerTier >= required);
  // With the upgrade case excluded, what remains is the level directly after the owned ones. A
  // complete chain offers none.
  controls.nextStepOn =
      Allowed(context, context.trainingPassed && compareIndex >= ownedCount && ownedCount >= 1 &&
                           ownedCount != chainLength && playerTier >= required && !controls.upgradeOn);
  const std::string slotTag = UpgradeCatalogue::GetSlotTag(static_cast<GadgetCategory>(category));
  // The armoury's panel asks whether the owned level sits in the slot; the item info window asks
  // it of the compared level.
  const std::string& against = context.ownPanel ? first : compareTag;
  // The check for an empty tag keeps "nothing owned" from matching a slot that also reads as
  // empty, which would show as equipped.
  const bool slotMatch = Allowed(context, context.trainingPassed && !against.empty() && slotTag == against);
  controls.equipOn = !slotMatch && !first.empty() && Allowed(context, context.trainingPassed && first == against);
  controls.equippedOn = slotMatch;
  // Unlike the next step, this does not ask for an owned level, and buyOn does not look at the
  // tier, so the lock can stand beside the buy button on a first purchase.
  if (context.trainingPassed && compareIndex >= ownedCount && ownedCount != chainLength && playerTier < required &&
      !controls.upgradeOn && !context.restricted) {
    controls.lockText = LevelRequiredText(required);
    controls.nextStepOn = false;
    controls.lockOn = true;
  }
  Show(view.upgradeButton, controls.upgradeOn);
  SetText(view.upgradeLabel, Localizer::Get(kGadgetUpgradeTerm));
  ShowDiscountAndPrice(context, compareTag, category, controls);
  // The name comes from the chain's first level, so it stays the same whichever level is shown.
  const auto chainStartRecord = records.find(chain->front());
  if (chainStartRecord != records.end() && chainStartRecord->second) {
    SetText(view.gadgetNameLabel, Localizer::Get(chainStartRecord->second->NameTerm));
  }
  // The rows show the compared level, weighed against the highest owned one, or without a change
  // when none is owned. That owned level needs a record too, since `at` throws on a missing key.
  FillStatRows(view, compareFound->second, first.empty() ? nullptr : records.at(first), GadgetStat);
  FillFeatureRow(view, compareRec.Features, 0);
}

// ---- Pets.

void ItemInfo::FillPetPage(Context& context, PageControls& controls) {
  // `pet` is null for an item that the player does not have; most branches below turn on that, and
  // on whether the pet has a next stage.
  LobbyHub& hub = context.hub;
  ItemInfoView& view = context.view;
  const std::string& tag = context.tag;
  const Ref<DefinitionCollection> collection = DefinitionCollection::get_Instance();
  // A missing collection counts as no pets, which turns off equip, equipped and the feature mark.
  const int petCount = collection ? static_cast<int>(collection->get_Entries().size()) : 0;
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
  // These two stand when there is no pet or no definition, or when the block below throws before
  // replacing them.
  std::string progressText = Localizer::Get(kPetMaxedTerm);
  float fraction = 1;
  try {
    const DefinitionRecord* next = pet ? DefinitionCollection::GetNextStage(pet->get_Id()) : nullptr;
    const bool maxed = pet && !next;
    if (petCount > 0 && pet && TrainingState::get_IsTrainingFinished()) {
      const int playerTier = ExperienceController::GetCurrentTier();
      const bool blocked = next && playerTier < next->RequiredTier;
      // Both cases need a next stage, so a pet at its last stage falls through to the secondary
      // control.
      if ((blocked && context.trainingPassed) || (!maxed && context.trainingPassed)) {
        if (!context.restricted) {
          controls.offerOn = true;
          controls.secondaryOn = false;
          // Too low a tier gives the level text; otherwise the format gets the copies held first
          // and the copies needed second, such as 3 and 5. The format is a translation read at run
          // time, so a malformed one throws and is logged by the catch below.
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
      // Stage counts from 0 and the panel from 1: Stage 1 in a family of three gives "2 / 3" and a
      // bar filled to two thirds.
      const int level = definition->Stage + 1;
      progressText = Localizer::Get(kPetCaptionTerm) + kSeparator + std::to_string(level) + " / " +
                     std::to_string(std::max(stages, 1));
      // The casts keep the division from cutting to 0, and a family without stages fills the bar
      // instead of dividing by zero.
      fraction = stages > 0 ? static_cast<float>(level) / static_cast<float>(stages) : 1;
    } else {
      controls.secondaryOn = false;
    }
  } catch (const std::exception& error) {
    Log::Error("The pet's stage could not be shown: {}", error.what());
  }
  // Outside the try, so the panel is updated even after a failure, with whatever text and fraction
  // had been reached.
  hub.petPanel->ShowStages(pet != nullptr, fraction, progressText);

  const DefinitionRecord* nextStage = pet ? DefinitionCollection::GetNextStage(pet->get_Id()) : nullptr;
  // Stands as it is when there is no next stage. When there is one, the following fill replaces it
  // with the next stage's stats weighed against these: health of 100 now and 130 next shows 130
  // with its change from 100.
  FillStatRows(view, definition, nextStage ? definition : nullptr, PetStat);
  if (nextStage) FillStatRows(view, nextStage, definition, PetStat);
  SetText(view.categoryLabel, petCount < 1 || !definition ? ""
                                                          : Localizer::Get("armoury.info.kind") + kCategorySeparator +
                                                                Localizer::Get(kPetKindTerm));
  // The features are those of the present form, even when the stat rows look ahead to the next
  // stage.
  if (definition) FillFeatureRow(view, definition->Features, 0);
  controls.equippedOn = selected && petCount > 0;
  controls.featureMarkOn = petCount > 0;
  // A pet that is not owned yet comes from an egg.
  controls.lockedOn = !pet;
}

// ---- Eggs.

void ItemInfo::FillEggPage(Context& context, PageControls& controls) {
  // An egg has only its own controls: these two objects are hidden directly, and the other
  // controls keep their default of off.
  Show(context.view.lockPanel, false);
  Show(context.view.upgradeButton, false);
  controls.eggsOn = true;
}

}  // namespace quenzo
