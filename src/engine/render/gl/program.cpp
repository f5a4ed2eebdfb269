/*
 * Builds the shader programs from a few GLSL sources and keeps each one for reuse. A set of
 * feature bits and a pass number become a preamble of macros, which is put before a vertex and a
 * fragment source; the two are compiled and linked, and the uniform locations looked up. Get does
 * this the first time a combination is asked for and answers from its map afterwards. A graphics
 * context must be current throughout, and a shader that fails to build throws NotSupported with
 * the driver's log.
 */
#include "engine/render/gl/program.h"

#include <epoxy/gl.h>

#include <map>
#include <utility>

#include "engine/base/errors.h"
#include "engine/render/gl/shader_recipe.h"

namespace quenzo::gl {
namespace {

// A software renderer spends its time on fragments, so all that can be worked out per vertex is. Everything is highp
// because its half-precision path is the slower one.
constexpr const char* kVertexSource = R"glsl(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aNormal;

uniform mat4 uLocalToClip;
uniform mat4 uLocalToWorld;
uniform mat4 _ProjMatrix;
uniform vec4 uColor;
uniform vec4 uUvTransform;
uniform vec4 uFogCurve;  // Linear slope and offset, density, squared density.
uniform vec3 uEye;
uniform vec4 uLighting[6];

out vec4 vColor;
out vec3 vUvAndFog;
#ifdef REFLECTION
out vec4 vReflection;
#endif

vec3 Illuminate(vec3 position, vec3 normal) {
  vec3 skyAmbient = uLighting[0].rgb, groundAmbient = uLighting[1].rgb;
  vec3 sunColor = uLighting[2].rgb, toSun = uLighting[3].xyz;
  vec4 lampColorAndFalloff = uLighting[4], lampPlace = uLighting[5];

  vec3 light = mix(groundAmbient, skyAmbient, normal.y * 0.5 + 0.5);
  // The sun wraps a little around edges, so that no two faces of a box get the same shade.
  light += sunColor * max(dot(normal, toSun) * 0.8 + 0.2, 0.0);
  vec3 toLamp = lampPlace.xyz - position * lampPlace.w;
  float reach = max(1.0 - dot(toLamp, toLamp) * lampColorAndFalloff.a, 0.0);
  return light + lampColorAndFalloff.rgb * reach * reach * max(dot(normal, normalize(toLamp)), 0.0);
}

void main() {
  gl_Position = uLocalToClip * vec4(aPosition, 1.0);
  vColor = aColor * uColor;
  vUvAndFog = vec3(aUv * uUvTransform.xy + uUvTransform.zw, 0.0);
#ifdef FAR_PLANE
  gl_Position.z = gl_Position.w * 0.999999;
#endif
#ifdef FOG
  float depth = gl_Position.w;
  vUvAndFog.z = depth * uFogCurve.x + uFogCurve.y + 1.0 - exp(-max(depth, 0.0) * (uFogCurve.z + depth * uFogCurve.w));
#endif
#ifdef LIT
  mat3 axes = mat3(uLocalToWorld);
  vec3 squaredScale = vec3(dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2]));
  vec3 normal = normalize(axes * (aNormal / max(squaredScale, 1e-20)));
  vec3 position = (uLocalToWorld * vec4(aPosition, 1.0)).xyz;
  vec3 light = Illuminate(position, normal);
#ifdef RIM
  light += uColor.a * (1.1 - 0.8 * abs(dot(normal, normalize(uEye - position))));
#endif
  vColor.rgb *= light;
#endif
#ifdef REFLECTION
  vec3 scale = vec3(length(uLocalToWorld[0].xyz), length(uLocalToWorld[1].xyz), length(uLocalToWorld[2].xyz));
  vReflection = _ProjMatrix * vec4(aPosition * scale, 1.0);
#endif
}
)glsl";

// The order of the steps shapes the result: emission comes after greyscale, so a glow keeps its
// colour, and fog after emission, so that it fades the glow too. Premultiplying waits until the
// colour is final, and must precede OPAQUE, which overwrites the alpha it uses.
constexpr const char* kSurfaceSource = R"glsl(
uniform sampler2D uMainTexture;
uniform sampler2D uSecondTexture;
uniform vec3 uEmission;
uniform vec3 uFogColor;
uniform float uCutoff;

in vec4 vColor;
in vec3 vUvAndFog;
#ifdef REFLECTION
in vec4 vReflection;
#endif
out vec4 result;

void main() {
  vec4 color = vColor;
#ifdef TEXTURED
  color *= texture(uMainTexture, vUvAndFog.xy);
#endif
#ifdef CUTOUT
  if (color.a < uCutoff) discard;
#endif
#ifdef REFLECTION
  color.rgb = mix(color.rgb, textureProj(uSecondTexture, vReflection).rgb, 0.45);
#endif
#ifdef GREYSCALE
  color.rgb = vec3(dot(color.rgb, vec3(0.3, 0.59, 0.11)));
#endif
#ifdef EMISSION
  color.rgb += uEmission;
#endif
#ifdef FOG
  color.rgb = mix(color.rgb, uFogColor, clamp(vUvAndFog.z, 0.0, 1.0));
#endif
#ifdef PREMULTIPLY
  color.rgb *= color.a;
#endif
#ifdef OPAQUE
  color.a = 1.0;
#endif
  result = color;
}
)glsl";

