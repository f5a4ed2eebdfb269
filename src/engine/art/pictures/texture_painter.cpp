/*
 * Runs a texture script line by line on one canvas and makes a texture of the result. Painter
 * looks each command up among the brushes and runs it once for each copy asked for; other commands
 * set up the canvas, open a conditional block or run another texture's script on the same canvas.
 * A brush gets a Stroke, which reads the line's words through the scope and shifts what it puts by
 * the copy's offset. Lines paint over earlier ones, so their order matters.
 */
#include "engine/art/pictures/texture_painter.h"

#include "engine/art/pictures/canvas.h"
#include "engine/art/script/scope.h"
#include "engine/scene/resources.h"

namespace quenzo::art {
namespace {

constexpr std::string_view kKindName = "texture";
constexpr int kDefaultSize = 16;
constexpr int kMaxDepth = 16;

const ResourceKind kKind = ResourceKind::Of<Texture2D, Texture>(std::string(kKindName), &PaintTexture);

// A recipe is either the script itself or a map whose `paint` holds one.
Script ReadScript(const ContentNode& recipe) {
  if (recipe.IsScalar()) return ParseScript(recipe.Text());
  recipe.AllowKeys({"paint"});
  return ReadScript(recipe.Require("paint"));
}

// One run of one line.
struct Stroke {
  Color ColorAt(size_t word) const { return scope.ColorOf(line.Word(word)); }
  float Number(size_t word) const { return scope.Number(line.Word(word)); }
  float Number(size_t word, float fallback) const { return word < line.words.size() ? Number(word) : fallback; }
  // At least 1, since brushes divide by sizes and take remainders with them; 0.5 would otherwise
  // truncate to 0.
  int Size(size_t word, int fallback) const { return std::max(1, static_cast<int>(Number(word, fallback))); }
  void Put(int x, int y, Color color) const { canvas.Put(x + offsetX, y + offsetY, color); }

  // "from..to", or a single texel.
  std::pair<int, int> Span(size_t word) const {
    // The end is exclusive: "2..6" covers the four texels 2 to 5, and "5" becomes 5 to 6.
    const std::string& text = line.Word(word);
    const size_t dots = text.find("..");
    const int from = static_cast<int>(scope.Number(text.substr(0, dots)));
    return {from, dots == std::string::npos ? from + 1 : static_cast<int>(scope.Number(text.substr(dots + 2)))};
  }

  // "X Y COLOUR": paints the texels of the area that `covers` picks by their place in it.
  void PaintArea(const std::function<bool(int u, int v, int width, int height)>& covers) const {
    const auto [left, right] = Span(0);
    const auto [bottom, top] = Span(1);
    const Color color = ColorAt(2);
    for (int y = bottom; y < top; ++y) {
      for (int x = left; x < right; ++x) {
        if (covers(x - left, y - bottom, right - left, top - bottom)) Put(x, y, color);
      }
    }
  }

  // "COLOUR ...": paints the texels of the whole canvas that `covers` picks.
  void PaintWhere(const std::function<bool(int x, int y)>& covers) const {
    const Color color = ColorAt(0);
    // Goes to the canvas directly, so a copy's offset does not shift these brushes.
    canvas.ForEach([&](int x, int y) {
      if (covers(x, y)) canvas.Put(x, y, color);
    });
  }

