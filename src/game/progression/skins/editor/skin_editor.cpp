// The editor screen: its set-up, the way back through its panels, the dialogs, saving and closing.
#include "game/progression/skins/editor/skin_editor.h"

#include <algorithm>

#include "engine/base/date_time.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_filter.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/json_utility.h"
#include "engine/scene/resources.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_input.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/layout/ui_center_on_child.h"
#include "engine/ui/layout/ui_wrap_content.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/core/platform/platform_info.h"
#include "game/core/util/common_utils.h"
#include "game/localization/localizer.h"
#include "game/progression/appearance/character_preview.h"
#include "game/progression/levels/player_experience.h"
#include "game/progression/skins/editor/skin_faces.h"
#include "game/progression/skins/editor/skin_list_item.h"
#include "game/progression/skins/editor/skin_painter.h"
#include "game/progression/skins/skins_memento.h"
#include "game/progression/skins/skins_store.h"
#include "game/progression/skins/skins_sync.h"
#include "game/services/analytics/analytics_facade.h"

namespace quenzo {
namespace {

constexpr float kPreviewYaw = 158.15f;
constexpr char kNewSkinEvent[] = "Custom skin created";

const char* TitleTerm(SkinEditorMode mode) {
  switch (mode) {
    case SkinEditorMode::Cape:
      return "skinEditor.title.cape";
    case SkinEditorMode::Logo:
      return "skinEditor.title.logo";
    case SkinEditorMode::Skin:
      break;
  }
  return "skinEditor.title.skin";
}

// Picking a part of the figure needs a collider on each body part, the size of its own mesh.
void AddPartColliders(const Ref<Transform>& root) {
  // A part that is missing, or has no mesh, is passed over and gets no collider from this loop.
  for (const char* part : {SkinEditor::kHead, SkinEditor::kBody, SkinEditor::kRightArm, SkinEditor::kLeftArm,
                           SkinEditor::kRightLeg, SkinEditor::kLeftLeg}) {
    const Ref<Transform> found = root->FindDescendant(part);
    if (!found) continue;
    const Ref<MeshFilter> filter = found->gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) continue;
    // A mesh's bounds are in its own local space, as are a box collider's centre and size, so they
    // carry over unscaled.
    const Bounds bounds = filter->sharedMesh->bounds();
    const Ref<BoxCollider> collider = found->gameObject()->GetOrAddComponent<BoxCollider>();
    collider->set_center(bounds.center);
    collider->set_size(bounds.size());
  }
}

}  // namespace

