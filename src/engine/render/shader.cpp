#include "engine/render/shader.h"

#include <array>

#include "engine/render/gl/shader_recipe.h"
#include "engine/scene/resources.h"

namespace quenzo {
namespace {

using namespace feature;
using render_queue::kGeometry;
using render_queue::kTransparent;

constexpr bool kTwoSided = true;

constexpr ShaderRecipe kRecipes[] = {
    {shaders::kLit, kLit | kFog | kOpaque},
    {shaders::kLitCutout, kLit | kFog | kOpaque | kCutout, Blending::None, DepthUse::TestAndWrite,
     render_queue::kCutout},
    {shaders::kLitTransparent, kLit | kFog, Blending::Alpha, DepthUse::Test, kTransparent},
    {shaders::kLitHighlight, kLit | kRim | kFog | kOpaque},
    {shaders::kUnlit, kFog | kOpaque},
    {shaders::kUnlitCutout, kFog | kOpaque | kCutout, Blending::None, DepthUse::TestAndWrite, render_queue::kCutout},
    {shaders::kUnlitTransparent, kFog, Blending::Alpha, DepthUse::Test, kTransparent},
    {shaders::kAdditive, kFog, Blending::Additive, DepthUse::Test, kTransparent, kTwoSided},
    {shaders::kMultiply, kFog | kPremultiply, Blending::Multiply, DepthUse::Test, kTransparent, kTwoSided},
    {shaders::kOverlay, 0, Blending::Alpha, DepthUse::None, kTransparent, kTwoSided},
    {shaders::kOverlayGreyscale, kGreyscale, Blending::Alpha, DepthUse::None, kTransparent, kTwoSided},
    {shaders::kOverlayAdditive, 0, Blending::Additive, DepthUse::None, kTransparent, kTwoSided},
    {shaders::kReflective, kReflection | kFog | kOpaque},
    {shaders::kBloom, kBloom, Blending::None, DepthUse::None, kGeometry, kTwoSided},
    {shaders::kSky, kFarPlane | kOpaque, Blending::None, DepthUse::Test, kGeometry, kTwoSided},
    {shaders::kCopy, 0, Blending::None, DepthUse::None, kGeometry, kTwoSided},
};

constexpr std::string_view kKindName = "shader";

Ref<Object> LoadShader(const ContentNode& document) {
  const Ref<Shader> shader = Shader::Find(document.Require("name").Text());
  if (!shader) document.Fail("there is no such shader");
  return shader;
}

void DefineShaders() {
  for (const ShaderRecipe& recipe : kRecipes) {
    const std::string name(recipe.name);
    Resources::Define(name, std::string(kKindName), [name] { return ContentNode::Parse("name: " + name); });
  }
}

const ResourceKind kKind = ResourceKind::Of<Shader>(std::string(kKindName), &LoadShader);
const ResourceSource kSource(&DefineShaders);

}  // namespace

Shader::Shader(const ShaderRecipe& recipe) : recipe_(recipe) {
  Asset::set_name(std::string(recipe.name));
}

Ref<Shader> Shader::Find(std::string_view name) {
  static std::array<Ref<Shader>, std::size(kRecipes)> shaders;
  const auto recipe = std::ranges::find(kRecipes, name, &ShaderRecipe::name);
  if (recipe == std::end(kRecipes)) return nullptr;

  Ref<Shader>& shader = shaders[recipe - kRecipes];
  if (!shader) {
    shader = Create<Shader>(*recipe);
    Lifetime::Protect(*shader);
  }
  return shader;
}

int Shader::renderQueue() const {
  return recipe_.queue;
}

}  // namespace quenzo
