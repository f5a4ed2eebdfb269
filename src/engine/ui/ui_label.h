// A widget that shows text, wrapped, shrunk or resized to fit, with an outline or a shadow and colour markup.
#pragma once

#include <functional>

#include "engine/ui/text/label_style.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/ui_widget.h"

namespace quenzo {

// `Automatic` resizes freely without a size, resizes the height with only a width, and else shrinks the text.
QUENZO_ENUM(UIOverflow, ShrinkContent, ClampContent, ResizeFreely, ResizeHeight, Automatic);
// `Automatic` follows the pivot.
QUENZO_ENUM(UIAlignment, Automatic, Left, Center, Right);

class UILabel : public UIWidget {
 public:
  using Overflow = UIOverflow;
  using Effect = UILabelEffect;
  using Alignment = UIAlignment;
  using Translator = std::function<std::string(const std::string& term)>;

  static constexpr int kMaxFontSize = 256;

  static void Describe(Schema<UILabel>& schema);
  // Sets how terms become text, and translates every label that has a term again. Without one a term shows as it is.
  static void SetTranslator(Translator translator);
  static const Translator& translator();
  // To be called when the language has changed.
  static void Retranslate();

  const std::string& text() const;
  // Replaces the term too, if there is one.
  void set_text(std::string_view value);
  const std::string& term() const { return term_; }
  void set_term(std::string_view value);

  int fontSize() const;
  void set_fontSize(int value);
  Overflow overflowMethod() const;
  void set_overflowMethod(Overflow value);
  Alignment alignment() const { return alignment_; }
  void set_alignment(Alignment value);
  // 0 for no limit.
  int maxLineCount() const { return maxLines_; }
  void set_maxLineCount(int value);
  bool multiLine() const { return maxLines_ != 1; }
  void set_multiLine(bool value) { set_maxLineCount(value ? 0 : 1); }
  // Whether markup such as [ff0000]...[-] is obeyed, or shown.
  bool supportEncoding() const { return markup_; }
  void set_supportEncoding(bool value);
  Effect effectStyle() const;
  void set_effectStyle(Effect value);
  Color effectColor() const;
  void set_effectColor(Color value);

  // The room that the text takes, in interface units.
  Vector2 printedSize() const;
  // The lines that the text is laid out on.
  int printedLineCount() const;
  // The characters laid out on one of those lines, the blank that ends it included.
  std::string printedLine(int line) const;
  // The width of `sample` on one line in this label's font and size.
  float MeasureWidth(std::string_view sample) const;
  // The line-high, zero-wide local rectangle before the character at `index` (in characters, not bytes).
  Rect CaretRect(int index) const;
  // The caret index nearest to a local point.
  int GetCharacterIndexAtPosition(Vector2 localPoint) const;
  void MakePixelPerfect() override;
  std::optional<Rect> paintedRect() const override;
  // Of a text on one line, the local box from its baseline to the top of its capitals and figures, with the outline
  // round them: where the eye sees the text end, without the room that its line leaves above and below. Nothing when
  // empty or on more lines.
  std::optional<Rect> capitalsRect() const;
  // The same for a text on any number of lines: from the top of the first line's capitals to the baseline of the
  // last, as wide as the widest line.
  std::optional<Rect> lettersRect() const;

 private:
  Vector2 ResolveSize(Vector2 asked) const override;
  Color NaturalColor() const override;
  void Fill(UIGeometry& geometry, float density) override;
  bool SnapsToPixels() const override { return true; }
  bool NeedsRefill() const override;

  template <class T, class U>
  void ChangeLayout(T& field, const U& value);
  float AlignmentShare() const;
  Vector2 Room() const;
  TextRequest OneLine(std::string_view sample) const;
  const TextLayout& Layout() const;
  Vector2 TextTopLeft() const;

  mutable std::string text_;
  std::string term_;
  LabelStyleName style_;
  std::optional<int> fontSize_;
  std::optional<Effect> effect_;
  ThemeColor effectColor_;
  Overflow overflow_ = Overflow::Automatic;
  Alignment alignment_ = Alignment::Automatic;
  int maxLines_ = 0;
  bool markup_ = true;

  mutable int translatedAt_ = -1;
  int filledAt_ = -1;
  mutable std::optional<TextLayout> layout_;
  mutable Vector2 layoutRoom_;
};

}  // namespace quenzo
