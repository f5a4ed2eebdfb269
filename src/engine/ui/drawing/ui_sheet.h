// The one texture that holds every sprite and glyph in use, each painted on demand for the pixels it covers. That is
// what keeps the interface crisp at any window size, and lets a whole screen be drawn in a few calls.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <tuple>
#include <vector>

#include "engine/base/ref.h"
#include "engine/ui/text/typeface.h"

namespace quenzo {

class Texture;
class Texture2D;
struct SpriteRecipe;

class UISheet {
 public:
  struct Glyph {
    Rect box;  // In pixels from the pen, y up.
    Rect uv;
  };

  static UISheet& Shared();
  // Fills the first sheet's lower rows on a thread of their own, and its texture on the device on the thread that opens
  // the window, for the sheet to take when it is first wanted and first drawn, so that the first picture does not wait
  // for them; nothing once the sheet is made. The sheet's image holds only the rows its shelves have reached, and
  // fills the rest as they are reached.
  static void FillAhead();

  Glyph FindGlyph(const Typeface& face, const Typeface::GlyphRequest& request);
  // The texels of the sprite at about `scale` pixels to each of its units.
  Rect FindSprite(const SpriteRecipe& recipe, float scale);
  // Paints, several at once, those of the sprites that FindSprite is about to be asked for at these scales that the
  // sheet does not hold yet. FindSprite then stores what was painted as it is asked, in its order, so the sheet is laid
  // out as it would have been. What it is not asked for is dropped by ForgetPaintedAhead.
  void PaintAhead(std::span<const std::pair<const SpriteRecipe*, float>> wanted);
  void ForgetPaintedAhead();
  // Paints, several at once, those of the sprites at these scales that the sheet neither holds nor keeps yet, and keeps
  // them aside as pictures until FindSprite is first asked for one, which then stores it in the sheet: for what is
  // shown only now and then, which so takes no room in the sheet until it is. Answers how many were painted.
  int KeepAhead(std::span<const std::pair<const SpriteRecipe*, float>> wanted);
  // Forgets the pictures kept aside, as the screen that they were kept for ends.
  void DropKept();
  int keptWaiting() const { return static_cast<int>(kept_.size()); }

  Ref<Texture> texture() const;
  // How many sprites and glyphs have been painted into the sheet since it was made.
  int spritesPainted() const { return spritesPainted_; }
  int glyphsPainted() const { return glyphsPainted_; }
  // A full sheet starts afresh, and this rises: whatever was found before is then void.
  int generation() const { return generation_; }
  // Empties the sheet as a full one is emptied, for what is found next to be painted anew.
  void StartAfresh();

  // While one is held, what is painted ahead of its use spares the sheet: it takes no new shelf above `kSparedShare` of
  // its rows, which are left for the screens shown in between, and it never starts the sheet afresh, which would void
  // what is shown now. What does not fit is neither kept nor counted, and is painted where it is first shown.
  class Sparing {
   public:
    Sparing() { ++Shared().sparing_; }
    ~Sparing() { --Shared().sparing_; }
    Sparing(const Sparing&) = delete;
    Sparing& operator=(const Sparing&) = delete;
  };
  static constexpr float kSparedShare = 0.6f;

 private:
  struct Shelf {
    int y = 0;
    int height = 0;
    int used = 0;
  };

  using SpriteKey = std::tuple<const SpriteRecipe*, int, int>;

  UISheet();
  static SpriteKey KeyOf(const SpriteRecipe& recipe, float scale);
  std::optional<Rect> Store(const Image& image, bool repeatEdges);
  Shelf* FindShelf(int width, int height, int top);

  Ref<Texture2D> texture_;
  std::vector<Shelf> shelves_;
  std::map<std::tuple<const Typeface*, char32_t, float, float, float>, Glyph> glyphs_;
  std::map<SpriteKey, Rect> sprites_;
  std::map<SpriteKey, Image> paintedAhead_;
  std::map<SpriteKey, Image> kept_;
  int generation_ = 0;
  int spritesPainted_ = 0;
  int glyphsPainted_ = 0;
  int emptiedInFrame_ = -1;
  int sparing_ = 0;
};

}  // namespace quenzo
