// The way from the armoury into the skin editor, and back; the new skin's slot and the egg offer that the pages sell.
#include "engine/base/log.h"
#include "engine/scene/resources.h"
#include "game/core/definitions/global_definitions.h"
#include "game/items/registry/item_id_table.h"
#include "game/items/registry/item_registry.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/wear_tags.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/armoury_categories.h"
#include "game/menus/armoury/armoury_visibility.h"
#include "game/menus/armoury/currency_payment.h"
#include "game/menus/armoury/item_grants.h"
#include "game/menus/armoury/item_prices.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/popups/popup_window.h"
#include "game/menus/shop/currency_shop.h"
#include "game/progression/eggs/eggs_manager.h"
#include "game/progression/skins/editor/skin_editor.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/audio/click_sound.h"
#include "game/services/analytics/analytics_events.h"
#include "game/services/analytics/analytics_facade.h"
#include "game/storage/storage.h"

namespace quenzo {

// Any skin can be painted: a painted one is edited, and a stock one is the start of a new one. A cape only once the
// player owns the painted cape.
bool LobbyHub::CanPaint(const HubSelection& selection) {
  if (selection.tag.empty()) return false;
  if (selection.tag == ItemRegistry::kDefaultSkinTag) return IsNewSkinSlotBought();
  if (ArmouryCategories::BaseCategoryOf(selection.category) == ItemCategory::kSkin) return true;
  return selection.tag == WearTags::CustomCapeTag && IsOwned(selection);
}

void LobbyHub::OpenSkinEditorUnlessApplying() {
  if (!applyToPlayer) OpenSkinEditor();
}

void LobbyHub::OpenSkinEditor() {
  if (SkinEditor::EditorRoot || !CanPaint(currentSelection)) return;
  const bool skin = ArmouryCategories::BaseCategoryOf(currentCategory) == ItemCategory::kSkin;
  SkinEditor::Mode = skin ? SkinEditorMode::Skin : SkinEditorMode::Cape;
  SkinEditor::editId.reset();
  SkinEditor::startTexture = nullptr;
  if (skin && SkinsStore::IsCustomSkin(currentSelection.tag)) SkinEditor::editId = currentSelection.tag;
  // The new skin's slot starts from the blank figure.
  if (skin && !SkinEditor::editId && currentSelection.tag != ItemRegistry::kDefaultSkinTag) {
    // A stock skin is where a new skin starts.
    const auto found = SkinsStore::skinTextures.find(currentSelection.tag);
    SkinEditor::startTexture = found == SkinsStore::skinTextures.end() ? nullptr : found->second;
  }
  const Ref<GameObject> editor = Instantiate(Resources::Load<GameObject>(SkinEditor::kPrefabPath));
  if (!editor->GetComponent<SkinEditor>()) return;
  SkinEditor::Changed.Add(this, &LobbyHub::OnSkinEditorChanged);
  if (lobbyRoot) lobbyRoot->SetActive(false);
}

void LobbyHub::OnSkinEditorChanged(std::string savedId) {
  SkinEditor::Changed.Remove(this, &LobbyHub::OnSkinEditorChanged);
  if (lobbyRoot) lobbyRoot->SetActive(true);
  const bool skin = ArmouryCategories::BaseCategoryOf(currentCategory) == ItemCategory::kSkin;
  if (skin && !savedId.empty()) {
    EquipSkin(savedId);
  } else if (!skin && currentSelection.tag == WearTags::CustomCapeTag) {
    EquipForSelection(WearTags::CustomCapeTag);
  }
  SelectTagInCurrentCategory(skin && !savedId.empty() ? std::optional<std::string>(savedId) : std::nullopt);
}

// Back from the editor: the list shows what was painted, or else what was chosen before, and the figure and the
// category cells show it too.
void LobbyHub::SelectTagInCurrentCategory(std::optional<std::string> tag) {
  if (!tag) {
    if (ArmouryCategories::BaseCategoryOf(currentCategory) == ItemCategory::kSkin) {
      tag = currentSelection.tag.empty() ? std::string(SkinsStore::DefaultSkinId) : currentSelection.tag;
    } else {
      tag = WearTags::CustomCapeTag;
    }
  }
  const HubSelection chosen{*tag, currentCategory};
  SelectCategory(currentCategory, chosen, true);
  SelectItem(chosen);
  PlayWeaponPreviewAnimation();
  PlayBodyPreviewAnimation();
  ForEachEnumValue(false);
}

void LobbyHub::BuyEggOffer() {
  const std::optional<ItemPrice> price =
      ItemPrices::TryGetItemPrice(ItemIdTable::kShopEggId, ItemCategory::kEgg, false, true, false);
  if (!price) return;
  const Ref<LobbyHub> hub = this;
  CurrencyPayment::PayWithCurrency(
      previewDragArea, *price,
      [hub] {
        if (const Ref<EggsManager> eggs = EggsManager::get_Instance()) eggs->GrantStarterEggs();
        AnalyticsEvents::LogItemAction(ItemIdTable::kShopEggId, AnalyticsFacade::LookupName(ItemCategory::kEgg));
        if (hub) hub->ReopenEggsCategory();
      },
      nullptr,
      [hub] {
        if (!hub) return;
        hub->RestoreSelectionAfterShop();
        hub->PlayBodyPreviewAnimation();
      },
      // The shop lies under the armoury: the armoury steps aside for it, as for any other purchase, and comes back
      // at the eggs when it closes. Left in place, it hid the shop that its back key and close button waited for.
      [hub] {
        ClickSound::Play();
        if (!hub || !CurrencyShop::get_Instance()) return;
        hub->StepAsideForShop();
      },
      [hub] {
        if (!hub) return;
        hub->ShowCategoryObjectIfHidden();
        hub->SwitchSceneCameras(false);
        hub->OpenCategory(ItemCategory::kEgg, std::nullopt, false);
      });
}

bool LobbyHub::IsNewSkinSlotBought() {
  return Storage::GetInt(GlobalDefinitions::get_ProgressFlagKey(), true) > 0;
}

void LobbyHub::BuyCustomSkinSlot() {
  if (busy) {
    Log::Error("The new skin's slot is not sold while the armoury is closing");
    return;
  }
  const std::optional<ItemPrice> price =
      ItemPrices::TryGetItemPrice(ItemRegistry::kDefaultSkinTag, ItemCategory::kSkin, false, true, false);
  if (!price) return;
  const Ref<LobbyHub> hub = this;
  CurrencyPayment::PayWithCurrency(
      previewDragArea, *price,
      [hub, price = *price] {
        ItemGrants::GrantStarting.Raise();
        const std::string name = AnalyticsFacade::LookupName(ItemCategory::kSkin);
        AnalyticsEvents::LogItemAction(ItemRegistry::kDefaultSkinTag, name);
        AnalyticsFacade::LogDetailedEvent(ItemRegistry::kDefaultSkinTag, AnalyticsEvents::NormalizeCategoryText(name),
                                          1, price.get_Amount(), price.get_Currency());
        Storage::SetInt(GlobalDefinitions::get_ProgressFlagKey(), 1, true);
        if (!hub) return;
        hub->BuildItemGrid(HubSelection{ItemRegistry::kDefaultSkinTag, ItemCategory::kSkin});
        hub->SelectItem(HubSelection{ItemRegistry::kDefaultSkinTag, ItemCategory::kSkin});
        if (!hub->applyToPlayer) {
          ItemGrants::RunAndroidPrompt(kSkinSlotPrompt);
          hub->OpenSkinEditor();
        }
      },
      nullptr,
      [hub] {
        if (hub) hub->RestoreSelectionAfterShop();
      },
      [hub] {
        ClickSound::Play();
        if (!hub || !CurrencyShop::get_Instance()) return;
        hub->StepAsideForShop();
      },
      [hub] {
        if (!hub) return;
        hub->ShowCategoryObjectIfHidden();
        hub->SwitchSceneCameras(false);
      });
}

void LobbyHub::ConfirmDeleteSkin() {
  PopupWindow::ShowWithCallback(Localizer::Get(kDeleteSkinTerm), [hub = Ref<LobbyHub>(this)] {
    if (!hub) return;
    ClickSound::Play();
    const std::string tag = hub->currentSelection.tag;
    if (!tag.empty() && SkinsStore::IsCustomSkin(tag)) {
      const bool wasCurrent = tag == SkinsStore::selectedSkinId;
      SkinsStore::DeleteCustomSkin(tag);
      if (wasCurrent) {
        hub->EquipSkin(SkinsStore::DefaultSkinId);
        hub->ForEachEnumValue(false);
      }
    }
    hub->ShowPreviewSkinByName(SkinsStore::selectedSkinId.empty() ? std::string(SkinsStore::DefaultSkinId)
                                                                  : SkinsStore::selectedSkinId);
    hub->HandleSelection(HubSelection{SkinsStore::DefaultSkinId, ItemCategory::kSkin});
  });
}

}  // namespace quenzo
