/*
 * Takes the armoury's choice into the skin editor and brings the result back, sells the slot for a
 * new skin, and deletes a custom skin. OpenEditor fills the editor's static fields, creates it,
 * listens for its Changed event and hides the armoury's screen. OnEditorClosed reverses the last
 * two, equips the result and lets SelectTagInCurrentCategory redraw the list, the figure and the
 * cells. The payment and popup callbacks run later, so they hold references and test them before
 * touching the screen.
 */
#include "game/menus/armoury/armoury_painting.h"

#include "engine/base/log.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/progress_keys.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/wear_tags.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_cameras.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_choice.h"
#include "game/menus/armoury/armoury_closing.h"
#include "game/menus/armoury/armoury_equipping.h"
#include "game/menus/armoury/armoury_figure.h"
#include "game/menus/armoury/armoury_item_state.h"
#include "game/menus/armoury/armoury_purchases.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/skins/editor/skin_editor.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/storage.h"

namespace quenzo {

QUENZO_REGISTER(ArmouryPainting);

void ArmouryPainting::Describe(Schema<ArmouryPainting>& schema) {
  schema.Required("hub", &ArmouryPainting::hub)
      .Method("OpenEditorUnlessApplying", &ArmouryPainting::OpenEditorUnlessApplying)
      .Method("ConfirmDeleteSkin", &ArmouryPainting::ConfirmDeleteSkin);
}

bool ArmouryPainting::CanPaint(const HubSelection& selection) {
  if (selection.tag.empty()) return false;
  // This has to come before the category test, which would accept the slot as a skin even when it
  // has not been bought.
  if (selection.tag == ItemRegistry::kDefaultSkinTag) return IsNewSkinSlotBought();
  if (ArmouryCategories::BaseCategoryOf(selection.category) == ItemCategory::kSkin) return true;
  return selection.tag == WearTags::CustomCapeTag && ArmouryItemState::IsOwned(selection);
}

void ArmouryPainting::OpenEditorUnlessApplying() {
  if (!hub->applyToPlayer) OpenEditor();
}

void ArmouryPainting::OpenEditor() {
  const HubSelection currentSelection = hub->get_Choice()->get_Current();
  // An editor that is already open blocks a second one; both would share the same static fields
  // and the same event.
  if (SkinEditor::EditorRoot || !CanPaint(currentSelection)) return;
  // The mode follows the category on show, not the category inside the selection, and
  // OnEditorClosed decides the same way.
  const bool skin = ArmouryCategories::BaseCategoryOf(hub->get_Choice()->get_Category()) == ItemCategory::kSkin;
  SkinEditor::Mode = skin ? SkinEditorMode::Skin : SkinEditorMode::Cape;
  // These fields are static and outlive an editor, so the id or texture of the last session would
  // carry over if they were not cleared.
  SkinEditor::editId.reset();
  SkinEditor::startTexture = nullptr;
  // With an id the editor works on that existing skin. Without one it gets at most a texture to
  // start from, and a new skin is made.
  if (skin && SkinsStore::IsCustomSkin(currentSelection.tag)) SkinEditor::editId = currentSelection.tag;
  // The new skin's slot starts from the blank figure.
  if (skin && !SkinEditor::editId && currentSelection.tag != ItemRegistry::kDefaultSkinTag) {
    // A stock skin is where a new skin starts.
    const auto found = SkinsStore::skinTextures.find(currentSelection.tag);
    // A stock skin with no texture on record starts blank, just as the new skin's slot does.
    SkinEditor::startTexture = found == SkinsStore::skinTextures.end() ? nullptr : found->second;
  }
  const Ref<GameObject> editor = Instantiate(Resources::Load<GameObject>(SkinEditor::kPrefabPath));
  // An object without the editor component would not raise Changed, and the armoury's screen,
  // hidden below, would not come back.
  if (!editor->GetComponent<SkinEditor>()) return;
  SkinEditor::Changed.Add(this, &ArmouryPainting::OnEditorClosed);
  hub->SetScreenActive(false);
}

void ArmouryPainting::OnEditorClosed(std::string savedId) {
  // Removed before anything else, so that opening the editor again does not leave two
  // subscriptions and run this twice.
  SkinEditor::Changed.Remove(this, &ArmouryPainting::OnEditorClosed);
  hub->SetScreenActive(true);
  const bool skin = ArmouryCategories::BaseCategoryOf(hub->get_Choice()->get_Category()) == ItemCategory::kSkin;
  // An empty id means that no skin was saved, and the player keeps what he wears. The cape branch
  // does not look at the id: the painted cape is equipped on each return while it is the chosen
  // tag.
  if (skin && !savedId.empty()) {
    hub->get_Equipping()->EquipSkin(savedId);
  } else if (!skin && hub->get_Choice()->get_Current().tag == WearTags::CustomCapeTag) {
    hub->get_Equipping()->EquipForSelection(WearTags::CustomCapeTag);
  }
  // A skin saved as "s1" is selected as "s1"; a cape, or a skin that was not saved, passes no tag
  // and leaves the choice to the method below.
  SelectTagInCurrentCategory(skin && !savedId.empty() ? std::optional<std::string>(savedId) : std::nullopt);
}

// Back from the editor: the list shows what was painted, or else what was chosen before, and the figure and the
// category cells show it too.
void ArmouryPainting::SelectTagInCurrentCategory(std::optional<std::string> tag) {
  const int currentCategory = hub->get_Choice()->get_Category();
  if (!tag) {
    const std::string& chosenTag = hub->get_Choice()->get_Current().tag;
    if (ArmouryCategories::BaseCategoryOf(currentCategory) == ItemCategory::kSkin) {
      // With nothing chosen the default skin stands in, so the list gets a tag to select in any
      // case.
      tag = chosenTag.empty() ? std::string(SkinsStore::DefaultSkinId) : chosenTag;
    } else {
      tag = WearTags::CustomCapeTag;
    }
  }
  const HubSelection chosen{*tag, currentCategory};
  hub->SelectCategory(currentCategory, chosen, true);
  hub->get_Choice()->Choose(chosen);
  hub->get_Figure()->PlayWeaponClip();
  hub->get_Figure()->PlayPetClip();
  hub->RefreshCategoryCells();
}

bool ArmouryPainting::IsNewSkinSlotBought() {
  // BuyNewSkinSlot stores 1 under this key once the slot is paid for.
  return Storage::GetInt(ProgressKeys::get_SkinPainterUnlockedKey(), true) > 0;
}

void ArmouryPainting::BuyNewSkinSlot() {
  if (hub->get_Closing()->IsClosing()) {
    Log::Error("The new skin's slot is not sold while the armoury is closing");
    return;
  }
  const std::optional<ItemPrice> price =
      ItemPrices::TryGetItemPrice(ItemRegistry::kDefaultSkinTag, ItemCategory::kSkin, false, true, false);
  if (!price) return;
  const Ref<ArmouryPainting> painting = this;
  // The price is copied out of the optional because payment can finish after this method has
  // returned.
  hub->get_Purchases()->PayOverTheArmoury(*price, [hub = hub, painting, price = *price] {
    ItemGrants::GrantStarting.Raise();
    const std::string name = AnalyticsFacade::LookupName(ItemCategory::kSkin);
    AnalyticsEvents::LogItemAction(ItemRegistry::kDefaultSkinTag, name);
    AnalyticsFacade::LogDetailedEvent(ItemRegistry::kDefaultSkinTag, AnalyticsEvents::NormalizeCategoryText(name), 1,
                                      price.get_Amount(), price.get_Currency());
    // Stored before the hub is tested, so a slot that was paid for is kept even when the armoury
    // has gone. What follows only updates the screen.
    Storage::SetInt(ProgressKeys::get_SkinPainterUnlockedKey(), 1, true);
    if (!hub) return;
    hub->BuildItemGrid(HubSelection{ItemRegistry::kDefaultSkinTag, ItemCategory::kSkin});
    hub->get_Choice()->Choose(HubSelection{ItemRegistry::kDefaultSkinTag, ItemCategory::kSkin});
    if (!hub->applyToPlayer) {
      ItemGrants::RunAndroidPrompt(kSkinSlotPrompt);
      // OpenEditor reads the current choice and asks CanPaint, so it needs both the flag stored
      // and the choice made above.
      if (painting) painting->OpenEditor();
    }
  });
}

void ArmouryPainting::ConfirmDeleteSkin() {
  PopupWindow::ShowWithCallback(Localizer::Get(kDeleteSkinTerm), [hub = hub] {
    if (!hub) return;
    ClickSound::Play();
    const std::string tag = hub->get_Choice()->get_Current().tag;
    if (!tag.empty() && SkinsStore::IsCustomSkin(tag)) {
      // Read before the deletion, so the answer does not depend on what deleting does to the
      // stored selection.
      const bool wasCurrent = tag == SkinsStore::selectedSkinId;
      SkinsStore::DeleteCustomSkin(tag);
      if (wasCurrent) {
        hub->get_Equipping()->EquipSkin(SkinsStore::DefaultSkinId);
        hub->RefreshCategoryCells();
      }
    }
    // Runs even when nothing was deleted: the figure goes back from the skin on preview to the one
    // in use.
    hub->get_Figure()->ShowSkin(SkinsStore::selectedSkinId.empty() ? std::string(SkinsStore::DefaultSkinId)
                                                                   : SkinsStore::selectedSkinId);
    hub->ListCategory(HubSelection{SkinsStore::DefaultSkinId, ItemCategory::kSkin});
  });
}

}  // namespace quenzo
