// The editor's list of stock skins to start from, and the back key between it and the main screen.
#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "engine/ui/layout/ui_center_on_child.h"
#include "engine/ui/layout/ui_wrap_content.h"
#include "game/core/util/common_utils.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/skins/editor/skin_editor.h"
#include "game/progression/skins/editor/skin_painter.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {
namespace {

constexpr char kListBackContext[] = "Skin editor: list";
constexpr char kMainBackContext[] = "Skin editor";

// Each row holds, under its first child, the holder of its figure.
Ref<Transform> PreviewHolderOf(const Ref<Transform>& row) {
  // OpenSkinList hangs the figure in this holder, and OnInitializeItem dresses whatever hangs
  // there.
  return row->GetChild(0)->GetChild(0);
}

// Null for an id the store has no texture for; both callers then leave the figure as it is.
Ref<Texture2D> TextureOf(const std::string& id) {
  const auto found = SkinsStore::skinTextures.find(id);
  return found == SkinsStore::skinTextures.end() ? nullptr : found->second;
}

}  // namespace

void SkinEditor::RefreshSkinIds() {
  skinIds = SkinsStore::ListSelectableSkinIds();
  // The last valid index: three skins give 2, an empty list gives -1.
  wrapList->maxIndex = static_cast<int>(skinIds.size()) - 1;
}

void SkinEditor::OnInitializeItem(Ref<GameObject> item, int, int realIndex) {
  if (realIndex < 0 || realIndex >= static_cast<int>(skinIds.size())) return;
  // A row may come to show another skin, so it carries its present index; ChooseCentredSkin reads
  // it back to find the skin.
  item->GetOrAddComponent<SkinListItem>()->index = realIndex;
  const Ref<Texture2D> texture = TextureOf(skinIds[static_cast<size_t>(realIndex)]);
  if (texture) SkinsStore::ApplySkinToHierarchy(PreviewHolderOf(item->transform())->gameObject(), texture);
}

void SkinEditor::OpenSkinList() {
  DisableMainControls();
  // The figures are made on the first opening and kept; later openings only show the panel again.
  if (!listPopulated) {
    listPopulated = true;
    const Ref<GameObject> prefab = Resources::Load<GameObject>(kPreviewPrefabPath);
    const Ref<Transform> rows = wrapList->transform();
    for (int i = 0; i < rows->childCount(); ++i) {
      const Ref<Transform> row = rows->GetChild(i);
      const Ref<GameObject> model = Instantiate(prefab, Vector3::zero, Quaternion::identity);
      // The list shows skins only: no companion stands beside its figures.
      if (const Ref<CharacterPreview> figure = model->GetComponent<CharacterPreview>()) {
        figure->followSavedPet = false;
        figure->ClearPet();
        figure->ShowAltObjects();
      }
      model->transform()->SetParent(PreviewHolderOf(row), false);
      CommonUtils::DisableLightProbesInHierarchy(model->transform());
      model->SetLayerRecursively(row->gameObject()->layer());
    }
  }
  skinListPanel->SetActive(true);
  wrapList->SortBasedOnScrollMovement();
  // The screen holds one back registration at a time. The main one goes before the list's is put
  // in, so that the back key closes the list and doesn't reach OnBack.
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &SkinEditor::CloseSkinList, kListBackContext);
}

void SkinEditor::CloseSkinList() {
  EnableMainControls();
  skinListPanel->SetActive(false);
  RegisterMainBackHandler();
}

void SkinEditor::RegisterMainBackHandler() {
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(
      [self = Ref<SkinEditor>(this)] {
        // Checked at each press, as the screen may be gone by then.
        if (self) self->OnBack();
      },
      kMainBackContext);
}

// Only the picture changes: a later save stores it under the skin being edited, or as a new one.
void SkinEditor::ChooseCentredSkin() {
  const Ref<GameObject> centred = centring->centeredObject();
  // With no row centred the list stays open; a row whose skin has no texture closes it and changes
  // nothing.
  if (!centred) return;
  if (const Ref<SkinListItem> item = centred->GetComponent<SkinListItem>()) {
    const Ref<Texture2D> texture = TextureOf(skinIds.at(static_cast<size_t>(item->index)));
    if (texture) {
      // A copy, so that edits stay out of the store's own texture. The regions are rebuilt before
      // the faces are cut, because the cutting walks the regions.
      BaseTexture = SkinPainter::CopyTexture(texture);
      SkinsStore::ApplySkinToHierarchy(modelHolder, BaseTexture);
      RebuildRegions();
      BuildFaceTextures();
    }
  }
  CloseSkinList();
}

}  // namespace quenzo
