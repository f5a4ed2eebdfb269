#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "engine/base/math.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"

namespace quenzo {

// The names of material properties. The first six are the material's own fields under another name.
namespace properties {
constexpr std::string_view kMainTex = "_MainTex";
constexpr std::string_view kColor = "_Color";
constexpr std::string_view kTintColor = "_TintColor";  // The same as kColor.
constexpr std::string_view kEmission = "_Emission";
constexpr std::string_view kAlpha = "_Alpha";
constexpr std::string_view kCutoff = "_Cutoff";
constexpr std::string_view kReflectionTex = "_ReflectionTex";
constexpr std::string_view kProjMatrix = "_ProjMatrix";
constexpr std::string_view kBloomTex = "_Bloom";
constexpr std::string_view kBloomParameter = "_Parameter";
constexpr std::string_view kOuterTapOffsets = "_OffsetsA";
constexpr std::string_view kInnerTapOffsets = "_OffsetsB";
}  // namespace properties

// A shader with its texture, colours and other inputs.
class Material : public Asset {
 public:
  using Value = std::variant<float, Vector4, Matrix4x4, Ref<Texture>>;
  using Values = std::map<std::string, Value, std::less<>>;

  explicit Material(Ref<Shader> shader);
  // Throws ArgumentError for an unknown shader.
  explicit Material(std::string_view shaderName);
  // A copy.
  explicit Material(Ref<Material> source);

  // One shared plain white material for each shader; never change it.
  static Ref<Material> Plain(std::string_view shaderName);

  bool HasProperty(std::string_view name) const;
  // A property that was never set reads as zero, or none.
  Color GetColor(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  Vector4 GetVector(std::string_view name) const;
  Ref<Texture> GetTexture(std::string_view name) const;
  void SetColor(std::string_view name, Color value);
  void SetFloat(std::string_view name, float value);
  void SetVector(std::string_view name, Vector4 value);
  void SetMatrix(std::string_view name, const Matrix4x4& value);
  void SetTexture(std::string_view name, Ref<Texture> value);
  // Only the main texture has an offset and a scale.
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vector2 value);
  void SetTextureScale(std::string_view name, Vector2 value);
  void CopyPropertiesFromMaterial(Ref<Material> source);

  // Chooses this material for the GL calls that follow.
  bool SetPass(int pass);

  // `renderQueue` when it is set, else the shader's.
  int queue() const;
  // The properties that are not fields.
  const Values& values() const { return values_; }

  Ref<Shader> shader;
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 0};
  float alpha = 1;  // Multiplies the alpha of `color`.
  float cutoff = 0.5f;
  Ref<Texture> mainTexture;
  Vector2 mainTextureOffset{0, 0};
  Vector2 mainTextureScale{1, 1};
  std::optional<int> renderQueue;
  bool doubleSided = false;
  bool fog = true;

 private:
  Values values_;
};

}  // namespace quenzo
