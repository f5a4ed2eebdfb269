#pragma once

#include <string_view>

#include "engine/render/shader.h"

namespace quenzo {

// The optional parts of the one shader program, as bits. A part that is not asked for costs nothing.
namespace feature {
enum : unsigned {
  kTextured = 1 << 0,
  kFog = 1 << 1,
  kLit = 1 << 2,
  kRim = 1 << 3,
  kCutout = 1 << 4,
  kOpaque = 1 << 5,
  kGreyscale = 1 << 6,
  kPremultiply = 1 << 7,
  kEmission = 1 << 8,
  kFarPlane = 1 << 9,
  kReflection = 1 << 10,
  kBloom = 1 << 11,
};
}  // namespace feature

enum class Blending { None, Alpha, Additive, Multiply };
enum class DepthUse { TestAndWrite, Test, None };

// What a named shader is made of.
struct ShaderRecipe {
  std::string_view name;
  unsigned features = 0;
  Blending blending = Blending::None;
  DepthUse depth = DepthUse::TestAndWrite;
  int queue = render_queue::kGeometry;
  bool twoSided = false;
};

// Shaders that only the engine uses.
namespace shaders {
constexpr std::string_view kSky = "Engine/Sky";
constexpr std::string_view kCopy = "Engine/Copy";
}  // namespace shaders

}  // namespace quenzo
