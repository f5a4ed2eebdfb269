/*
 * Turns view-space triangles into pixels with a depth buffer, then shrinks the result to an image.
 * Draw cuts a triangle at the near plane and passes the pieces to Fill, which interpolates depth,
 * colour and texture for the pixels covered; Plot then adds fog and blends. The draws share
 * `pixels` and `depths`, so their order shows wherever a colour is translucent. Resolve only reads
 * the pixels.
 */
#include "engine/art/pictures/rasteriser.h"

#include "engine/art/script/paint.h"

namespace quenzo::art {
namespace {

constexpr float kNearPlane = 0.1f;

// Twice the signed area of the three points: positive when `point` lies to the right of the way
// from `from` to `to`, which with y up is the inner side of a clockwise face.
float Edge(Vector2 from, Vector2 to, Vector2 point) {
  return (to.y - from.y) * (point.x - from.x) - (to.x - from.x) * (point.y - from.y);
}

Color Sample(const Image& texture, Vector2 uv) {
  // Taking off the floor repeats the texture, so -0.25 reads at 0.75. A tiny negative can round up
  // to 1, which the min brings back to the last texel.
  const int x = std::min(static_cast<int>((uv.x - std::floor(uv.x)) * texture.width), texture.width - 1);
  const int y = std::min(static_cast<int>((uv.y - std::floor(uv.y)) * texture.height), texture.height - 1);
  return texture.texels[y * texture.width + x];
}

Rasteriser::Vertex OnNearPlane(const Rasteriser::Vertex& a, const Rasteriser::Vertex& b) {
  const float t = (kNearPlane - a.position.z) / (b.position.z - a.position.z);
  return {Vector3::Lerp(a.position, b.position, t), Vector2::Lerp(a.uv, b.uv, t), Color::Lerp(a.color, b.color, t)};
}

}  // namespace

Rasteriser::Rasteriser(int width, int height, float scale, bool perspective)
    : pixels(width * height),
      width(width),
      height(height),
      scale(scale),
      perspective(perspective),
      depths(width * height, std::numeric_limits<float>::max()) {}

void Rasteriser::Draw(const Triangle& triangle, const Image* texture) {
  const auto inFront = [this](const Vertex& vertex) { return !perspective || vertex.position.z >= kNearPlane; };
  // Cutting off one corner leaves four vertices, cutting off two leaves three. The cut must come
  // before Fill divides by z.
  std::array<Vertex, 4> kept;
  size_t count = 0;
  for (size_t i = 0; i < triangle.size(); ++i) {
    const Vertex& next = triangle[(i + 1) % triangle.size()];
    if (inFront(triangle[i])) kept[count++] = triangle[i];
    if (inFront(triangle[i]) != inFront(next)) kept[count++] = OnNearPlane(triangle[i], next);
  }
  for (size_t i = 2; i < count; ++i) {
    Fill({kept[0], kept[i - 1], kept[i]}, texture);
  }
}

void Rasteriser::Fill(const Triangle& triangle, const Image* texture) {
  const auto& [a, b, c] = triangle;
  const Vector3 shrink = perspective ? Vector3(1 / a.position.z, 1 / b.position.z, 1 / c.position.z) : Vector3::one;
  std::array<Vector2, 3> at;
  for (int i = 0; i < 3; ++i) {
    at[i] = Vector2(triangle[i].position.x, triangle[i].position.y) * (scale * shrink[i]) + Vector2(width, height) / 2;
  }
  // Drops faces seen from behind and those without area; the negated test drops NaN too.
  if (!(Edge(at[0], at[1], at[2]) > 0)) return;
  const auto covered = [](std::initializer_list<float> values, float limit) {
    // A span of 2.3 to 5.6 becomes 2 up to, but not including, 6.
    return std::pair<int, int>(std::clamp(std::min(values), 0.0f, limit),
                               std::clamp(std::max(values) + 1, 0.0f, limit));
  };
  const auto [left, right] = covered({at[0].x, at[1].x, at[2].x}, width);
  const auto [bottom, top] = covered({at[0].y, at[1].y, at[2].y}, height);
  for (int y = bottom; y < top; ++y) {
    for (int x = left; x < right; ++x) {
      const Vector2 point(x + 0.5f, y + 0.5f);
      Vector3 share(Edge(at[1], at[2], point), Edge(at[2], at[0], point), Edge(at[0], at[1], point));
      if (share.x < 0 || share.y < 0 || share.z < 0) continue;
      // Shares measured on the screen are not even in depth, so each is weighted by 1/z and the
      // three are scaled to add up to 1.
      share = Vector3::Scale(share, shrink) / Vector3::Dot(share, shrink);
      const float depth = a.position.z * share.x + b.position.z * share.y + c.position.z * share.z;
      if (!(depth < depths[y * width + x])) continue;
      Color color = a.color * share.x + b.color * share.y + c.color * share.z;
      if (texture) color *= Sample(*texture, a.uv * share.x + b.uv * share.y + c.uv * share.z);
      Plot(y * width + x, depth, color);
    }
  }
}

void Rasteriser::Plot(size_t index, float depth, Color color) {
  if (color.a <= 0) return;
  if (fog.enabled)
    color = Color::Lerp(color, fog.color, Mathf::InverseLerp(fog.start, fog.end, depth)).WithAlpha(color.a);
  // A translucent pixel leaves the depth alone, so it does not hide what is drawn behind it later.
  if (color.a > 0.99f) depths[index] = depth;
  // Alpha 0.5 over 0.5 gives 0.75, and the new colour weighs 0.5 / 0.75, or two thirds. Over an
  // empty pixel it weighs 1.
  const float alpha = color.a + pixels[index].a * (1 - color.a);
  pixels[index] = Color::Lerp(pixels[index], color, color.a / alpha).WithAlpha(alpha);
}

Image Rasteriser::Resolve(int factor) const {
  Image image = Image::Filled(width / factor, height / factor, Color::clear);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      Color sum;
      for (int i = 0; i < factor * factor; ++i) {
        const Color pixel = pixels[(y * factor + i / factor) * width + x * factor + i % factor];
        // Weighting by alpha keeps empty pixels from tinting the edge: one opaque red among three
        // with alpha 0 gives pure red at alpha 0.25.
        sum += Shaded(pixel, pixel.a);
      }
      if (sum.a > 0) image.At(x, y) = (sum / sum.a).WithAlpha(sum.a / (factor * factor));
    }
  }
  return image;
}

}  // namespace quenzo::art