  Canvas& canvas;
  const ScriptLine& line;
  const Scope& scope;
  int offsetX = 0;
  int offsetY = 0;
};

void Fill(const Stroke& stroke) {
  stroke.PaintWhere([](int, int) { return true; });
}

void Rectangle(const Stroke& stroke) {
  stroke.PaintArea([](int, int, int, int) { return true; });
}

void Frame(const Stroke& stroke) {
  const int thickness = stroke.Size(3, 1);
  // The smallest of the four distances to an edge decides. At thickness 1 and width 8, columns 0
  // and 7 are both at distance 0.
  stroke.PaintArea(
      [=](int u, int v, int width, int height) { return std::min({u, v, width - 1 - u, height - 1 - v}) < thickness; });
}

void Disc(const Stroke& stroke) {
  stroke.PaintArea([](int u, int v, int width, int height) {
    // Measures from texel centres as fractions of the area, so an oblong area gets an ellipse. In
    // a 4 by 4 area the corner texels lie at about 0.53 and stay out.
    return std::hypot((u + 0.5f) / width - 0.5f, (v + 0.5f) / height - 0.5f) < 0.5f;
  });
}

void Line(const Stroke& stroke) {
  const Vector3 from = stroke.scope.Point(stroke.line.Word(0));
  const Vector3 span = stroke.scope.Point(stroke.line.Word(1)) - from;
  // One step for each texel of the longer axis leaves no gaps: 0,0 to 6,3 takes 6 steps. The
  // minimum of 1 avoids dividing by zero when both ends meet. A point of two numbers fills x and
  // z, so z is the height here.
  const int steps = std::max(1, Mathf::RoundToInt(std::max(std::abs(span.x), std::abs(span.z))));
  for (int step = 0; step <= steps; ++step) {
    const Vector3 point = from + span * (static_cast<float>(step) / steps);
    stroke.Put(Mathf::RoundToInt(point.x), Mathf::RoundToInt(point.z), stroke.ColorAt(2));
  }
}

void Specks(const Stroke& stroke) {
  const float share = stroke.Number(1);
  const int width = stroke.Size(2, 1);
  const int height = stroke.Size(3, width);
  // Texels of one cell pass the same arguments to Chance.
  stroke.PaintWhere([&](int x, int y) { return stroke.canvas.Chance(x / width, y / height) < share; });
}

void Stripes(const Stroke& stroke) {
  const int period = stroke.Size(1, 8);
  const int width = stroke.Size(2, period / 2);
  const int across = static_cast<int>(stroke.scope.Number(stroke.line, "x", 0));
  // With neither option the bands lie level; giving `x` alone makes them upright, and both
  // together make them slant.
  const int up = static_cast<int>(stroke.scope.Number(stroke.line, "y", across == 0 ? 1 : 0));
  // The second remainder brings negatives into range: with a period of 8, -3 becomes 5.
  stroke.PaintWhere([=](int x, int y) { return ((x * across + y * up) % period + period) % period < width; });
}

void Checker(const Stroke& stroke) {
  const int size = stroke.Size(1, 8);
  stroke.PaintWhere([=](int x, int y) { return (x / size + y / size) % 2 == 0; });
}

void Gradient(const Stroke& stroke) {
  const Color top = stroke.ColorAt(0);
  const Color bottom = stroke.ColorAt(1);
  Canvas& canvas = stroke.canvas;
  // Sampled at the middle of each row, so on a canvas 16 high the mix runs from 0.03 to 0.97 and
  // neither end is quite pure.
  canvas.ForEach([&](int x, int y) { canvas.Put(x, y, Color::Lerp(bottom, top, (y + 0.5f) / canvas.height())); });
}

// Draws rows of characters, each character naming an option of the `pixels` line that holds its
// colour. Rows need the same indentation: a deeper one becomes a child of the row above and is not
// read. Leading spaces are trimmed from the text, so a gap on the left is written with dots.
void Pixels(const Stroke& stroke) {
  const Vector3 corner = stroke.line.words.empty() ? Vector3::zero : stroke.scope.Point(stroke.line.Word(0));
  // The first row is the top one. Three rows at corner 0,2 start from y = 5 and land on 4, 3 and
  // 2.
  int y = static_cast<int>(corner.z + stroke.line.children.size());
  for (const ScriptLine& row : stroke.line.children) {
    --y;
    for (size_t column = 0; column < row.text.size(); ++column) {
      if (row.text[column] == '.') continue;
      const std::string* const key = stroke.line.Find(row.text.substr(column, 1));
      if (!key) throw FormatError(fmt::format("no colour is given for '{}'", row.text[column]));
      stroke.Put(static_cast<int>(corner.x) + static_cast<int>(column), y, stroke.scope.ColorOf(*key));
    }
  }
}

void Blocks(const Stroke& stroke) {
  const int width = stroke.Size(1, 8);
  // Only `bricks` shifts, by half a block; `tiles` shares the brush with no shift.
  const int stagger = stroke.line.command == "bricks" ? width / 2 : 0;
  stroke.canvas.Blocks(width, stroke.Size(2, width), stagger, stroke.ColorAt(0), stroke.Number(3, 0.08f));
}

void Noise(const Stroke& stroke) {
  stroke.canvas.Noise(stroke.Number(0), stroke.Size(1, 1), stroke.Size(2, stroke.Size(1, 1)));
}

void Blotches(const Stroke& stroke) {
  stroke.canvas.Blotches(stroke.ColorAt(0), stroke.Number(1), stroke.Size(2, 8));
}

void Stones(const Stroke& stroke) {
  stroke.canvas.Stones(stroke.Size(1, 8), stroke.ColorAt(0), stroke.Number(2, 0.1f));
}

void Mirror(const Stroke& stroke) {
  stroke.canvas.MirrorLeftHalf();
}

using Brush = void (*)(const Stroke&);

// Null means that the command is no brush, and RunLine goes on to its other meanings. Brushes come
// first, so a texture with a brush's name is reached only through `put`.
Brush FindBrush(std::string_view command) {
  static const std::map<std::string_view, Brush> kBrushes = {
      {"fill", Fill},       {"rect", Rectangle},    {"frame", Frame},       {"disc", Disc},
      {"line", Line},       {"specks", Specks},     {"noise", Noise},       {"stripes", Stripes},
      {"checker", Checker}, {"gradient", Gradient}, {"blotches", Blotches}, {"bricks", Blocks},
      {"tiles", Blocks},    {"stones", Stones},     {"pixels", Pixels},     {"mirror", Mirror}};
  const auto found = kBrushes.find(command);
  return found == kBrushes.end() ? nullptr : found->second;
}

class Painter {
 public:
  Ref<Texture2D> Paint(const Script& script) {
    // Scopes hold a pointer to `random`, so the scripts run from here draw from one sequence.
    Run(script, Scope(random), 0);
    return Create<Texture2D>(canvas.ToImage(), filter, tiles);
  }

