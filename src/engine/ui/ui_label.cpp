/*
 * Turns a text, or a term that stands for one, into a cached layout, from which sizes, carets,
 * boxes and the painted geometry are all read. Translation is lazy: a shared version number goes
 * up, and a label translates its term again when its text is next asked for. Setters that affect
 * the shape of the text drop the layout, and the next question rebuilds it. Filling notes the
 * version it painted, so that a label with a term can tell when its geometry is out of date.
 */
#include "engine/ui/ui_label.h"

#include "engine/base/utf.h"
#include "engine/ui/text/text_painter.h"
#include "engine/ui/text/typeface.h"

namespace quenzo {
namespace {

struct Translation {
  UILabel::Translator translator;
  int version = 0;  // Labels compare it with that of their text, so that inactive ones follow too.
};

Translation& CurrentTranslation() {
  // Allocated once and never destroyed, so it can still be used while other statics are torn down
  // at exit.
  static Translation& translation = *new Translation();
  return translation;
}

}  // namespace

QUENZO_REGISTER(UILabel);

void UILabel::Describe(Schema<UILabel>& schema) {
  schema.Extends<UIWidget>()
      .Field("text", &UILabel::text_)
      .Field("term", &UILabel::term_)
      .Field("style", &UILabel::style_)
      .Field("fontSize", &UILabel::fontSize_)
      .Field("effect", &UILabel::effect_)
      .Field("effectColor", &UILabel::effectColor_)
      .Field("overflow", &UILabel::overflow_)
      .Field("align", &UILabel::alignment_)
      .Field("maxLines", &UILabel::maxLines_)
      .Field("markup", &UILabel::markup_);
}

const UILabel::Translator& UILabel::translator() {
  return CurrentTranslation().translator;
}

void UILabel::SetTranslator(Translator translator) {
  CurrentTranslation().translator = std::move(translator);
  Retranslate();
}

void UILabel::Retranslate() {
  // Touches no label. Each one with a term finds out by comparing versions, in text() and in
  // NeedsRefill().
  ++CurrentTranslation().version;
}

template <class T, class U>
void UILabel::ChangeLayout(T& field, const U& value) {
  if (Change(field, value)) layout_.reset();
}

const std::string& UILabel::text() const {
  const Translation& translation = CurrentTranslation();
  // The text is brought up to date here, inside a const getter, so other methods must go through
  // text() instead of reading text_. A label without a term skips this and keeps the text it was
  // given.
  if (!term_.empty() && translatedAt_ != translation.version) {
    translatedAt_ = translation.version;
    text_ = translation.translator ? translation.translator(term_) : term_;
    layout_.reset();
  }
  return text_;
}

void UILabel::set_text(std::string_view value) {
  // The term has to go, or the next change of version would overwrite the new text with a
  // translation.
  term_.clear();
  ChangeLayout(text_, value);
}

void UILabel::set_term(std::string_view value) {
  // Versions count up from 0, so -1 matches none and forces a translation at the next text(). An
  // emptied term is not translated, and the text that was there stays.
  if (Change(term_, value)) translatedAt_ = -1;
}

int UILabel::fontSize() const {
  return fontSize_ ? *fontSize_ : style_.style().fontSize;
}

void UILabel::set_fontSize(int value) {
  ChangeLayout(fontSize_, std::clamp(value, 0, kMaxFontSize));
}

UILabel::Overflow UILabel::overflowMethod() const {
  if (overflow_ != Overflow::Automatic) return overflow_;
  // With no line limit, an asked size of 200 by 0 resizes the height. With a limit of 2 lines the
  // same size shrinks the text to the width, and ResolveSize still takes the height from the
  // print.
  if (askedSize().x <= 0) return Overflow::ResizeFreely;
  return askedSize().y <= 0 && maxLines_ == 0 ? Overflow::ResizeHeight : Overflow::ShrinkContent;
}

void UILabel::set_overflowMethod(Overflow value) {
  ChangeLayout(overflow_, value);
}

void UILabel::set_alignment(Alignment value) {
  ChangeLayout(alignment_, value);
}

void UILabel::set_maxLineCount(int value) {
  ChangeLayout(maxLines_, std::max(value, 0));
}

void UILabel::set_supportEncoding(bool value) {
  ChangeLayout(markup_, value);
}

UILabel::Effect UILabel::effectStyle() const {
  return effect_.value_or(style_.style().effect);
}

void UILabel::set_effectStyle(Effect value) {
  // The effect is no part of the layout request, so the cached layout can stay.
  Change(effect_, value);
}

Color UILabel::effectColor() const {
  return effectColor_.value.value_or(style_.style().effectColor);
}

void UILabel::set_effectColor(Color value) {
  Change(effectColor_.value, value);
}

Color UILabel::NaturalColor() const {
  return style_.style().color;
}

float UILabel::AlignmentShare() const {
  switch (alignment_) {
    case Alignment::Left:
      return 0;
    case Alignment::Center:
      return 0.5f;
    case Alignment::Right:
      return 1;
    default:
      return pivotOffset().x;
  }
}

// The space the text must fit into. A zero leaves that axis open, and ResolveSize then fills it
// from the printed size.
Vector2 UILabel::Room() const {
  const Overflow overflow = overflowMethod();
  if (overflow == Overflow::ResizeFreely) return {};
  return {askedSize().x, overflow == Overflow::ResizeHeight ? 0 : askedSize().y};
}

const TextLayout& UILabel::Layout() const {
  // Comes before the check of layout_, because a fresh translation drops the layout.
  const std::string& shown = text();
  const Vector2 room = Room();
  // The asked size and the pivot can change without passing through ChangeLayout, so what follows
  // from them is compared on each call.
  if (!layout_ || layoutRoom_ != room || layout_->alignment != AlignmentShare()) {
    layoutRoom_ = room;
    layout_ = TextLayout::Make({.text = shown,
                                .face = style_.style().face,
                                .fontSize = static_cast<float>(fontSize()),
                                .room = room,
                                .maxLines = maxLines_,
                                .alignment = AlignmentShare(),
                                .markup = markup_,
                                .shrink = overflowMethod() == Overflow::ShrinkContent});
  }
  return *layout_;
}

Vector2 UILabel::printedSize() const {
  return Layout().size;
}

int UILabel::printedLineCount() const {
  return text().empty() ? 0 : Layout().lineCount;
}

std::string UILabel::printedLine(int line) const {
  std::string printed;
  if (text().empty()) return printed;
  for (const TextLayout::Character& character : Layout().characters) {
    if (character.line == line) Utf::Append(printed, character.code);
  }
  return printed;
}

Vector2 UILabel::ResolveSize(Vector2 /*asked*/) const {
  const Vector2 room = Room();
  // With both axes given, the layout is not needed at all. Otherwise the open axis is rounded up:
  // a room of 200 by 0 with a print 43.2 high gives 200 by 44.
  if (room.x > 0 && room.y > 0) return room;
  const Vector2 printed = printedSize();
  return {room.x > 0 ? room.x : std::ceil(printed.x), room.y > 0 ? room.y : std::ceil(printed.y)};
}

void UILabel::MakePixelPerfect() {
  // Measured without the present room, line limit or shrinking, so the old size has no influence
  // on the new one.
  const Vector2 size = TextLayout::Make(OneLine(text())).size;
  SetDimensions(Mathf::CeilToInt(size.x), Mathf::CeilToInt(size.y));
}

TextRequest UILabel::OneLine(std::string_view sample) const {
  return {.text = sample, .face = style_.style().face, .fontSize = static_cast<float>(fontSize()), .markup = markup_};
}

float UILabel::MeasureWidth(std::string_view sample) const {
  const TextLayout layout = TextLayout::Make(OneLine(sample));
  // The index is one past the last character, so this is the caret behind the whole sample.
  return layout.CaretAt(std::ssize(layout.characters)).x;
}

Vector2 UILabel::TextTopLeft() const {
  const Rect area = localRect();
  const Vector2 spare = area.size() - printedSize();
  // Layout y runs down from the top of the text, local y runs up. With an area 100 high, a print
  // of 40 and a pivot of 0.5, the text starts 60 * 0.5 = 30 below the top edge; a pivot of 1 puts
  // it at the edge.
  return {area.x + spare.x * AlignmentShare(), area.yMax() - spare.y * (1 - pivotOffset().y)};
}

std::optional<Rect> UILabel::paintedRect() const {
  if (text().empty()) return std::nullopt;
  const Vector2 printed = printedSize();
  const Vector2 topLeft = TextTopLeft();
  return Rect(topLeft.x, topLeft.y - printed.y, printed.x, printed.y);
}

std::optional<Rect> UILabel::capitalsRect() const {
  if (text().empty()) return std::nullopt;
  const TextLayout& layout = Layout();
  if (layout.lineCount != 1 || !layout.face) return std::nullopt;
  const Vector2 topLeft = TextTopLeft();
  const float baseline = topLeft.y - layout.Baseline(0);
  // The outline grows the box on every side, hence once off the corner and twice onto the size.
  const float outline = effectStyle() == Effect::Outline ? layout.fontSize * kTextOutlineShare : 0;
  return Rect(topLeft.x - outline, baseline - outline, layout.size.x + 2 * outline,
              layout.fontSize * layout.face->capHeight() + 2 * outline);
}

std::optional<Rect> UILabel::lettersRect() const {
  if (text().empty()) return std::nullopt;
  const TextLayout& layout = Layout();
  if (!layout.face) return std::nullopt;
  const Vector2 topLeft = TextTopLeft();
  const float outline = effectStyle() == Effect::Outline ? layout.fontSize * kTextOutlineShare : 0;
  const float top = topLeft.y - layout.Baseline(0) + layout.fontSize * layout.face->capHeight() + outline;
  // Line indices start at 0, so a text of three lines ends at baseline 2.
  const float bottom = topLeft.y - layout.Baseline(layout.lineCount - 1) - outline;
  return Rect::MinMaxRect(topLeft.x - outline, bottom, topLeft.x + layout.size.x + outline, top);
}

Rect UILabel::CaretRect(int index) const {
  const Vector2 topLeft = TextTopLeft();
  const TextLayout& layout = Layout();
  const Vector2 caret = layout.CaretAt(index);
  // The caret's y is the distance down to the top of its line. A Rect starts at its bottom, one
  // font size lower.
  return {topLeft.x + caret.x, topLeft.y - caret.y - layout.fontSize, 0, layout.fontSize};
}

int UILabel::GetCharacterIndexAtPosition(Vector2 localPoint) const {
  const Vector2 topLeft = TextTopLeft();
  return Layout().IndexAt({localPoint.x - topLeft.x, topLeft.y - localPoint.y});
}

bool UILabel::NeedsRefill() const {
  return !term_.empty() && filledAt_ != CurrentTranslation().version;
}

void UILabel::Fill(UIGeometry& geometry, float density) {
  // Without this a label with a term would ask for a refill again and again.
  filledAt_ = CurrentTranslation().version;
  const TextPaint paint{TextTopLeft(), density, tint(), style_.style().shade, effectStyle(), effectColor()};
  PaintText(geometry, Layout(), paint);
}

}  // namespace quenzo
