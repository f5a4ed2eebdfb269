/*
 * Turns a picture's recipe into the bytes of a PNG file. DrawPicture checks the size, starts from
 * an opaque black canvas, lays the fill over it, and has DrawShape blend each shape in the order
 * of the list, so later shapes lie over earlier ones. The texels then go to the PNG encoder, with
 * Deflate as its compressor. A faulty colour, number list, shape or size throws FormatError out of
 * DrawPicture, and no part of a picture is returned.
 */
#include "server/backend/pictures.h"

#include <zlib.h>

#include <cmath>

#include "engine/base/errors.h"
#include "engine/base/png.h"
#include "engine/base/text.h"

namespace quenzo::server {
namespace {

constexpr int kLargestSide = 2048;

struct Canvas {
  int width = 0;
  int height = 0;
  std::vector<Color32> texels;

  // Texels outside the canvas are skipped, so shapes may hang over its edges. The 127 rounds to
  // the nearest value: white at alpha 128 over black gives (255 * 128 + 127) / 255 = 128. The
  // result is opaque whatever lay below.
  void Blend(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    Color32& texel = texels[static_cast<std::size_t>(y) * width + x];
    const int alpha = color.a;
    const auto mix = [alpha](std::uint8_t under, std::uint8_t over) {
      return static_cast<std::uint8_t>((over * alpha + under * (255 - alpha) + 127) / 255);
    };
    texel = {mix(texel.r, color.r), mix(texel.g, color.g), mix(texel.b, color.b), 255};
  }
};

int HexDigit(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  throw FormatError(fmt::format("'{}' is not a hexadecimal digit", digit));
}

// A value that is not a string becomes an empty text, which the same check refuses. "#ff8000" is
// read at 1, 3 and 5 as 255, 128 and 0, with alpha 255.
Color32 ColourOf(const JsonValue& value) {
  const std::string text = value.IsString() ? value.AsString() : std::string();
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) {
    throw FormatError(fmt::format("a picture's colour {} is not #rrggbb", value.ToString()));
  }
  const auto channel = [&](std::size_t at) {
    return static_cast<std::uint8_t>(HexDigit(text[at]) * 16 + HexDigit(text[at + 1]));
  };
  return {channel(1), channel(3), channel(5), text.size() == 9 ? channel(7) : std::uint8_t{255}};
}

// The count is exact, so callers index the result without checking it.
std::vector<float> NumbersOf(const JsonValue& value, std::size_t count, std::string_view what) {
  if (!value.IsList() || value.AsList().size() != count) {
    throw FormatError(fmt::format("a picture's {} wants {} numbers", what, count));
  }
  std::vector<float> numbers;
  for (const JsonValue& number : value.AsList()) {
    if (!number.IsNumber()) throw FormatError(fmt::format("a picture's {} has {}", what, number.ToString()));
    numbers.push_back(number.ToFloat());
  }
  return numbers;
}

// The difference is taken as an int and may be negative: from 200 to 100 at t = 0.25 gives 175.
Color32 Lerp(Color32 from, Color32 to, float t) {
  const auto mix = [t](std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>(std::lround(a + (b - a) * t));
  };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

void Fill(Canvas& canvas, const JsonValue& fill) {
  const bool fades = fill.IsList() && fill.AsList().size() == 2;
  const Color32 top = ColourOf(fades ? fill.AsList()[0] : fill);
  const Color32 bottom = fades ? ColourOf(fill.AsList()[1]) : top;
  for (int y = 0; y < canvas.height; ++y) {
    // Row 0 is the bottom one, so t runs from 0 there to 1 at the top. A canvas one texel high
    // would divide by zero, and takes the bottom colour instead.
    const float t = canvas.height > 1 ? static_cast<float>(y) / (canvas.height - 1) : 0;
    std::fill_n(canvas.texels.begin() + static_cast<std::ptrdiff_t>(y) * canvas.width, canvas.width,
                Lerp(bottom, top, t));
  }
}

// Texel (x, y) is covered when its centre is.
template <typename Covers>
void Paint(Canvas& canvas, Color32 color, Covers covers) {
  for (int y = 0; y < canvas.height; ++y) {
    for (int x = 0; x < canvas.width; ++x) {
      if (covers(x + 0.5f, y + 0.5f)) canvas.Blend(x, y, color);
    }
  }
}

// Positive when p lies left of the line from a to b, negative to its right, zero on it: for a (0,
// 0), b (4, 0) and p (1, 2) it is 4 * 2 - 0 = 8.
float Side(float ax, float ay, float bx, float by, float px, float py) {
  return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
}

void DrawShape(Canvas& canvas, const JsonValue& shape) {
  const Color32 color = ColourOf(shape.Get("color"));
  if (shape.Has("rect")) {
    const std::vector<float> r = NumbersOf(shape.Get("rect"), 4, "rect");
    // The far edges are left out, so two rects that share an edge never blend the same texel
    // twice.
    Paint(canvas, color,
          [&](float x, float y) { return x >= r[0] && x < r[0] + r[2] && y >= r[1] && y < r[1] + r[3]; });
  } else if (shape.Has("circle")) {
    const std::vector<float> c = NumbersOf(shape.Get("circle"), 3, "circle");
    Paint(canvas, color,
          [&](float x, float y) { return (x - c[0]) * (x - c[0]) + (y - c[1]) * (y - c[1]) <= c[2] * c[2]; });
  } else if (shape.Has("triangle")) {
    const std::vector<float> t = NumbersOf(shape.Get("triangle"), 6, "triangle");
    // Either sign will do, as long as all three agree, so the corners may be listed clockwise or
    // counterclockwise.
    Paint(canvas, color, [&](float x, float y) {
      const float a = Side(t[0], t[1], t[2], t[3], x, y);
      const float b = Side(t[2], t[3], t[4], t[5], x, y);
      const float c = Side(t[4], t[5], t[0], t[1], x, y);
      return (a >= 0 && b >= 0 && c >= 0) || (a <= 0 && b <= 0 && c <= 0);
    });
  } else {
    throw FormatError(fmt::format("a picture's shape {} is not a rect, circle or triangle", shape.ToString()));
  }
}

// Pictures are drawn once for each version of their recipe, so the smallest is worth its time.
Bytes Deflate(ByteView raw) {
  // compressBound gives the worst case, so the buffer suffices; compress2 then sets size to the
  // bytes written, and the rest is cut off.
  uLongf size = compressBound(raw.size());
  Bytes out(size);
  if (compress2(out.data(), &size, raw.data(), raw.size(), Z_BEST_COMPRESSION) != Z_OK) {
    throw Error("a picture could not be compressed");
  }
  out.resize(size);
  return out;
}

}  // namespace

Bytes DrawPicture(const JsonValue& recipe) {
  const std::vector<float> size = NumbersOf(recipe.Get("size"), 2, "size");
  Canvas canvas{static_cast<int>(size[0]), static_cast<int>(size[1]), {}};
  if (canvas.width < 1 || canvas.height < 1 || canvas.width > kLargestSide || canvas.height > kLargestSide) {
    throw FormatError(fmt::format("a picture of {} by {} is out of bounds", canvas.width, canvas.height));
  }
  canvas.texels.resize(static_cast<std::size_t>(canvas.width) * canvas.height, Color32(0, 0, 0, 255));
  if (recipe.Has("fill")) Fill(canvas, recipe.Get("fill"));
  if (recipe.Has("shapes")) {
    for (const JsonValue& shape : recipe.Get("shapes").AsList()) {
      DrawShape(canvas, shape);
    }
  }
  return Png::EncodeRgba(canvas.width, canvas.height, canvas.texels, &Deflate);
}

}  // namespace quenzo::server
