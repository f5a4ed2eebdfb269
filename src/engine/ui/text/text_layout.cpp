#include "engine/ui/text/text_layout.h"

#include <array>
#include <limits>
#include <string>

#include "engine/ui/text/markup.h"
#include "engine/ui/text/typeface.h"

namespace quenzo {
namespace {

// Shares of the font size. The spacing leaves room for outlines.
constexpr float kLinePitch = 1.18f;
constexpr float kLetterSpacing = 0.018f;

constexpr float kSmallestShrunkSize = 9;
constexpr float kTolerance = 0.01f;
constexpr char32_t kEllipsis = U'…';

using Characters = std::vector<Markup::Character>;

struct Line {
  size_t begin = 0;
  size_t end = 0;
  bool splitsWord = false;
};

bool IsBlank(char32_t code) {
  return code <= U' ';
}

// Measures one text at one font size.
class LineBreaker {
 public:
  LineBreaker(const Characters& text, const TextRequest& request, float fontSize)
      : text_(text), request_(request), fontSize_(fontSize) {}

  std::vector<Line> Break() const {
    std::vector<Line> lines = {NextLine(0)};
    while (lines.back().end < text_.size()) {
      lines.push_back(NextLine(lines.back().end));
    }
    if (!text_.empty() && text_.back().code == U'\n') lines.push_back({text_.size(), text_.size()});
    return lines;
  }

  size_t LinesAllowed() const {
    size_t allowed = request_.maxLines > 0 ? request_.maxLines : std::numeric_limits<size_t>::max();
    if (request_.room.y > 0) {
      const float spare = std::max(0.0f, request_.room.y - fontSize_ + kTolerance);
      allowed = std::min(allowed, 1 + static_cast<size_t>(spare / (fontSize_ * kLinePitch)));
    }
    return allowed;
  }

  bool Fits() const {
    if (request_.room.y > 0 && fontSize_ > request_.room.y) return false;
    const std::vector<Line> lines = Break();
    return lines.size() <= LinesAllowed() && std::ranges::none_of(lines, &Line::splitsWord);
  }

  float Advance(char32_t code) const {
    const float advance = request_.face->Advance(code);
    return advance > 0 ? (advance + kLetterSpacing) * fontSize_ : 0;
  }

  bool TooWide(float width) const { return request_.room.x > 0 && width > request_.room.x + kTolerance; }

  // Blanks at the end of a line take no room.
  float Width(Line line) const {
    while (line.end > line.begin && IsBlank(text_[line.end - 1].code)) {
      --line.end;
    }
    float width = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
      width += Advance(text_[i].code);
    }
    return width;
  }

  // The most of the paragraph starting at `begin` that leaves room for an ellipsis.
  size_t EndBeforeEllipsis(size_t begin) const {
    float width = Advance(kEllipsis);
    size_t end = begin;
    for (; end < text_.size() && text_[end].code != U'\n'; ++end) {
      width += Advance(text_[end].code);
      if (TooWide(width)) break;
    }
    return end;
  }

 private:
  Line NextLine(size_t begin) const {
    size_t wordStart = begin;
    float width = 0;
    for (size_t i = begin; i < text_.size(); ++i) {
      const char32_t code = text_[i].code;
      if (code == U'\n') return {begin, i + 1};
      width += Advance(code);
      if (IsBlank(code)) {
        wordStart = i + 1;
      } else if (TooWide(width) && i > begin) {
        return wordStart > begin ? Line{begin, wordStart} : Line{begin, i, true};
      }
    }
    return {begin, text_.size()};
  }

  const Characters& text_;
  const TextRequest& request_;
  float fontSize_;
};

float FittingSize(const Characters& text, const TextRequest& request) {
  float size = request.fontSize;
  while (request.shrink && size > kSmallestShrunkSize && !LineBreaker(text, request, size).Fits()) {
    size -= 1;
  }
  return size;
}

// The layouts made last, for the texts that come back: a line of a feed or a list that moves to the next row is laid
// out there again as it was in the row before. The faces are opened once and kept, so each is known by its address.
class RecentLayouts {
 public:
  // The room is matched exactly: rooms that its own comparison takes for one can break a line apart.
  const TextLayout* Find(const TextRequest& request) const {
    for (const Entry& entry : entries_) {
      if (entry.face == request.face && entry.fontSize == request.fontSize && entry.room.x == request.room.x &&
          entry.room.y == request.room.y && entry.maxLines == request.maxLines &&
          entry.alignment == request.alignment && entry.markup == request.markup && entry.shrink == request.shrink &&
          entry.text == request.text) {
        return &entry.layout;
      }
    }
    return nullptr;
  }

