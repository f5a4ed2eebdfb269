/*
 * Holds the inputs of a shader in two places: the common ones in plain fields, the rest by name in
 * a map. The getters and setters take a property name and pick the place, so code that knows only
 * names and code that uses the fields see the same values. Materials come from a recipe, from a
 * shader or as a copy of another, and SetPass hands one to GL.
 */
#include "engine/render/material.h"

#include "engine/render/gl/shader_recipe.h"
#include "engine/render/graphics.h"
#include "engine/scene/resources.h"

namespace quenzo {
namespace {

using namespace properties;

// Both names lead to the one `color` field, so a value set under either is read back under the
// other.
bool IsMainColor(std::string_view name) {
  return name == kColor || name == kTintColor;
}

template <class T>
T ValueOf(const Material::Values& values, std::string_view name) {
  const auto found = values.find(name);
  // `get_if` gives null when the name holds another type, so a float read as a vector yields the
  // default, just as a missing name does, and nothing throws.
  const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
  return value ? *value : T{};
}

// The form of the value picks its type: a list is a vector, text with a leading # a colour,
// anything else a number. Colours and numbers pass through the routing setters, so "_Alpha" here
// ends up in the `alpha` field.
void ReadProperties(Material& material, const ContentNode& properties) {
  for (const auto& [name, value] : properties.Entries()) {
    if (value.IsList()) {
      material.SetVector(name, value.As<Vector4>());
    } else if (value.Text().starts_with('#')) {
      material.SetColor(name, value.As<Color>());
    } else {
      material.SetFloat(name, value.As<float>());
    }
  }
}

Ref<Object> LoadMaterial(const ContentNode& recipe) {
  recipe.AllowKeys({"shader", "color", "emission", "alpha", "cutoff", "texture", "textureOffset", "textureScale",
                    "renderQueue", "doubleSided", "fog", "properties"});
  const Ref<Shader> shader = Shader::Find(recipe.Get("shader", std::string(shaders::kLit)));
  if (!shader) recipe["shader"].Fail("there is no such shader");

  const Ref<Material> material = Create<Material>(shader);
  // Each read passes the field's present value as the fallback, so a key left out keeps the
  // default from the class.
  material->color = recipe.Get("color", material->color);
  material->emission = recipe.Get("emission", material->emission);
  material->alpha = recipe.Get("alpha", material->alpha);
  material->cutoff = recipe.Get("cutoff", material->cutoff);
  material->mainTextureOffset = recipe.Get("textureOffset", material->mainTextureOffset);
  material->mainTextureScale = recipe.Get("textureScale", material->mainTextureScale);
  material->doubleSided = recipe.Get("doubleSided", material->doubleSided);
  material->fog = recipe.Get("fog", material->fog);
  // Set only when given: an empty `renderQueue` lets queue() go on following the shader.
  if (recipe.Has("renderQueue")) material->renderQueue = recipe["renderQueue"].As<int>();
  if (recipe.Has("texture")) FieldCodec<Ref<Texture>>::Read(material->mainTexture, recipe["texture"], {});
  // Comes last, so an entry such as "_Alpha" wins over the "alpha" key.
  ReadProperties(*material, recipe["properties"]);
  return material;
}

const ResourceKind kKind = ResourceKind::Of<Material>("material", &LoadMaterial);

}  // namespace

Material::Material(Ref<Shader> shader) : shader(std::move(shader)) {}

Material::Material(std::string_view shaderName) : shader(Shader::Find(shaderName)) {
  if (!shader) throw ArgumentError(fmt::format("There is no shader \"{}\"", shaderName));
}

// The source must not be null. The copy has its own map of values but refers to the same textures.
Material::Material(Ref<Material> source) : shader(source->shader) {
  set_name(source->name());
  CopyPropertiesFromMaterial(source);
}

Ref<Material> Material::Plain(std::string_view shaderName) {
  static std::map<std::string, Ref<Material>, std::less<>> plain;
  if (const auto found = plain.find(shaderName); found != plain.end()) return found->second;
  // Throws for an unknown shader before anything is stored, so a bad name leaves no entry behind.
  const Ref<Material> material = Create<Material>(shaderName);
  Lifetime::Protect(*material);
  plain.emplace(shaderName, material);
  return material;
}

// Names backed by fields count as present whatever the shader is. The two reflection names count
// when the shader has that feature, or once a value was set under them.
bool Material::HasProperty(std::string_view name) const {
  if (IsMainColor(name) || name == kMainTex || name == kEmission || name == kAlpha || name == kCutoff) return true;
  const bool reflects = shader && (shader->recipe().features & feature::kReflection) != 0;
  return values_.contains(name) || (reflects && (name == kReflectionTex || name == kProjMatrix));
}

Color Material::GetColor(std::string_view name) const {
  if (IsMainColor(name)) return color;
  if (name == kEmission) return emission;
  const Vector4 value = GetVector(name);
  return {value.x, value.y, value.z, value.w};
}

float Material::GetFloat(std::string_view name) const {
  if (name == kAlpha) return alpha;
  return name == kCutoff ? cutoff : ValueOf<float>(values_, name);
}

Vector4 Material::GetVector(std::string_view name) const {
  return ValueOf<Vector4>(values_, name);
}

Ref<Texture> Material::GetTexture(std::string_view name) const {
  return name == kMainTex ? mainTexture : ValueOf<Ref<Texture>>(values_, name);
}

void Material::SetColor(std::string_view name, Color value) {
  if (IsMainColor(name)) {
    color = value;
  } else if (name == kEmission) {
    emission = value;
  } else {
    // Other colours are kept as vectors, so GetVector reads them too, with red in x and alpha in
    // w.
    SetVector(name, {value.r, value.g, value.b, value.a});
  }
}

void Material::SetFloat(std::string_view name, float value) {
  if (name == kAlpha) {
    alpha = value;
  } else if (name == kCutoff) {
    cutoff = value;
  } else {
    // A name holds one value at a time: this also replaces a vector, matrix or texture stored
    // under it.
    values_[std::string(name)] = value;
  }
}

void Material::SetVector(std::string_view name, Vector4 value) {
  values_[std::string(name)] = value;
}

void Material::SetMatrix(std::string_view name, const Matrix4x4& value) {
  values_[std::string(name)] = value;
}

void Material::SetTexture(std::string_view name, Ref<Texture> value) {
  if (name == kMainTex) {
    mainTexture = value;
  } else {
    values_[std::string(name)] = value;
  }
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  return name == kMainTex ? mainTextureOffset : Vector2::zero;
}

void Material::SetTextureOffset(std::string_view name, Vector2 value) {
  if (name == kMainTex) mainTextureOffset = value;
}

void Material::SetTextureScale(std::string_view name, Vector2 value) {
  if (name == kMainTex) mainTextureScale = value;
}

// Leaves the shader and the name alone. The map is replaced whole, so values that only this
// material had are gone afterwards.
void Material::CopyPropertiesFromMaterial(Ref<Material> source) {
  color = source->color;
  emission = source->emission;
  alpha = source->alpha;
  cutoff = source->cutoff;
  mainTexture = source->mainTexture;
  mainTextureOffset = source->mainTextureOffset;
  mainTextureScale = source->mainTextureScale;
  renderQueue = source->renderQueue;
  doubleSided = source->doubleSided;
  fog = source->fog;
  values_ = source->values_;
}

// The pass number has no effect. Without a shader the material is still handed to GL, but the
// answer is false.
bool Material::SetPass(int /*pass*/) {
  GL::UseMaterial(this);
  return static_cast<bool>(shader);
}

int Material::queue() const {
  return renderQueue.value_or(shader ? shader->renderQueue() : render_queue::kGeometry);
}

}  // namespace quenzo