 private:
  // Takes the scope by value, so what a block or an included texture declares ends with it.
  void Run(const Script& script, Scope scope, int depth) {
    // Conditional blocks count towards the depth as well as includes.
    if (depth > kMaxDepth) throw FormatError("a texture contains itself");
    for (const ScriptLine& line : script) {
      try {
        if (scope.Declare(line) || (line.Find("if") && !scope.IsSet(*line.Find("if")))) continue;
        RunLine(line, scope, depth);
      } catch (const Error& error) {
        // The failing line's text is added at each level on the way out, innermost first.
        throw FormatError(fmt::format("{}\n  in: {}", error.what(), line.text));
      }
    }
  }

  void RunLine(const ScriptLine& line, const Scope& scope, int depth) {
    if (const Brush brush = FindBrush(line.command)) {
      Repeat(brush, line, scope);
    } else if (line.command == "size" || line.command == "tile") {
      const Stroke stroke{canvas, line, scope};
      const int width = stroke.Size(0, kDefaultSize);
      // A new canvas drops what was painted before, so this line belongs ahead of the brushes. The
      // height defaults to the width.
      canvas = Canvas(width, stroke.Size(1, width));
      tiles = line.command == "tile";
    } else if (line.command == "smooth") {
      filter = FilterMode::Bilinear;
    } else if (line.command == "if") {
      if (scope.IsSet(line.Word(0))) Run(line.children, scope, depth + 1);
    } else {
      Include(line, scope, depth);
    }
  }

  void Repeat(Brush brush, const ScriptLine& line, Scope scope) {
    std::vector<float> repeat = line.Find("rep") ? scope.Numbers(*line.Find("rep")) : std::vector<float>{1};
    // "rep=COUNT,DX,DY", with missing steps taken as 0: "rep=3,4" paints at x offsets 0, 4 and 8.
    repeat.resize(3);
    for (int copy = 0; copy < repeat[0]; ++copy) {
      scope.SetCopy(copy);
      canvas.Reseed();
      // Multiplying before truncating keeps fractional steps from drifting: 2.5 gives 0, 2 and 5.
      brush({canvas, line, scope, static_cast<int>(repeat[1] * copy), static_cast<int>(repeat[2] * copy)});
    }
  }

  // "put TEXTURE name=value", where the word "put" may be left out.
  void Include(const ScriptLine& line, const Scope& scope, int depth) {
    const std::string name = line.command == "put" ? scope.Expand(line.Word(0)) : line.command;
    if (name == "none") return;
    if (!Resources::Exists(name, kKindName))
      throw FormatError(fmt::format("'{}' is neither a command nor a texture", name));
    // Arguments are expanded in the caller's scope and override the callee's `vars` defaults. An
    // empty value is not passed on, which leaves the default in force.
    Scope callee = scope.ForCallee();
    for (const auto& [variable, value] : line.options) {
      if (!value.empty()) callee.Set(variable, scope.Expand(value));
    }
    Run(ReadScript(Resources::Document(name, kKindName)), callee, depth + 1);
  }

  Canvas canvas{kDefaultSize, kDefaultSize};
  std::minstd_rand random;
  FilterMode filter = FilterMode::Point;
  bool tiles = false;  // A tile is seen from afar, so it gets mipmaps.
};

}  // namespace

Ref<Texture2D> PaintTexture(const ContentNode& recipe) {
  try {
    // Each call has its own Painter, whose generator starts from the default seed, so `rand` gives
    // the same sequence each time.
    return Painter().Paint(ReadScript(recipe));
  } catch (const FormatError& error) {
    recipe.Fail(error.what());
  }
}

}  // namespace quenzo::art