  void Keep(const TextRequest& request, const TextLayout& layout) {
    if (request.text.size() > kLongestKept) return;
    Entry& entry = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    entry.text.assign(request.text);
    entry.face = request.face;
    entry.fontSize = request.fontSize;
    entry.room = request.room;
    entry.maxLines = request.maxLines;
    entry.alignment = request.alignment;
    entry.markup = request.markup;
    entry.shrink = request.shrink;
    entry.layout = layout;
  }

 private:
  // Names, counts and short lines; a long text is seldom shown twice.
  static constexpr size_t kLongestKept = 64;
  struct Entry {
    std::string text;
    const Typeface* face = nullptr;
    float fontSize = std::numeric_limits<float>::quiet_NaN();  // Matches no ask until the entry is kept.
    Vector2 room;
    int maxLines = 0;
    float alignment = 0;
    bool markup = false;
    bool shrink = false;
    TextLayout layout;
  };
  std::array<Entry, 32> entries_;
  size_t next_ = 0;
};

TextLayout Lay(const TextRequest& request) {
  Characters text = Markup::Read(request.text, request.markup);
  TextLayout layout{.face = request.face, .fontSize = FittingSize(text, request), .alignment = request.alignment};
  if (layout.fontSize <= 0) return layout;

  const LineBreaker breaker(text, request, layout.fontSize);
  std::vector<Line> lines = breaker.Break();
  if (lines.size() > breaker.LinesAllowed()) {
    lines.resize(breaker.LinesAllowed());
    text.resize(breaker.EndBeforeEllipsis(lines.back().begin));
    text.push_back({kEllipsis, text.empty() ? std::nullopt : text.back().color});
    lines.back().end = text.size();
    layout.truncated = true;
  }

  layout.lineCount = static_cast<int>(lines.size());
  layout.size.y = layout.LineTop(layout.lineCount - 1) + layout.fontSize;
  for (const Line& line : lines) {
    layout.size.x = std::max(layout.size.x, breaker.Width(line));
  }
  for (int number = 0; number < layout.lineCount; ++number) {
    const Line& line = lines[number];
    float x = (layout.size.x - breaker.Width(line)) * request.alignment;
    for (size_t i = line.begin; i < line.end; ++i) {
      const float advance = breaker.Advance(text[i].code);
      layout.characters.push_back({text[i].code, x, advance, number, text[i].color});
      x += advance;
    }
  }
  return layout;
}

}  // namespace

TextLayout TextLayout::Make(const TextRequest& request) {
  thread_local RecentLayouts recent;
  if (const TextLayout* found = recent.Find(request)) return *found;
  TextLayout layout = Lay(request);
  recent.Keep(request, layout);
  return layout;
}

float TextLayout::LineTop(int line) const {
  return line * fontSize * kLinePitch;
}

// Capitals stand in the middle of their line, which is what makes a caption look centred on its button.
float TextLayout::Baseline(int line) const {
  return LineTop(line) + fontSize * (1 + face->capHeight()) / 2;
}

Vector2 TextLayout::CaretAt(int index) const {
  if (characters.empty()) return {};
  if (index < std::ssize(characters)) {
    const Character& next = characters[std::max(index, 0)];
    return {next.x, LineTop(next.line)};
  }
  const Character& last = characters.back();
  if (last.code == U'\n') return {size.x * alignment, LineTop(last.line + 1)};
  return {last.x + last.advance, LineTop(last.line)};
}

int TextLayout::IndexAt(Vector2 point) const {
  if (characters.empty()) return 0;
  const int line = std::clamp(static_cast<int>(std::floor(point.y / LineTop(1))), 0, lineCount - 1);
  for (int i = 0; i < std::ssize(characters); ++i) {
    const Character& character = characters[i];
    if (character.line > line) return i - 1;
    const bool isBefore = character.code == U'\n' || point.x < character.x + character.advance / 2;
    if (character.line == line && isBefore) return i;
  }
  return static_cast<int>(characters.size());
}

}  // namespace quenzo