QUENZO_REGISTER(SkinEditor);
void SkinEditor::Describe(Schema<SkinEditor>& schema) {
  schema.Required("faceViews", &SkinEditor::faceViews)
      .Required("backButton", &SkinEditor::backButton)
      .Required("saveButton", &SkinEditor::saveButton)
      .Required("skinListButton", &SkinEditor::skinListButton)
      .Required("deleteButton", &SkinEditor::deleteButton)
      .Required("toolToggles", &SkinEditor::toolToggles)
      .Required("currentColourButtons", &SkinEditor::currentColourButtons)
      .Required("currentColourWidgets", &SkinEditor::currentColourWidgets)
      .Required("recentColourButtons", &SkinEditor::recentColourButtons)
      .Required("recentColourWidgets", &SkinEditor::recentColourWidgets)
      .Required("modelHolder", &SkinEditor::modelHolder)
      .Required("modelControls", &SkinEditor::modelControls)
      .Required("modelPanel", &SkinEditor::modelPanel)
      .Required("partPanel", &SkinEditor::partPanel)
      .Required("painterPanel", &SkinEditor::painterPanel)
      .Required("colourPickerPanel", &SkinEditor::colourPickerPanel)
      .Required("oldColourSwatch", &SkinEditor::oldColourSwatch)
      .Required("newColourSwatch", &SkinEditor::newColourSwatch)
      .Required("applyPartDialog", &SkinEditor::applyPartDialog)
      .Required("saveDialog", &SkinEditor::saveDialog)
      .Required("exitDialog", &SkinEditor::exitDialog)
      .Required("textureDialog", &SkinEditor::textureDialog)
      .Required("deleteDialog", &SkinEditor::deleteDialog)
      .Required("skinListPanel", &SkinEditor::skinListPanel)
      .Required("painterCanvas", &SkinEditor::painterCanvas)
      .Required("nameInput", &SkinEditor::nameInput)
      .Required("confirmSaveButton", &SkinEditor::confirmSaveButton)
      .Required("currentPartLabel", &SkinEditor::currentPartLabel)
      .Required("titleLabel", &SkinEditor::titleLabel)
      .Required("wrapList", &SkinEditor::wrapList)
      .Required("centring", &SkinEditor::centring)
      .Method("OpenFacePainter", &SkinEditor::OpenFacePainter)
      .Method("ApplyPartEdits", &SkinEditor::ApplyPartEdits)
      .Method("DiscardPartEdits", &SkinEditor::DiscardPartEdits)
      .Method("SelectTool", &SkinEditor::SelectTool)
      .Method("UseRecentColour", &SkinEditor::UseRecentColour)
      .Method("OpenColourPicker", &SkinEditor::OpenColourPicker)
      .Method("ConfirmPickedColour", &SkinEditor::ConfirmPickedColour)
      .Method("PickSwatch", &SkinEditor::PickSwatch)
      .Method("OnBack", &SkinEditor::OnBackButton)
      .Method("OpenSaveDialog", &SkinEditor::OpenSaveDialog)
      .Method("SaveSkin", &SkinEditor::SaveSkin)
      .Method("ShowNameState", &SkinEditor::ShowNameState)
      .Method("CancelSave", &SkinEditor::CancelSave)
      .Method("SaveFromExitDialog", &SkinEditor::SaveFromExitDialog)
      .Method("LeaveWithoutSaving", &SkinEditor::LeaveWithoutSaving)
      .Method("SaveTexture", &SkinEditor::SaveTexture)
      .Method("DiscardTexture", &SkinEditor::DiscardTexture)
      .Method("AskToDelete", &SkinEditor::AskToDelete)
      .Method("DeleteSkin", &SkinEditor::DeleteSkin)
      .Method("CancelDelete", &SkinEditor::CancelDelete)
      .Method("OpenSkinList", &SkinEditor::OpenSkinList)
      .Method("CloseSkinList", &SkinEditor::CloseSkinList)
      .Method("ChooseCentredSkin", &SkinEditor::ChooseCentredSkin);
}

// The painter component sits on the same object as the canvas it paints.
Ref<SkinPainter> SkinEditor::get_Painter() const {
  return painterCanvas->gameObject()->GetComponent<SkinPainter>();
}

// Tests the panels in a fixed order and returns the first active one, or null when all four are
// hidden.
Ref<GameObject> SkinEditor::get_ActivePanel() const {
  for (const Ref<GameObject>& panel : {partPanel, painterPanel, colourPickerPanel, modelPanel}) {
    if (panel->activeSelf()) return panel;
  }
  return nullptr;
}

// The figure has to exist before Start runs, since Start dresses whatever stands under
// modelHolder.
void SkinEditor::Awake() {
  skinIds = SkinsStore::ListSelectableSkinIds();
  CreatePreview();
}

void SkinEditor::CreatePreview() {
  const Ref<GameObject> prefab = Resources::Load<GameObject>(kPreviewPrefabPath);
  const Ref<GameObject> model = Instantiate(prefab, Vector3::zero, Quaternion::Euler(0, kPreviewYaw, 0));
  preview = model->GetComponent<CharacterPreview>();
  // The figure is painted alone: no pet stands beside it to catch the taps.
  preview->followSavedPet = false;
  preview->ClearPet();
  // Passing false keeps the local values, so the yaw given above becomes the figure's rotation
  // relative to the holder.
  model->transform()->SetParent(modelHolder->transform(), false);
  preview->PlayIdle(true, true, true);
  CommonUtils::DisableLightProbesInHierarchy(model->transform());
  AddPartColliders(model->transform());
  model->SetLayerRecursively(modelHolder->layer());
}

