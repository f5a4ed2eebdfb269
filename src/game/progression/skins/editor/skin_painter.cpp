/*
 * Turns touches and mouse drags into edits of the canvas's texture and keeps a history of them.
 * Update follows the pointer, maps it to a texel and paints once for each texel newly reached;
 * when the stroke ends, the result goes into the history. The tool and the colour come from the
 * editor's shared statics, and a picked colour goes back through the open editor. A canvas texture
 * must be set before painting, as it gives the canvas its size and the history its first entry.
 */
#include "game/progression/skins/editor/skin_painter.h"

#include <algorithm>
#include <deque>

#include "engine/base/errors.h"
#include "engine/base/mathf.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_texture.h"
#include "game/progression/skins/editor/skin_editor.h"

namespace quenzo {

QUENZO_REGISTER(SkinPainter);

void SkinPainter::Describe(Schema<SkinPainter>& schema) {
  // `canvas` is used without a check, so it is required; the frame, the buttons and the blocker
  // may be absent.
  schema.Field("eraserColour", &SkinPainter::eraserColour)
      .Required("canvas", &SkinPainter::canvas)
      .Field("frame", &SkinPainter::frame)
      .Field("undoButton", &SkinPainter::undoButton)
      .Field("redoButton", &SkinPainter::redoButton)
      .Field("blocker", &SkinPainter::blocker)
      .Method("Undo", &SkinPainter::Undo)
      .Method("Redo", &SkinPainter::Redo)
      .Method("FollowMirrorBox", &SkinPainter::FollowMirrorBox);
}

// The wrap mode isn't carried over, so PaintAt sets it on the copy it paints.
Ref<Texture2D> SkinPainter::CopyTexture(const Ref<Texture2D>& source) {
  Ref<Texture2D> copy = Create<Texture2D>(source->width(), source->height(), TextureFormat::RGBA32, false);
  copy->SetPixels(source->GetPixels());
  copy->filterMode = FilterMode::Point;
  copy->Apply();
  return copy;
}

Ref<Texture2D> SkinPainter::CopyTextureChecked(const Ref<Texture>& source) {
  const Ref<Texture2D> texture = source.As<Texture2D>();
  if (!texture) throw InvalidCast("the texture is no Texture2D");
  return CopyTexture(texture);
}

void SkinPainter::Start() {
  HookButtons();
}

// The buttons call Undo and Redo from content; only their enabled state is kept here.
void SkinPainter::HookButtons() {}

Ref<Texture2D> SkinPainter::get_CanvasTexture() const {
  return canvas->mainTexture().As<Texture2D>();
}

void SkinPainter::SetCanvasTexture(const Ref<Texture2D>& texture) {
  canvas->set_mainTexture(CopyTexture(texture));
  const float width = static_cast<float>(texture->width());
  const float height = static_cast<float>(texture->height());
  // A whole number of units per texel, decided by the longer side: a face of 8x12 uses
  // `kCanvasUnits` / 12, rounded.
  const int zoom = Mathf::RoundToInt(std::min(kCanvasUnits / width, kCanvasUnits / height));
  canvas->set_width(zoom * texture->width());
  canvas->set_height(zoom * texture->height());
  SyncFrame();
  // The unpainted picture becomes entry 0, the furthest Undo can go. A `historyIndex` left from
  // the last canvas has no effect: with an empty history the loop in PushHistory doesn't run, and
  // the index is then set to 0.
  history.clear();
  PushHistory();
}

void SkinPainter::SyncFrame() {
  if (!frame) return;
  frame->set_width(canvas->width());
  frame->set_height(canvas->height());
  frame->set_mainTexture(canvas->mainTexture());
}

void SkinPainter::PushHistory() {
  // A stroke made after undoing drops the undone entries: with five entries and index 2, entries 3
  // and 4 go and the new one becomes 3.
  while (historyIndex < static_cast<int>(history.size()) - 1) {
    history.pop_back();
  }
  history.push_back(CopyTextureChecked(canvas->mainTexture()));
  if (static_cast<int>(history.size()) > kHistorySize) history.erase(history.begin());
  historyIndex = static_cast<int>(history.size()) - 1;
}

void SkinPainter::Undo() {
  if (historyIndex > 0) --historyIndex;
  ShowHistoryEntry();
}

void SkinPainter::Redo() {
  if (historyIndex < static_cast<int>(history.size()) - 1) ++historyIndex;
  ShowHistoryEntry();
}

// The mirror box's change: strokes are mirrored while it is ticked. The box announces its value when it starts too, so
// the painter follows the value rather than turning it over.
void SkinPainter::FollowMirrorBox() {
  if (UIToggle::current) mirrorX = UIToggle::current->value();
}

void SkinPainter::ShowHistoryEntry() {
  if (history.empty()) return;
  canvas->set_mainTexture(CopyTexture(history.at(static_cast<size_t>(historyIndex))));
  SyncFrame();
}

bool SkinPainter::IsInsideCanvas(Vector2 position) const {
  // Pixels per interface unit. The canvas is taken to be centred on the screen: on 1920x1080
  // pixels with 720 units of height the scale is 1.5, so a canvas 480 units wide covers x from 600
  // to 1320, both edges excluded.
  const float scale = static_cast<float>(Screen::height()) / UIRoot::UnitsHigh();
  const float width = scale * static_cast<float>(canvas->width());
  const float height = scale * static_cast<float>(canvas->height());
  const float screenWidth = static_cast<float>(Screen::width());
  const float screenHeight = static_cast<float>(Screen::height());
  return (screenWidth - width) / 2 < position.x && position.x < (screenWidth + width) / 2 &&
         (screenHeight - height) / 2 < position.y && position.y < (screenHeight + height) / 2;
}

Vector2 SkinPainter::ScreenToTexel(Vector2 position) const {
  const float scale = static_cast<float>(Screen::height()) / UIRoot::UnitsHigh();
  const float width = scale * static_cast<float>(canvas->width());
  const float height = scale * static_cast<float>(canvas->height());
  const Ref<Texture> texture = canvas->mainTexture();
  const float left = (static_cast<float>(Screen::width()) - width) / 2;
  const float bottom = (static_cast<float>(Screen::height()) - height) / 2;
  // On that same canvas with 8 texels across, x = 825 gives 225 / 720 * 8 = 2.5, so texel 2.
  // Positions outside the canvas give texels outside the texture, so Update checks first.
  const int x = Mathf::FloorToInt((position.x - left) / width * static_cast<float>(texture->width()));
  const int y = Mathf::FloorToInt((position.y - bottom) / height * static_cast<float>(texture->height()));
  return {static_cast<float>(x), static_cast<float>(y)};
}

void SkinPainter::Update() {
  if (undoButton && redoButton) {
    const bool canUndo = historyIndex != 0;
    const bool canRedo = historyIndex < static_cast<int>(history.size()) - 1;
    if (undoButton->isEnabled() != canUndo) undoButton->set_isEnabled(canUndo);
    if (redoButton->isEnabled() != canRedo) redoButton->set_isEnabled(canRedo);
  }

  const bool hasTouch = Input::touchCount() > 0;
  const Touch touch = hasTouch ? Input::GetTouch(0) : Touch{};
  const Vector3 mouse = Input::mousePosition();
  const Vector2 mousePosition{mouse.x, mouse.y};

  if (drawing && ((hasTouch && touch.IsOver()) || Input::GetMouseButtonUp(0))) {
    const Vector2 end = hasTouch ? touch.position : mousePosition;
    if (IsInsideCanvas(end)) OnStrokeEnd();
    drawing = false;
    // No texel inside the canvas has this value, so the next stroke may begin where this one
    // ended.
    lastTexel = {-1, -1};
    // One entry for the whole stroke, so Undo takes back a stroke and not a texel.
    PushHistory();
  }

  // PaintAt runs later in this method, so the frame takes up a stroke's new texture one update
  // after the canvas.
  if (textureChanged) {
    textureChanged = false;
    SyncFrame();
  }

  Vector2 position;
  // A finger may slide in from outside and begin painting at the edge. The mouse must be pressed
  // inside, as the press is reported for one frame only.
  if (hasTouch && !touch.IsOver()) {
    position = touch.position;
  } else if (drawing || Input::GetMouseButtonDown(0)) {
    position = hasTouch ? touch.position : mousePosition;
  } else {
    return;
  }
  // `drawing` keeps its value out here, so a stroke may leave the canvas and come back.
  if (!IsInsideCanvas(position)) return;

  drawing = true;
  const Vector2 texel = ScreenToTexel(position);
  // PaintAt copies the whole texture, so a pointer resting on one texel paints it once.
  if (texel.x == lastTexel.x && texel.y == lastTexel.y) return;
  lastTexel = texel;
  PaintAt(texel);
}

bool SkinPainter::IsBlocked() const {
  return blocker && blocker->activeSelf();
}

void SkinPainter::PaintAt(Vector2 texel) {
  const int x = Mathf::RoundToInt(texel.x);
  const int y = Mathf::RoundToInt(texel.y);
  if (IsBlocked()) return;

  if (SkinEditor::currentTool == PaintTool::Picker) {
    if (!SkinEditor::EditorRoot) return;
    // Picking goes through the colour picker's own methods and leaves `partModified` alone, as no
    // texel changes.
    SkinEditor::EditorRoot->SetPickedColour(get_CanvasTexture()->GetPixel(x, y));
    SkinEditor::EditorRoot->ConfirmPickedColour();
    return;
  }

  SkinEditor::partModified = true;
  const Ref<Texture2D> copy = CopyTexture(get_CanvasTexture());
  copy->wrapMode = TextureWrapMode::Clamp;
  const Color colour = SkinEditor::currentColour;
  const int width = copy->width();
  const int height = copy->height();
  // At a width of 8, x = 2 mirrors to 5.
  const int mirrored = width - x - 1;
  // Texels outside the texture are left alone.
  auto paint = [&](int px, int py, Color with) {
    if (px >= 0 && px < width && py >= 0 && py < height) copy->SetPixel(px, py, with);
  };

  switch (SkinEditor::currentTool) {
    case PaintTool::Pencil:
      paint(x, y, colour);
      if (mirrorX) paint(mirrored, y, colour);
      break;
    case PaintTool::Brush:
      paint(x, y, colour);
      if (x > 0) paint(x - 1, y, colour);
      if (x < width - 1) paint(x + 1, y, colour);
      if (y > 0) paint(x, y - 1, colour);
      if (y < height - 1) paint(x, y + 1, colour);
      if (mirrorX) {
        paint(mirrored, y, colour);
        // The brush's side texels swap over in the mirror: x - 1 becomes mirrored + 1.
        if (x > 0) paint(mirrored + 1, y, colour);
        if (x < width - 1) paint(mirrored - 1, y, colour);
        if (y > 0) paint(mirrored, y - 1, colour);
        if (y < height - 1) paint(mirrored, y + 1, colour);
      }
      break;
    case PaintTool::Eraser:
      paint(x, y, eraserColour);
      break;
    case PaintTool::Fill: {
      std::vector<Color> texels = copy->GetPixels();
      // FloodFill works on flat indices, so the range is checked here: at a width of 8, (8, 0)
      // would become index 8, the first texel of row 1.
      if (x >= 0 && x < width && y >= 0 && y < height) {
        FloodFill(texels, width, height, x, y, colour);
        copy->SetPixels(texels);
      }
      break;
    }
    case PaintTool::Picker:
      break;
  }
  copy->Apply();
  textureChanged = true;
  canvas->set_mainTexture(copy);
}

// Four-connected, over exactly the region of the touched texel's colour.
void SkinPainter::FloodFill(std::vector<Color>& texels, int width, int height, int x, int y, Color colour) {
  const int start = x + y * width;
  const Color target = texels.at(static_cast<size_t>(start));
  if (target == colour) return;
  std::vector<bool> queued(texels.size(), false);
  std::deque<int> work{start};
  queued[static_cast<size_t>(start)] = true;
  while (!work.empty()) {
    const int index = work.front();
    work.pop_front();
    const int row = index / width;
    const int column = index - row * width;
    texels[static_cast<size_t>(index)] = colour;
    auto visit = [&](int neighbour) {
      if (queued[static_cast<size_t>(neighbour)] || !(texels[static_cast<size_t>(neighbour)] == target)) return;
      // Marked when queued, not when painted, so a texel with several neighbours in the region
      // enters the queue once.
      queued[static_cast<size_t>(neighbour)] = true;
      work.push_back(neighbour);
    };
    // The column checks keep the fill from running on into the next row: at a width of 8, index 7
    // has no right neighbour, though index 8 may exist.
    if (column + 1 < width) visit(index + 1);
    if (column - 1 >= 0) visit(index - 1);
    if (row + 1 < height) visit(index + width);
    if (row - 1 >= 0) visit(index - width);
  }
}

void SkinPainter::OnStrokeEnd() {
  if (IsBlocked()) return;
  // Done at the release and not at the pick: with the earlier tool back at once, the rest of the
  // same drag would paint.
  if (SkinEditor::currentTool == PaintTool::Picker && SkinEditor::EditorRoot)
    SkinEditor::EditorRoot->RestoreToolAfterPick();
}

}  // namespace quenzo
