// The working half of the editor: a part as a net of six faces, the tools and the colours.
#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_texture.h"
#include "engine/ui/ui_widget.h"
#include "game/progression/skins/editor/skin_editor.h"
#include "game/progression/skins/editor/skin_painter.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {
namespace {

// The tool buttons' object names, in PaintTool order.
constexpr std::array<const char*, 5> kToolNames{"Pencil", "Brush", "Eraser", "Fill", "Picker"};

}  // namespace

Ref<UITexture> SkinEditor::FaceWidget(const Ref<GameObject>& view) const {
  // The view itself carries the frame and the button; its first child carries the picture.
  return view->transform()->GetChild(0)->gameObject()->GetComponent<UITexture>();
}

Ref<GameObject> SkinEditor::FaceViewOf(const std::string& face) const {
  const auto found = std::ranges::find(kFaces, face);
  // `faceViews` follows `kFaces`, so "front" gives 3. An unknown face gives 6, which `at` rejects
  // when there are six views.
  return faceViews.at(static_cast<size_t>(found - kFaces.begin()));
}

void SkinEditor::SetFaceViewsEnabled(bool enabled) {
  for (const Ref<GameObject>& view : faceViews) {
    if (const Ref<UIButton> button = view->GetComponent<UIButton>()) button->set_isEnabled(enabled);
  }
}

// Lays the part's faces out as an unfolded net, each in its own view. A part missing from
// `faceTextures` is logged and leaves the screen as it was.
void SkinEditor::ShowPart(const std::string& part) {
  const auto faces = faceTextures.find(part);
  if (faces == faceTextures.end()) {
    Log::Info("The skin editor has no part {}", part);
    return;
  }
  partModified = false;
  currentPart = part;
  currentPartLabel->set_term("skinEditor.part." + part);
  for (const Ref<GameObject>& view : faceViews) {
    view->SetActive(false);
  }
  const FaceTextures& textures = faces->second;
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
    // A head side of 8 texels has a frame of 176 units and a picture of 172.
    picture->set_width(width - 2 * kFaceSeamUnits);
    picture->set_height(height - 2 * kFaceSeamUnits);
    // The sides stand edge to edge, with x = 0 where front meets left. The factor 11 is half of
    // `kFaceTexelUnits` and 22 the whole, so a change of that constant must be made here too. For
    // the head, with sides of 8 texels, right, front, left and back lie at -264, -88, 88 and 264:
    // 176 apart, one side's width. Top and bottom lie 176 above and below the front.
    Vector2 position;
    if (face == "top") position = {-11 * w, 11 * (h + frontHeight)};
    if (face == "bottom") position = {-11 * w, -11 * (h + frontHeight)};
    if (face == "right") position = {-22 * (w / 2 + frontWidth), 0};
    if (face == "front") position = {-11 * w, 0};
    if (face == "left") position = {11 * w, 0};
    if (face == "back") position = {22 * (w / 2 + leftWidth), 0};
    view->transform()->set_localPosition({position.x, position.y, 0});
    // The view gets a copy, so `faceTextures` keeps the unpainted picture until CollectPartEdits
    // replaces it. That is why DiscardPartEdits has nothing to restore.
    picture->set_mainTexture(SkinPainter::CopyTexture(texture));
  }
  partPanel->SetActive(true);
  modelPanel->SetActive(false);
}

void SkinEditor::OpenFacePainter() {
  if (!UIButton::current) return;
  paintedFaceView = UIButton::current->gameObject();
  painterPanel->SetActive(true);
  partPanel->SetActive(false);
  // The painter works on its own copy, so strokes don't reach the face's picture by themselves.
  get_Painter()->SetCanvasTexture(FaceWidget(paintedFaceView)->mainTexture().As<Texture2D>());
}

void SkinEditor::CollectPartEdits(const std::string& part) {
  FaceTextures faces;
  // The views must still show this part, as the pictures are read from them. The edits gather in a
  // separate map, and `faceTextures` is changed only after the loop over it has ended.
  for (const auto& [face, texture] : faceTextures.at(part)) {
    faces[face] = SkinPainter::CopyTextureChecked(FaceWidget(FaceViewOf(face))->mainTexture());
  }
  ReplacePartFaces(part, faces);
}