// Sets the editor up in a fixed order: colour and title, then the mode's texture and panels, then
// the figure and its face textures, and last the lists and the back key.
void SkinEditor::Start() {
  currentTool = PaintTool::Pencil;
  skinModified = false;
  partModified = false;
  EditorRoot = this;
  PlayerExperience::SetLevelBarVisibleIfPresent(false);

  currentColour = LoadStoredColour();
  TintCurrentColourButtons(currentColour);
  titleLabel->set_term(TitleTerm(Mode));
  // Has to come before the figure is dressed below, because it fills BaseTexture for the chosen
  // mode.
  SetUpMode();

  textureDialog->SetActive(false);
  SkinsStore::ApplySkinToHierarchy(modelHolder, BaseTexture);
  SkinFaces::RebuildRegions();
  SkinFaces::BuildFaceTextures();
  colourPickerPanel->SetActive(false);
  applyPartDialog->SetActive(false);
  saveDialog->SetActive(false);
  exitDialog->SetActive(false);
  deleteDialog->SetActive(false);
  skinListPanel->SetActive(false);

  InsertRecentColour(currentColour);
  // InsertRecentColour redraws the buttons only when it adds a colour; this call covers a colour
  // that was already in the list.
  RefreshRecentButtons();
  RefreshSkinIds();
  wrapList->onInitializeItem = [self = Ref<SkinEditor>(this)](Ref<GameObject> item, int wrapIndex, int realIndex) {
    if (self) self->OnInitializeItem(std::move(item), wrapIndex, realIndex);
  };
  ShowToolToggle(currentTool);
  // The back key belongs to the editor while it is open, or it would reach the screen under it.
  RegisterMainBackHandler();
}

// Chooses the texture to work on and the first panel. A skin starts at the figure, with its parts
// one level down; a cape or logo is one flat picture and starts in the painter.
void SkinEditor::SetUpMode() {
  if (Mode == SkinEditorMode::Skin) {
    // An id with no texture in the store is treated like no id at all: the search ends at end(),
    // and the other branch drops the id and begins a new skin.
    const auto edited = editId ? SkinsStore::skinTextures.find(*editId) : SkinsStore::skinTextures.end();
    if (edited != SkinsStore::skinTextures.end()) {
      // Work is done on a copy, so leaving without saving keeps the stored texture as it was.
      BaseTexture = SkinPainter::CopyTexture(edited->second);
      const auto name = SkinsStore::skinNames.find(*editId);
      if (name != SkinsStore::skinNames.end()) nameInput->set_value(name->second);
    } else {
      editId.reset();
      const Ref<Texture2D> start = startTexture ? startTexture : Resources::Load<Texture2D>(kBlankSkinPath);
      BaseTexture = SkinPainter::CopyTexture(start);
      // The start texture serves one opening; the next new skin begins from the blank one unless
      // it is set again.
      startTexture = nullptr;
      nameInput->set_value("");
    }
    Log::Info("The skin editor opens {}", editId ? "skin " + *editId : std::string("a new skin"));
    partPanel->SetActive(false);
    modelPanel->SetActive(true);
    painterPanel->SetActive(false);
    // These must be listed before EnableMainControls, which walks this list to show them.
    mainControls = {modelHolder, modelControls};
    EnableMainControls();
    return;
  }
  const bool cape = Mode == SkinEditorMode::Cape;
  Ref<Texture2D> source = cape ? SkinsStore::customCapeTexture : SkinsStore::logoTexture;
  if (!source) source = Resources::Load<Texture2D>(cape ? kDefaultCapePath : kDefaultLogoPath);
  BaseTexture = SkinPainter::CopyTexture(source);
  partPanel->SetActive(false);
  modelPanel->SetActive(false);
  painterPanel->SetActive(true);
  get_Painter()->SetCanvasTexture(BaseTexture);
}

void SkinEditor::EnableMainControls() {
  for (const Ref<GameObject>& control : mainControls) {
    if (control) control->SetActive(true);
  }
  backButton->set_isEnabled(true);
  saveButton->set_isEnabled(true);
  skinListButton->set_isEnabled(true);
  // Deleting makes sense only for a skin that already has an id in the store.
  deleteButton->gameObject()->SetActive(Mode == SkinEditorMode::Skin && editId.has_value());
}

void SkinEditor::DisableMainControls() {
  for (const Ref<GameObject>& control : mainControls) {
    if (control) control->SetActive(false);
  }
  backButton->set_isEnabled(false);
  saveButton->set_isEnabled(false);
  skinListButton->set_isEnabled(false);
}

