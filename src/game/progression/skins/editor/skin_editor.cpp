// The editor screen: its set-up, the way back through its panels, the dialogs, saving and closing.
#include "game/progression/skins/editor/skin_editor.h"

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
  for (const char* part : {SkinEditor::kHead, SkinEditor::kBody, SkinEditor::kRightArm, SkinEditor::kLeftArm,
                           SkinEditor::kRightLeg, SkinEditor::kLeftLeg}) {
    const Ref<Transform> found = root->FindDescendant(part);
    if (!found) continue;
    const Ref<MeshFilter> filter = found->gameObject()->GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh) continue;
    const Bounds bounds = filter->sharedMesh->bounds();
    const Ref<BoxCollider> collider = found->gameObject()->GetOrAddComponent<BoxCollider>();
    collider->set_center(bounds.center);
    collider->set_size(bounds.size());
  }
}

}  // namespace

QUENZO_REGISTER(SkinEditor);
QUENZO_REGISTER(SkinListItem);

void SkinListItem::Describe(Schema<SkinListItem>& schema) {
  schema.Field("index", &SkinListItem::index);
}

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

Ref<SkinPainter> SkinEditor::get_Painter() const {
  return painterCanvas->gameObject()->GetComponent<SkinPainter>();
}

Ref<GameObject> SkinEditor::get_ActivePanel() const {
  for (const Ref<GameObject>& panel : {partPanel, painterPanel, colourPickerPanel, modelPanel}) {
    if (panel->activeSelf()) return panel;
  }
  return nullptr;
}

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
  model->transform()->SetParent(modelHolder->transform(), false);
  preview->PlayIdle(true, true, true);
  CommonUtils::DisableLightProbesInHierarchy(model->transform());
  AddPartColliders(model->transform());
  model->SetLayerRecursively(modelHolder->layer());
}

void SkinEditor::Start() {
  currentTool = PaintTool::Pencil;
  skinModified = false;
  partModified = false;
  EditorRoot = this;
  PlayerExperience::SetLevelBarVisibleIfPresent(false);

  currentColour = LoadStoredColour();
  TintCurrentColourButtons(currentColour);
  titleLabel->set_term(TitleTerm(Mode));
  SetUpMode();

  textureDialog->SetActive(false);
  SkinsStore::ApplySkinToHierarchy(modelHolder, BaseTexture);
  RebuildRegions();
  BuildFaceTextures();
  colourPickerPanel->SetActive(false);
  applyPartDialog->SetActive(false);
  saveDialog->SetActive(false);
  exitDialog->SetActive(false);
  deleteDialog->SetActive(false);
  skinListPanel->SetActive(false);

  InsertRecentColour(currentColour);
  RefreshRecentButtons();
  RefreshSkinIds();
  wrapList->onInitializeItem = [self = Ref<SkinEditor>(this)](Ref<GameObject> item, int wrapIndex, int realIndex) {
    if (self) self->OnInitializeItem(std::move(item), wrapIndex, realIndex);
  };
  ShowToolToggle(currentTool);
  // The back key belongs to the editor while it is open, or it would reach the screen under it.
  RegisterMainBackHandler();
}

void SkinEditor::SetUpMode() {
  if (Mode == SkinEditorMode::Skin) {
    const auto edited = editId ? SkinsStore::skinTextures.find(*editId) : SkinsStore::skinTextures.end();
    if (edited != SkinsStore::skinTextures.end()) {
      BaseTexture = SkinPainter::CopyTexture(edited->second);
      const auto name = SkinsStore::skinNames.find(*editId);
      if (name != SkinsStore::skinNames.end()) nameInput->set_value(name->second);
    } else {
      editId.reset();
      const Ref<Texture2D> start = startTexture ? startTexture : Resources::Load<Texture2D>(kBlankSkinPath);
      BaseTexture = SkinPainter::CopyTexture(start);
      startTexture = nullptr;
      nameInput->set_value("");
    }
    Log::Info("The skin editor opens {}", editId ? "skin " + *editId : std::string("a new skin"));
    partPanel->SetActive(false);
    modelPanel->SetActive(true);
    painterPanel->SetActive(false);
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
    if (skinModified) {
      exitDialog->SetActive(true);
      DisableMainControls();
    } else {
      Close(args);
    }
  }
}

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
  saveFromExit = false;
  saveDialog->SetActive(true);
  ShowNameState();
  DisableMainControls();
}

