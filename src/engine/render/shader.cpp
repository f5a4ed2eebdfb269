/*
 * Turns the table of recipes into shaders that are found by name. Find() makes at most one Shader
 * for each row and keeps it in FoundShaders() at the row's index. Resources lead to the same
 * objects: DefineShaders() gives each recipe a small document holding its name, and LoadShader()
 * passes that name back to Find().
 */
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

// The world's shaders fade into fog and add an emission in every view, with values that change nothing where there is
// no fog or no flash: a camera without fog and a model that flashes as it is hit draw with the same program as the
// rest, so the renderer compiles and keeps a quarter as many.
constexpr ShaderRecipe kRecipes[] = {
    {shaders::kLit, kLit | kFog | kEmission | kOpaque},
    {shaders::kLitCutout, kLit | kFog | kEmission | kOpaque | kCutout, Blending::None, DepthUse::TestAndWrite,
     render_queue::kCutout},
    {shaders::kLitTransparent, kLit | kFog | kEmission, Blending::Alpha, DepthUse::Test, kTransparent},
    {shaders::kLitHighlight, kLit | kRim | kFog | kEmission | kOpaque},
    {shaders::kUnlit, kFog | kEmission | kOpaque},
    {shaders::kUnlitCutout, kFog | kEmission | kOpaque | kCutout, Blending::None, DepthUse::TestAndWrite,
     render_queue::kCutout},
    {shaders::kUnlitTransparent, kFog | kEmission, Blending::Alpha, DepthUse::Test, kTransparent},
    {shaders::kAdditive, kFog | kEmission, Blending::Additive, DepthUse::Test, kTransparent, kTwoSided},
    {shaders::kMultiply, kFog | kEmission | kPremultiply, Blending::Multiply, DepthUse::Test, kTransparent, kTwoSided},
    {shaders::kOverlay, 0, Blending::Alpha, DepthUse::None, kTransparent, kTwoSided},
    {shaders::kOverlayGreyscale, kGreyscale, Blending::Alpha, DepthUse::None, kTransparent, kTwoSided},
    {shaders::kOverlayAdditive, 0, Blending::Additive, DepthUse::None, kTransparent, kTwoSided},
    {shaders::kReflective, kReflection | kFog | kEmission | kOpaque},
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
    // The closure captures its own copy of the name, because the local string is gone by the time
    // the document is asked for. For the second row the document reads "name: Lit/Cutout".
    Resources::Define(name, std::string(kKindName), [name] { return ContentNode::Parse("name: " + name); });
  }
}

// Nothing here uses these two by name; they exist for what their constructors do with the
// functions passed in.
const ResourceKind kKind = ResourceKind::Of<Shader>(std::string(kKindName), &LoadShader);
const ResourceSource kSource(&DefineShaders);

// A static inside a function is built at the first call, so Find() also works while other files'
// statics are still being initialised. Slot i belongs to kRecipes[i] and stays null until that
// shader is found.
std::array<Ref<Shader>, std::size(kRecipes)>& FoundShaders() {
  static std::array<Ref<Shader>, std::size(kRecipes)> shaders;
  return shaders;
}

}  // namespace

// Only a reference to the recipe is kept, so it must outlive the shader, as the rows of kRecipes
// do. The base class's set_name is called by name because the override in Shader ignores its
// argument.
Shader::Shader(const ShaderRecipe& recipe) : recipe_(recipe) {
  Asset::set_name(std::string(recipe.name));
}

Ref<Shader> Shader::Find(std::string_view name) {
  const auto recipe = std::ranges::find(kRecipes, name, &ShaderRecipe::name);
  if (recipe == std::end(kRecipes)) return nullptr;

  // A reference to the slot, so that the assignment below fills the table and later calls return
  // the same shader. An unknown name has already returned and takes no slot.
  Ref<Shader>& shader = FoundShaders()[recipe - kRecipes];
  if (!shader) {
    shader = Create<Shader>(*recipe);
    Lifetime::Protect(*shader);
  }
  return shader;
}

// Lists the shaders in the order of the table, not in the order they were found.
std::vector<Ref<Shader>> Shader::Found() {
  std::vector<Ref<Shader>> found;
  for (const Ref<Shader>& shader : FoundShaders()) {
    if (shader) found.push_back(shader);
  }
  return found;
}

int Shader::renderQueue() const {
  return recipe_.queue;
}

}  // namespace quenzo