// Goes one step back from the panel that is showing. If that step would lose edits, a dialog opens
// instead; its answers clear the modified flag and call this again, and the second call takes the
// step. The arguments matter only when the step ends in Close.
void SkinEditor::OnBack(std::optional<TextureEditedEventArgs> args) {
  const bool painted = Mode != SkinEditorMode::Skin;
  if (partPanel->activeSelf()) {
    if (partModified) {
      applyPartDialog->SetActive(true);
      backButton->set_isEnabled(false);
      SetFaceViewsEnabled(false);
    } else {
      partPanel->SetActive(false);
      modelPanel->SetActive(true);
      backButton->set_isEnabled(true);
      SetFaceViewsEnabled(true);
    }
  } else if (painterPanel->activeSelf()) {
    if (!painted) {
      painterPanel->SetActive(false);
      partPanel->SetActive(true);
      // The painted canvas goes back to the face's view as a copy. It does not reach the skin
      // until ApplyPartEdits collects the views.
      if (paintedFaceView) FaceWidget(paintedFaceView)->set_mainTexture(PaintedCanvasCopy());
    } else if (partModified) {
      textureDialog->SetActive(true);
    } else {
      Close(args);
    }
  } else if (colourPickerPanel->activeSelf()) {
    painterPanel->SetActive(true);
    colourPickerPanel->SetActive(false);
  } else if (modelPanel->activeSelf()) {
    // The exit dialog takes over from the main controls, which stay off until one of its answers
    // turns them on again.
    if (skinModified) {
      exitDialog->SetActive(true);
      DisableMainControls();
    } else {
      Close(args);
    }
  }
}

// Tells the listeners the outcome, then destroys the editor. They receive the marker for a saved
// logo, and otherwise savedSkinId, which SaveSkin fills and DeleteSkin empties.
void SkinEditor::Close(std::optional<TextureEditedEventArgs> args) {
  if (!Changed.IsEmpty()) {
    const bool logoSaved = args && args->saved && Mode == SkinEditorMode::Logo;
    Changed.Raise(logoSaved ? std::string(kLogoSavedMarker) : savedSkinId);
    editId.reset();
  }
  Destroy(gameObject());
  if (Mode != SkinEditorMode::Logo) PlayerExperience::SetLevelBarVisibleIfPresent(true);
}

void SkinEditor::OpenSaveDialog() {
  // Remembers that the dialog was opened directly, so CancelSave returns to the editor and not to
  // the exit dialog.
  saveFromExit = false;
  saveDialog->SetActive(true);
  ShowNameState();
  DisableMainControls();
}

// Swaps the exit dialog for the save dialog. The main controls were already disabled by OnBack
// when the exit dialog opened.
void SkinEditor::SaveFromExitDialog() {
  exitDialog->SetActive(false);
  saveDialog->SetActive(true);
  ShowNameState();
  saveFromExit = true;
}

bool SkinEditor::HasName() const {
  // A name of nothing but spaces trims to empty and so counts as no name.
  return !Text::Trim(nameInput->value()).empty();
}

// A skin is saved under a name: the save dialog's button is greyed until the name has a letter, as the dialog asks.
void SkinEditor::ShowNameState() {
  confirmSaveButton->set_isEnabled(HasName());
}

void SkinEditor::CancelSave() {
  // Cancelling returns to where the save dialog came from: the exit dialog, with the main controls
  // still off, or the editor itself.
  if (saveFromExit) {
    saveDialog->SetActive(false);
    exitDialog->SetActive(true);
  } else {
    EnableMainControls();
    saveDialog->SetActive(false);
  }
}

void SkinEditor::LeaveWithoutSaving() {
  // With the flag cleared, OnBack closes the editor from the figure's panel; left set, it would
  // open the exit dialog again.
  skinModified = false;
  EnableMainControls();
  exitDialog->SetActive(false);
  OnBack();
}

// Stores the skin, selects it and leaves through OnBack. The id, the cleared flag and the hidden
// dialog must all be in place before that call, since it can end in Close.
void SkinEditor::SaveSkin() {
  if (!HasName()) return;
  EnableMainControls();
  // Kept aside because Close, reached through OnBack below, can reset editId before the comparison
  // at the end.
  const std::optional<std::string> previousId = editId;
  const std::string id = SkinsStore::SaveCustomSkin(nameInput->value(), SkinPainter::CopyTexture(BaseTexture), editId);
  // Close hands this to the listeners, so it is set before OnBack.
  savedSkinId = id;
  SkinsStore::SelectSkin(id);
  skinModified = false;
  saveDialog->SetActive(false);
  OnBack();
  // Saving over skin X returns X and logs nothing. A new skin had no id before, and an empty
  // optional differs from any string, so the event is logged.
  if (previousId != id) AnalyticsFacade::LogValueEvent(kNewSkinEvent, {});
}

