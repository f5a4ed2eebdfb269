// The way from the armoury into the skin editor, and back.
#include "engine/scene/resources.h"
#include "game/items/wear/item_category.h"
#include "game/items/wear/wear_tags.h"
#include "game/localization/localizer.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/menus/popups/popup_window.h"
#include "game/progression/skins/editor/skin_editor.h"
#include "game/progression/skins/skins_store.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

// Any skin can be painted: a painted one is edited, and a stock one is the start of a new one. A cape only once the
// player owns the painted cape.
bool LobbyHub::CanPaint(const HubSelection& selection) {
  if (selection.tag.empty()) return false;
  if (BaseCategoryOf(selection.category) == ItemCategory::kSkin) return true;
  return selection.tag == WearTags::CustomCapeTag && IsOwned(selection);
}

void LobbyHub::OpenSkinEditorUnlessApplying() {
  if (!applyToPlayer) OpenSkinEditor();
}

void LobbyHub::OpenSkinEditor() {
  if (SkinEditor::EditorRoot || !CanPaint(currentSelection)) return;
  const bool skin = BaseCategoryOf(currentCategory) == ItemCategory::kSkin;
  SkinEditor::Mode = skin ? SkinEditorMode::Skin : SkinEditorMode::Cape;
  SkinEditor::editId.reset();
  if (skin && SkinsStore::IsCustomSkin(currentSelection.tag)) SkinEditor::editId = currentSelection.tag;
  if (skin && !SkinEditor::editId) {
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
  const bool skin = BaseCategoryOf(currentCategory) == ItemCategory::kSkin;
  if (skin && !savedId.empty()) {
    EquipSkin(savedId);
  } else if (!skin && currentSelection.tag == WearTags::CustomCapeTag) {
    EquipForSelection(WearTags::CustomCapeTag);
  }
  const HubSelection chosen =
      skin ? HubSelection{savedId.empty() ? SkinsStore::selectedSkinId : savedId, currentCategory} : currentSelection;
  SelectCategory(currentCategory, chosen, true);
  SelectItem(chosen);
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