void SkinEditor::SaveFromExitDialog() {
  exitDialog->SetActive(false);
  saveDialog->SetActive(true);
  ShowNameState();
  saveFromExit = true;
}

bool SkinEditor::HasName() const {
  return !Text::Trim(nameInput->value()).empty();
}

// A skin is saved under a name: the save dialog's button is greyed until the name has a letter, as the dialog asks.
void SkinEditor::ShowNameState() {
  confirmSaveButton->set_isEnabled(HasName());
}

void SkinEditor::CancelSave() {
  if (saveFromExit) {
    saveDialog->SetActive(false);
    exitDialog->SetActive(true);
  } else {
    EnableMainControls();
    saveDialog->SetActive(false);
  }
}

void SkinEditor::LeaveWithoutSaving() {
  skinModified = false;
  EnableMainControls();
  exitDialog->SetActive(false);
  OnBack();
}

void SkinEditor::SaveSkin() {
  if (!HasName()) return;
  EnableMainControls();
  const std::optional<std::string> previousId = editId;
  const std::string id = SkinsStore::SaveCustomSkin(nameInput->value(), SkinPainter::CopyTexture(BaseTexture), editId);
  savedSkinId = id;
  SkinsStore::SelectSkin(id);
  skinModified = false;
  saveDialog->SetActive(false);
  OnBack();
  if (previousId != id) AnalyticsFacade::LogValueEvent(kNewSkinEvent, {});
}

void SkinEditor::SaveTexture() {
  const Ref<Texture2D> painted = PaintedCanvasCopy();
  if (Mode == SkinEditorMode::Logo) {
    Log::Info("The logo was painted");
    SkinsStore::logoTexture = painted;
  } else {
    SkinsStore::customCapeTexture = painted;
    const CapeMemento cape{DateTime::UtcNow().Ticks(), SkinsStore::TextureToBase64Png(painted)};
    PlayerPrefs::SetString(SkinsStore::keyCape, JsonUtility::ToJson(cape));
    if (PlatformInfo::get_Platform() == PlatformInfo::kIos) {
      SkinsSync::get_Instance().Sync();
    } else {
      SkinsSync::get_Instance().PushAfterLocalChange();
    }
  }
  partModified = false;
  textureDialog->SetActive(false);
  if (Mode == SkinEditorMode::Logo) {
    OnBack(TextureEditedEventArgs{true});
  } else {
    OnBack();
  }
}

void SkinEditor::DiscardTexture() {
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
  savedSkinId.clear();
  editId.reset();
  skinModified = false;
  EnableMainControls();
  Close({});
}

void SkinEditor::OnDisable() {
  backHandle.Dispose();
}

void SkinEditor::OnDestroy() {
  backHandle.Dispose();
  if (EditorRoot == this) EditorRoot = nullptr;
}

Ref<Texture2D> SkinEditor::PaintedCanvasCopy() const {
  return SkinPainter::CopyTextureChecked(painterCanvas->mainTexture());
}

void SkinEditor::TintCurrentColourButtons(Color colour) {
  for (const Ref<UIButton>& button : currentColourButtons) {
    button->set_defaultColor(colour);
    button->hover = colour;
    button->pressed = colour;
  }
  for (const Ref<UIWidget>& widget : currentColourWidgets) {
    widget->set_color(colour);
  }
}

}  // namespace quenzo