// Saves the flat picture of a cape or logo. The logo is placed in the store's field, while the
// cape is also written to the preferences as JSON and handed on to the sync.
void SkinEditor::SaveTexture() {
  const Ref<Texture2D> painted = PaintedCanvasCopy();
  if (Mode == SkinEditorMode::Logo) {
    Log::Info("The logo was painted");
    SkinsStore::logoTexture = painted;
  } else {
    SkinsStore::customCapeTexture = painted;
    // The record pairs the current UTC time in ticks with the picture as a Base64 PNG, since
    // preferences hold text and not textures.
    const CapeMemento cape{DateTime::UtcNow().Ticks(), SkinsStore::TextureToBase64Png(painted)};
    PlayerPrefs::SetString(SkinsStore::keyCape, JsonUtility::ToJson(cape));
    if (PlatformInfo::get_Platform() == PlatformInfo::kIos) {
      SkinsSync::get_Instance().Sync();
    } else {
      SkinsSync::get_Instance().PushAfterLocalChange();
    }
  }
  // Must be cleared before OnBack, which would otherwise show the texture dialog again instead of
  // closing.
  partModified = false;
  textureDialog->SetActive(false);
  if (Mode == SkinEditorMode::Logo) {
    // The saved flag is what makes Close send the logo marker in place of a skin id.
    OnBack(TextureEditedEventArgs{true});
  } else {
    OnBack();
  }
}

void SkinEditor::DiscardTexture() {
  // Dropping the flag is enough to discard: the painted canvas is not copied anywhere, and OnBack
  // then closes the editor.
  partModified = false;
  textureDialog->SetActive(false);
  OnBack();
}

// Deleting is offered for a painted skin that has been saved before.
void SkinEditor::AskToDelete() {
  if (!editId) return;
  deleteDialog->SetActive(true);
  DisableMainControls();
}

void SkinEditor::CancelDelete() {
  deleteDialog->SetActive(false);
  EnableMainControls();
}

void SkinEditor::DeleteSkin() {
  deleteDialog->SetActive(false);
  if (!editId) return;
  SkinsStore::DeleteCustomSkin(*editId);
  // Emptied so that Close does not report the id of a skin that has just been deleted.
  savedSkinId.clear();
  editId.reset();
  skinModified = false;
  EnableMainControls();
  // Closes directly and not through OnBack, as there is nothing left to ask about.
  Close({});
}

void SkinEditor::OnDisable() {
  backHandle.Dispose();
}

void SkinEditor::OnDestroy() {
  backHandle.Dispose();
  // Cleared only while it still points here, so an editor that has started since keeps its place.
  if (EditorRoot == this) EditorRoot = nullptr;
}

Ref<Texture2D> SkinEditor::PaintedCanvasCopy() const {
  return SkinPainter::CopyTextureChecked(painterCanvas->mainTexture());
}

void SkinEditor::TintCurrentColourButtons(Color colour) {
  // All three button states get the same colour, so the button shows the true colour while hovered
  // or pressed too.
  for (const Ref<UIButton>& button : currentColourButtons) {
    button->set_defaultColor(colour);
    button->hover = colour;
    button->pressed = colour;
  }
  for (const Ref<UIWidget>& widget : currentColourWidgets) {
    widget->set_color(colour);
  }
}

// Keeps red, green and blue for the next session. Alpha is not stored; LoadStoredColour puts it
// back as 1.
void SkinEditor::StoreCurrentColour(Color colour) {
  currentColour = colour;
  PlayerPrefs::SetFloat(kColourRedKey, colour.r);
  PlayerPrefs::SetFloat(kColourGreenKey, colour.g);
  PlayerPrefs::SetFloat(kColourBlueKey, colour.b);
}

// Makes the colour current and puts it first among the recent ones. Returns whether the list
// changed; a colour already there keeps its place and gives false.
bool SkinEditor::PushRecentColour(Color colour) {
  StoreCurrentColour(colour);
  if (std::ranges::find(recentColours, colour) != recentColours.end()) return false;
  // Makes room at the front by dropping the last entry: with A, B, C listed, pushing D gives D, A,
  // B.
  std::shift_right(recentColours.begin(), recentColours.end(), 1);
  recentColours[0] = colour;
  return true;
}

Color SkinEditor::LoadStoredColour() {
  // With nothing stored yet, the defaults give an opaque pure green.
  return {PlayerPrefs::GetFloat(kColourRedKey, 0), PlayerPrefs::GetFloat(kColourGreenKey, 1),
          PlayerPrefs::GetFloat(kColourBlueKey, 0), 1};
}

}  // namespace quenzo