void SkinEditor::ApplyPartEdits() {
  partModified = false;
  skinModified = true;
  applyPartDialog->SetActive(false);
  // The order matters: the painted faces go into `faceTextures`, the skin is composed from those,
  // and the faces are then cut afresh from the new `BaseTexture`.
  CollectPartEdits(currentPart);
  BaseTexture = ComposeSkin(faceTextures);
  SkinsStore::ApplySkinToHierarchy(modelHolder, BaseTexture);
  BuildFaceTextures();
  OnBack();
}

void SkinEditor::DiscardPartEdits() {
  partModified = false;
  applyPartDialog->SetActive(false);
  OnBack();
}

void SkinEditor::SelectTool() {
  // A toggle switching off is passed over, so only one that is on chooses a tool.
  if (!UIToggle::current || !UIToggle::current->value()) return;
  SelectToolNamed(UIToggle::current->gameObject()->name());
}

void SkinEditor::SelectToolNamed(const std::string& name) {
  Log::Info("Tool {}", name);
  if (name == kToolNames[static_cast<int>(PaintTool::Fill)]) currentTool = PaintTool::Fill;
  if (name == kToolNames[static_cast<int>(PaintTool::Brush)]) currentTool = PaintTool::Brush;
  if (name == kToolNames[static_cast<int>(PaintTool::Pencil)]) currentTool = PaintTool::Pencil;
  if (name == kToolNames[static_cast<int>(PaintTool::Eraser)]) currentTool = PaintTool::Eraser;
  if (name == kToolNames[static_cast<int>(PaintTool::Picker)]) {
    // A second choice of the picker must not store the picker as the tool to return to, or
    // RestoreToolAfterPick would land on it again.
    if (currentTool != PaintTool::Picker) previousTool = currentTool;
    currentTool = PaintTool::Picker;
  }
}

void SkinEditor::ShowToolToggle(PaintTool tool) {
  const Ref<UIToggle>& toggle = toolToggles.at(static_cast<size_t>(tool));
  if (!toggle->value()) toggle->Set(true, false);
}

void SkinEditor::RestoreToolAfterPick() {
  if (currentTool != PaintTool::Picker) return;
  currentTool = previousTool;
  // The eraser ignores the current colour, so a pick made from it goes on with the pencil, which
  // uses the colour just picked.
  if (currentTool == PaintTool::Eraser) currentTool = PaintTool::Pencil;
  ShowToolToggle(currentTool);
}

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
    button->gameObject()->SetActive(!(colour == Color::clear));
    recentColourWidgets.at(slot)->set_color(colour);
    // The resting, hover and pressed colours are the same, so the button shows its true colour
    // during a tap.
    button->set_defaultColor(colour);
    button->hover = colour;
    button->pressed = colour;
  }
}

void SkinEditor::UseRecentColour() {
  for (size_t slot = 0; slot < recentColourButtons.size(); ++slot) {
    // The colour becomes current without going through PushRecentColour, so the buttons keep their
    // order.
    if (recentColourButtons[slot] == UIButton::current) SetCurrentColour(recentColours.at(slot));
  }
}

void SkinEditor::OpenColourPicker() {
  // Back to the tool before the picker, and its button shows it.
  RestoreToolAfterPick();
  painterPanel->SetActive(false);
  colourPickerPanel->SetActive(true);
  // Both swatches start from the current colour, so confirming without a choice keeps it.
  oldColourSwatch->set_color(currentColour);
  newColourSwatch->set_color(currentColour);
  TintCurrentColourButtons(currentColour);
}

void SkinEditor::SetPickedColour(Color colour) {
  newColourSwatch->set_color(colour);
}

void SkinEditor::PickSwatch() {
  // Its resting colour: while pressed, the swatch shows darker.
  if (UIButton::current) SetPickedColour(UIButton::current->defaultColor());
}

void SkinEditor::ConfirmPickedColour() {
  painterPanel->SetActive(true);
  colourPickerPanel->SetActive(false);
  // The new swatch itself holds the choice between SetPickedColour and this call. The painter's
  // picker tool goes through the same two methods without opening the panel.
  InsertRecentColour(newColourSwatch->color());
}

}  // namespace quenzo