// Pass 0 adds the second texture to the main one. The other passes average four taps, and pass 1
// then keeps only what exceeds the threshold: with a threshold of 0.5 and a gain of 2, 0.8 becomes
// 0.6 and 0.4 becomes 0.
constexpr const char* kBloomSource = R"glsl(
uniform sampler2D uMainTexture;
uniform sampler2D uSecondTexture;
uniform vec4 _Parameter;  // z: threshold, w: gain.
uniform vec4 _OffsetsA;
uniform vec4 _OffsetsB;

in vec3 vUvAndFog;
out vec4 result;

vec3 Tap(vec2 offset) { return texture(uMainTexture, vUvAndFog.xy + offset).rgb; }

void main() {
#if PASS == 0
  vec3 color = Tap(vec2(0.0)) + texture(uSecondTexture, vUvAndFog.xy).rgb;
#else
  vec3 color = (Tap(_OffsetsA.xy) + Tap(_OffsetsA.zw) + Tap(_OffsetsB.xy) + Tap(_OffsetsB.zw)) * 0.25;
#endif
#if PASS == 1
  color = max(color - _Parameter.z, 0.0) * _Parameter.w;
#endif
  result = vec4(color, 1.0);
}
)glsl";

// A feature tested in the sources needs a row here, or its #ifdef is never true. Bloom has none
// because Link answers it with a different fragment source.
constexpr std::pair<unsigned, const char*> kFeatureMacros[] = {
    {feature::kTextured, "TEXTURED"},
    {feature::kFog, "FOG"},
    {feature::kLit, "LIT"},
    {feature::kRim, "RIM"},
    {feature::kCutout, "CUTOUT"},
    {feature::kOpaque, "OPAQUE"},
    {feature::kGreyscale, "GREYSCALE"},
    {feature::kPremultiply, "PREMULTIPLY"},
    {feature::kEmission, "EMISSION"},
    {feature::kFarPlane, "FAR_PLANE"},
    {feature::kReflection, "REFLECTION"},
};

constexpr int kLogSize = 2048;

// GLSL wants #version before everything else, so it stands here and the sources must not have
// their own. Both stages get the same macros, which keeps the outputs of one in step with the
// inputs of the other, as with vReflection.
std::string Preamble(unsigned features, int pass) {
  std::string text =
      fmt::format("#version 300 es\nprecision highp float;\nprecision highp sampler2D;\n#define PASS {}\n", pass);
  for (const auto& [bit, macro] : kFeatureMacros) {
    if ((features & bit) != 0) text += fmt::format("#define {}\n", macro);
  }
  return text;
}

void AttachStage(GLuint program, GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint compiled = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled == GL_FALSE) {
    // Zeroed and cut to its size, so the message is a proper string even if the driver writes
    // nothing.
    char log[kLogSize] = {};
    glGetShaderInfoLog(shader, kLogSize, nullptr, log);
    throw NotSupported(fmt::format("A shader does not compile: {}", log));
  }
  glAttachShader(program, shader);
  // Only marks the shader: it lives on while attached and goes when the program is deleted.
  glDeleteShader(shader);
}

// Answers a new program that belongs to the caller. Attributes need no binding here, as the vertex
// source fixes their locations.
GLuint Link(unsigned features, int pass) {
  const GLuint program = glCreateProgram();
  const std::string preamble = Preamble(features, pass);
  AttachStage(program, GL_VERTEX_SHADER, preamble + kVertexSource);
  AttachStage(program, GL_FRAGMENT_SHADER,
              preamble + ((features & feature::kBloom) != 0 ? kBloomSource : kSurfaceSource));
  glLinkProgram(program);
  GLint linked = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked == GL_FALSE) {
    char log[kLogSize] = {};
    glGetProgramInfoLog(program, kLogSize, nullptr, log);
    throw NotSupported(fmt::format("A shader does not link: {}", log));
  }
  return program;
}

}  // namespace

// A uniform that this combination does not use gets -1, which Painter tests to skip the work for
// fog and lighting.
Program::Program(unsigned features, int pass) : id_(Link(features, pass)) {
  localToClip = Location("uLocalToClip");
  localToWorld = Location("uLocalToWorld");
  color = Location("uColor");
  uvTransform = Location("uUvTransform");
  emission = Location("uEmission");
  cutoff = Location("uCutoff");
  fogColor = Location("uFogColor");
  fogCurve = Location("uFogCurve");
  eye = Location("uEye");
  lighting = Location("uLighting");
  // The sampler units below are written to the program in use. They stay with the program, so
  // setting them once is enough.
  Use();
  glUniform1i(Location("uMainTexture"), kMainTextureUnit);
  glUniform1i(Location("uSecondTexture"), kSecondTextureUnit);
}

// The first call for a combination compiles and may take a while. A map does not move its entries
// as it grows, so the reference stays good, and recorded draws may keep its address.
const Program& Program::Get(unsigned features, int pass) {
  static std::map<std::pair<unsigned, int>, Program> programs;
  auto found = programs.find({features, pass});
  if (found == programs.end()) found = programs.emplace(std::pair(features, pass), Program(features, pass)).first;
  return found->second;
}

// Builds the plainest program and throws it away, so that whatever the driver does on its first
// compile is done here. The program does not enter Get's map.
void Program::SetUpCompiler() {
  glDeleteProgram(Link(0, 0));
}

void Program::Use() const {
  glUseProgram(id_);
}

int Program::Location(const std::string& uniform) const {
  return glGetUniformLocation(id_, uniform.c_str());
}

}  // namespace quenzo::gl