namespace quenzo {
namespace {

constexpr char kListBackContext[] = "Skin editor: list";
constexpr char kMainBackContext[] = "Skin editor";

// Each row holds, under its first child, the holder of its figure.
Ref<Transform> PreviewHolderOf(const Ref<Transform>& row) {
  return row->GetChild(0)->GetChild(0);
}

// Null stands for an id without a texture, and the callers test for it.
Ref<Texture2D> TextureOf(const std::string& id) {
  const auto found = SkinsStore::skinTextures.find(id);
  return found == SkinsStore::skinTextures.end() ? nullptr : found->second;
}

}  // namespace

void SkinEditor::RefreshSkinIds() {
  skinIds = SkinsStore::ListSelectableSkinIds();
  // The last valid index: 8 skins give 7, and an empty list gives -1.
  wrapList->maxIndex = static_cast<int>(skinIds.size()) - 1;
}

// Called by the list for a row that is to show entry realIndex; the row's own wrap index is not
// needed. An index outside the skins leaves the row alone.
void SkinEditor::OnInitializeItem(Ref<GameObject> item, int, int realIndex) {
  if (realIndex < 0 || realIndex >= static_cast<int>(skinIds.size())) return;
  // ChooseCentredSkin reads this index back to learn which skin the row shows.
  item->GetOrAddComponent<SkinListItem>()->index = realIndex;
  const Ref<Texture2D> texture = TextureOf(skinIds[static_cast<size_t>(realIndex)]);
  if (texture) SkinsStore::ApplySkinToHierarchy(PreviewHolderOf(item->transform())->gameObject(), texture);
}

void SkinEditor::OpenSkinList() {
  DisableMainControls();
  // The figures are created on the first opening and stay in their rows; later openings reuse
  // them.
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
  // The list takes over the back key. Disposing of the old handle first keeps the editor to one
  // registration, so the key closes the list and does not also step back in the editor.
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(this, &SkinEditor::CloseSkinList, kListBackContext);
}

void SkinEditor::CloseSkinList() {
  EnableMainControls();
  skinListPanel->SetActive(false);
  // Hands the back key back to OnBack, undoing the swap made by OpenSkinList.
  RegisterMainBackHandler();
}

void SkinEditor::RegisterMainBackHandler() {
  backHandle.Dispose();
  backHandle = BackButtonStack::get_Instance()->Register(
      [self = Ref<SkinEditor>(this)] {
        if (self) self->OnBack();
      },
      kMainBackContext);
}

// Only the picture changes: a later save stores it under the skin being edited, or as a new one.
void SkinEditor::ChooseCentredSkin() {
  const Ref<GameObject> centred = centring->centeredObject();
  // With no row centred there is nothing to choose, and the list stays open.
  if (!centred) return;
  if (const Ref<SkinListItem> item = centred->GetComponent<SkinListItem>()) {
    const Ref<Texture2D> texture = TextureOf(skinIds.at(static_cast<size_t>(item->index)));
    if (texture) {
      // A copy again, so that painting on it leaves the chosen skin's stored texture alone.
      BaseTexture = SkinPainter::CopyTexture(texture);
      SkinsStore::ApplySkinToHierarchy(modelHolder, BaseTexture);
      // The regions and face textures follow a change of BaseTexture, in the same order as in
      // Start.
      SkinFaces::RebuildRegions();
      SkinFaces::BuildFaceTextures();
    }
  }
  CloseSkinList();
}

}  // namespace quenzo

