#pragma once

#include <vector>

#include "engine/base/color.h"
#include "engine/base/vector.h"
#include "engine/scene/scene.h"

namespace quenzo {

class Texture;
class Texture2D;
class UIButton;
class UITexture;

// Paints a small texture with a finger or the mouse: the canvas shows it enlarged, centred on the screen, and every
// touched texel takes the editor's tool and colour. One stroke is one step of a history of up to kHistorySize copies.
class SkinPainter : public ScriptBehaviour {
 public:
  static void Describe(Schema<SkinPainter>& schema);

  static constexpr int kHistorySize = 30;
  static constexpr float kCanvasUnits = 400;  // The longer side of the canvas, before rounding the zoom.

  // An editable copy: 32-bit, no mipmaps, point filtered, applied.
  static Ref<Texture2D> CopyTexture(const Ref<Texture2D>& source);
  // The texture must be a Texture2D.
  static Ref<Texture2D> CopyTextureChecked(const Ref<Texture>& source);

  void SetCanvasTexture(const Ref<Texture2D>& texture);
  Ref<Texture2D> get_CanvasTexture() const;
  void Undo();
  void Redo();
  void set_MirrorX(bool value) { mirrorX = value; }
  bool get_MirrorX() const { return mirrorX; }
  void FollowMirrorBox();

  int get_HistoryCount() const { return static_cast<int>(history.size()); }
  int get_HistoryIndex() const { return historyIndex; }

  // Four-connected, over exactly the region of the colour at (x, y); texels are row by row from the bottom.
  static void FloodFill(std::vector<Color>& texels, int width, int height, int x, int y, Color colour);

  // Screen coordinates, origin bottom-left.
  bool IsInsideCanvas(Vector2 position) const;
  Vector2 ScreenToTexel(Vector2 position) const;
  void PaintAt(Vector2 texel);

 private:
  void Start() override;
  void Update() override;

  void HookButtons();
  void SyncFrame();
  void PushHistory();
  void ShowHistoryEntry();
  void OnStrokeEnd();
  bool IsBlocked() const;

  Color eraserColour{1, 1, 1, 1};
  Ref<UITexture> canvas;
  Ref<UITexture> frame;
  Ref<UIButton> undoButton;
  Ref<UIButton> redoButton;
  Ref<GameObject> blocker;

  bool drawing = false;
  Vector2 lastTexel{-1, -1};
  bool textureChanged = false;
  std::vector<Ref<Texture2D>> history;
  int historyIndex = 0;
  bool mirrorX = false;
};

}  // namespace quenzo
