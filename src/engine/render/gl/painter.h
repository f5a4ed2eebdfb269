#pragma once

#include <optional>

#include "engine/render/atmosphere.h"
#include "engine/render/display.h"
#include "engine/render/draw_list.h"

namespace quenzo {
class OcclusionMap;
class RenderTexture;
class SceneLights;
}  // namespace quenzo

namespace quenzo::gl {

class Program;

// Where batches are drawn and how they are seen.
struct View {
  // All of `target`, measured in its pixels.
  static View InPixels(Ref<RenderTexture> target);
  // The same viewport, measured in its pixels, with no light or fog.
  View InPixels() const;

  Ref<RenderTexture> target;
  Rect viewport;
  Matrix4x4 worldToClip = Matrix4x4::identity;
  Vector3 eye;
  std::optional<Fog> fog;
  const SceneLights* lights = nullptr;  // None: lit shaders get the scene's sun.
  // What the picture's opaque faces hide: the runs of a grouped mesh behind them are not handed over.
  const OcclusionMap* occlusion = nullptr;
};

// Keeps the draws handed over from `Start` to `Stop` as the driver was given them (each mesh's triangles, the
// program, the textures, the raster state, the target and its scissor), so that they can be handed over again without
// the work that chose them: the driver's own cost for the same draws. The uniforms are left as they stand.
class DrawRecording {
 public:
  enum class Replay {
    Same,           // Every draw as it was.
    StatesOnly,     // Every draw's state, each handing over only its first triangle.
    TrianglesOnly,  // The same triangles with the first draw's state, in one draw for each mesh.
    // Each row of draws that follow one another on one mesh and target with the same program and raster state, and
    // differ at most in their main texture, as one draw with the row's first state: what drawing such textures from
    // one array would hand over.
    Joined,
  };

  static void Start();
  static void Stop();
  static int draws();
  static int triangles();
  // The draws whose program, textures or raster state differ from the draw before.
  static int stateChanges();
  // The meshes drawn, so the draws of TrianglesOnly.
  static int meshes();
  // The draws of Joined.
  static int joinedDraws();
  // Hands the kept draws over `times` times and answers the game thread's processor time for one hand-over, in ms.
  // The picture is finished after each, untimed.
  static double HandOver(Replay replay, int times);
};

// Turns batches into OpenGL calls. Every draw sets all the state that it depends on (drivers drop what is redundant),
// so a painter may be used in the middle of another's work.
class Painter {
 public:
  explicit Painter(View view) : view_(std::move(view)) {}

  void Clear(Color color) const;
  void ClearDepth(const std::optional<ClipRect>& clip = {}) const;
  void Draw(const Batch& batch, int pass = 0) const;

  // What a measurement may leave out of the picture to learn what it costs; every draw is made otherwise.
  enum class Kind {
    None,
    Interface,  // Drawn flat, without depth: the interface and marks that show through walls.
    Blended,    // Blended into the world: smoke, flames, stains, glass.
    Sky,
  };
  static inline Kind leftOut = Kind::None;

  static inline bool revertBackfacing = false;
  static inline FrameStatistics statistics;

 private:
  // Answers false when nothing is left of the viewport.
  bool Target(const std::optional<ClipRect>& clip) const;
  Vector2 ToPixels(Vector3 point) const;
  unsigned FeaturesOf(const Material& material, bool textured) const;
  void SetUniforms(const Program& program, const Batch& batch, const Material& material) const;
  void SetFog(const Program& program, const Material& material) const;

  View view_;
  mutable bool scissored_ = false;
  mutable Rect scissor_;
};

}  // namespace quenzo::gl