namespace quenzo {
namespace {

// The tool buttons' object names, in PaintTool order.
constexpr std::array<const char*, 5> kToolNames{"Pencil", "Brush", "Eraser", "Fill", "Picker"};

}  // namespace

// A face view is the frame and button; the picture that gets painted is its first child.
Ref<UITexture> SkinEditor::FaceWidget(const Ref<GameObject>& view) const {
  return view->transform()->GetChild(0)->gameObject()->GetComponent<UITexture>();
}

// Relies on faceViews being in the same order as kFaces, because the position of the name in one
// is the index into the other.
Ref<GameObject> SkinEditor::FaceViewOf(const std::string& face) const {
  const auto found = std::ranges::find(kFaces, face);
  return faceViews.at(static_cast<size_t>(found - kFaces.begin()));
}

void SkinEditor::SetFaceViewsEnabled(bool enabled) {
  for (const Ref<GameObject>& view : faceViews) {
    if (const Ref<UIButton> button = view->GetComponent<UIButton>()) button->set_isEnabled(enabled);
  }
}

// Lays out the faces of one body part as an unfolded box and switches to them from the figure. An
// unknown part leaves the panels and flags as they were.
void SkinEditor::ShowPart(const std::string& part) {
  const auto faces = SkinFaces::faceTextures.find(part);
  if (faces == SkinFaces::faceTextures.end()) {
    Log::Info("The skin editor has no part {}", part);
    return;
  }
  partModified = false;
  currentPart = part;
  currentPartLabel->set_term("skinEditor.part." + part);
  // All views are hidden first, and the loop below shows those the part has a texture for.
  for (const Ref<GameObject>& view : faceViews) {
    view->SetActive(false);
  }
  const SkinFaces::FaceTextures& textures = faces->second;
  const float frontWidth = static_cast<float>(textures.at("front")->width());
  const float frontHeight = static_cast<float>(textures.at("front")->height());
  const float leftWidth = static_cast<float>(textures.at("left")->width());
  for (const auto& [face, texture] : textures) {
    const float w = static_cast<float>(texture->width());
    const float h = static_cast<float>(texture->height());
    const Ref<GameObject> view = FaceViewOf(face);
    view->SetActive(true);
    const int width = static_cast<int>(kFaceTexelUnits * w);
    const int height = static_cast<int>(kFaceTexelUnits * h);
    if (const Ref<UIWidget> frame = view->GetComponent<UIWidget>()) {
      frame->set_width(width);
      frame->set_height(height);
    }
    // The picture leaves a seam of its frame's ink around it, so that sides of one colour are told apart.
    const Ref<UITexture> picture = FaceWidget(view);
    picture->set_width(width - 2 * kFaceSeamUnits);
    picture->set_height(height - 2 * kFaceSeamUnits);
    Vector2 position;
    // Right, front, left and back form a row, with top and bottom above and below the front. For a
    // part with 8 by 8 faces, the row's x positions are -264, -88, 88 and 264, equal steps of 176,
    // and top and bottom sit at x -88, y 176 and -176.
    if (face == "top") position = {-11 * w, 11 * (h + frontHeight)};
    if (face == "bottom") position = {-11 * w, -11 * (h + frontHeight)};
    if (face == "right") position = {-22 * (w / 2 + frontWidth), 0};
    if (face == "front") position = {-11 * w, 0};
    if (face == "left") position = {11 * w, 0};
    if (face == "back") position = {22 * (w / 2 + leftWidth), 0};
    view->transform()->set_localPosition({position.x, position.y, 0});
    // The view gets a copy, so edits stay out of faceTextures until they are applied.
    picture->set_mainTexture(SkinPainter::CopyTexture(texture));
  }
  partPanel->SetActive(true);
  modelPanel->SetActive(false);
}

void SkinEditor::OpenFacePainter() {
  // The current button is the one being clicked, and it tells which face to paint; outside a click
  // there is none.
  if (!UIButton::current) return;
  // OnBack needs this view to put the painted picture back where it came from.
  paintedFaceView = UIButton::current->gameObject();
  painterPanel->SetActive(true);
  partPanel->SetActive(false);
  get_Painter()->SetCanvasTexture(FaceWidget(paintedFaceView)->mainTexture().As<Texture2D>());
}

// Reads the pictures of the part back from its views, painted or not, and replaces the whole set
// at once. The part must be a key of faceTextures, or at() throws.
void SkinEditor::CollectPartEdits(const std::string& part) {
  SkinFaces::FaceTextures faces;
  for (const auto& [face, texture] : SkinFaces::faceTextures.at(part)) {
    faces[face] = SkinPainter::CopyTextureChecked(FaceWidget(FaceViewOf(face))->mainTexture());
  }
  SkinFaces::ReplacePartFaces(part, faces);
}

// Moves the edits from the views into the skin: collect the faces, compose the full texture, dress
// the figure, then rebuild the face textures. The edits now count as changes to the skin, so
// leaving the editor asks about saving.
void SkinEditor::ApplyPartEdits() {
  partModified = false;
  skinModified = true;
  applyPartDialog->SetActive(false);
  CollectPartEdits(currentPart);
  BaseTexture = SkinFaces::ComposeSkin(SkinFaces::faceTextures);
  SkinsStore::ApplySkinToHierarchy(modelHolder, BaseTexture);
  SkinFaces::BuildFaceTextures();
  // With partModified cleared, this steps from the part back to the figure.
  OnBack();
}

void SkinEditor::DiscardPartEdits() {
  // The edited views need no reset, because ShowPart gives them fresh copies when a part is opened
  // again.
  partModified = false;
  applyPartDialog->SetActive(false);
  OnBack();
}

void SkinEditor::SelectTool() {
  // A toggle that is being switched off can report too; acting on one that is on keeps the newly
  // chosen tool.
  if (!UIToggle::current || !UIToggle::current->value()) return;
  SelectToolNamed(UIToggle::current->gameObject()->name());
}

// Matches the button's object name against kToolNames, so those names must agree. An unknown name
// leaves the tool as it was.
void SkinEditor::SelectToolNamed(const std::string& name) {
  Log::Info("Tool {}", name);
  if (name == kToolNames[static_cast<int>(PaintTool::Fill)]) currentTool = PaintTool::Fill;
  if (name == kToolNames[static_cast<int>(PaintTool::Brush)]) currentTool = PaintTool::Brush;
  if (name == kToolNames[static_cast<int>(PaintTool::Pencil)]) currentTool = PaintTool::Pencil;
  if (name == kToolNames[static_cast<int>(PaintTool::Eraser)]) currentTool = PaintTool::Eraser;
  if (name == kToolNames[static_cast<int>(PaintTool::Picker)]) {
    // Choosing the picker twice must not record the picker as its own predecessor, or
    // RestoreToolAfterPick would return to it.
    if (currentTool != PaintTool::Picker) previousTool = currentTool;
    currentTool = PaintTool::Picker;
  }
}

void SkinEditor::ShowToolToggle(PaintTool tool) {
  // The toggles have to be in PaintTool order, as the tool's value is used as the index.
  const Ref<UIToggle>& toggle = toolToggles.at(static_cast<size_t>(tool));
  if (!toggle->value()) toggle->Set(true, false);
}

void SkinEditor::RestoreToolAfterPick() {
  if (currentTool != PaintTool::Picker) return;
  currentTool = previousTool;
  // After a pick the eraser gives way to the pencil: going from Eraser to Picker ends on Pencil,
  // while going from Brush to Picker ends on Brush.
  if (currentTool == PaintTool::Eraser) currentTool = PaintTool::Pencil;
  ShowToolToggle(currentTool);
}

// Changes the current colour without touching the recent list, so choosing a recent colour does
// not reorder the buttons.
void SkinEditor::SetCurrentColour(Color colour) {
  StoreCurrentColour(colour);
  TintCurrentColourButtons(colour);
}

void SkinEditor::InsertRecentColour(Color colour) {
  SetCurrentColour(colour);
  if (PushRecentColour(colour)) RefreshRecentButtons();
}

void SkinEditor::RefreshRecentButtons() {
  for (size_t slot = 0; slot < recentColours.size(); ++slot) {
    const Color colour = recentColours[slot];
    const Ref<UIButton>& button = recentColourButtons.at(slot);
    // A fully clear entry marks an unused slot, and its button is hidden. Opaque black differs
    // from it in alpha and is still shown.
    button->gameObject()->SetActive(!(colour == Color::clear));
    recentColourWidgets.at(slot)->set_color(colour);
    button->set_defaultColor(colour);
    button->hover = colour;
    button->pressed = colour;
  }
}

void SkinEditor::UseRecentColour() {
  for (size_t slot = 0; slot < recentColourButtons.size(); ++slot) {
    // Buttons and colours share their slot numbers, so the position of the clicked button finds
    // its colour.
    if (recentColourButtons[slot] == UIButton::current) SetCurrentColour(recentColours.at(slot));
  }
}

void SkinEditor::OpenColourPicker() {
  // Back to the tool before the picker, and its button shows it.
  RestoreToolAfterPick();
  painterPanel->SetActive(false);
  colourPickerPanel->SetActive(true);
  oldColourSwatch->set_color(currentColour);
  // The new swatch starts at the current colour, so confirming without picking anything changes
  // nothing.
  newColourSwatch->set_color(currentColour);
  TintCurrentColourButtons(currentColour);
}

void SkinEditor::SetPickedColour(Color colour) {
  // The choice lives in the swatch alone until it is confirmed; going back from the panel leaves
  // the current colour as it was.
  newColourSwatch->set_color(colour);
}

void SkinEditor::PickSwatch() {
  // Its resting colour: while pressed, the swatch shows darker.
  if (UIButton::current) SetPickedColour(UIButton::current->defaultColor());
}

void SkinEditor::ConfirmPickedColour() {
  painterPanel->SetActive(true);
  colourPickerPanel->SetActive(false);
  // The swatch's colour becomes the current one, is stored, and joins the recent colours if it is
  // not among them.
  InsertRecentColour(newColourSwatch->color());
}

}  // namespace quenzo
