#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/lifetime.h"

namespace quenzo {

// The shaders there are. All show texture x vertex colour x material colour, plus the material's emission.
namespace shaders {
constexpr std::string_view kLit = "Lit";  // Sun and hemisphere ambient.
constexpr std::string_view kLitCutout = "Lit/Cutout";
constexpr std::string_view kLitTransparent = "Lit/Transparent";
constexpr std::string_view kLitHighlight = "Lit/Highlight";  // Brighter, with a glowing rim; alpha is the strength.
constexpr std::string_view kUnlit = "Unlit";                 // Also for light baked into vertex colours.
constexpr std::string_view kUnlitCutout = "Unlit/Cutout";
constexpr std::string_view kUnlitTransparent = "Unlit/Transparent";
constexpr std::string_view kAdditive = "Additive";
constexpr std::string_view kMultiply = "Multiply";
constexpr std::string_view kOverlay = "Overlay";  // Blended, two-sided, with no depth test and no fog: widgets.
constexpr std::string_view kOverlayGreyscale = "Overlay/Greyscale";
constexpr std::string_view kOverlayAdditive = "Overlay/Additive";
constexpr std::string_view kReflective = "Reflective";
constexpr std::string_view kBloom = "Bloom";  // Passes: 0 composite, 1 bright parts, 2 blur.
}  // namespace shaders

// Things are drawn in the order of their queues; those above kLastOpaque from back to front.
namespace render_queue {
constexpr int kGeometry = 2000;
constexpr int kCutout = 2450;
constexpr int kLastOpaque = 2500;
constexpr int kTransparent = 3000;
constexpr int kOverlay = 4000;
}  // namespace render_queue

struct ShaderRecipe;

// A way of drawing surfaces, found by name.
class Shader : public Asset {
 public:
  explicit Shader(const ShaderRecipe& recipe);

  // Answers none for an unknown name.
  static Ref<Shader> Find(std::string_view name);
  // Those that have been found so far, which are all that the materials made so far draw with.
  static std::vector<Ref<Shader>> Found();

  // A shader keeps the name by which it is found.
  void set_name(std::string) override {}

  bool isSupported() const { return true; }
  int renderQueue() const;
  const ShaderRecipe& recipe() const { return recipe_; }

  int maximumLOD = -1;

 private:
  const ShaderRecipe& recipe_;
};

}  // namespace quenzo
