/*
 * Turns batches into OpenGL calls. A draw works out its index range, picks the parts of a large
 * mesh that the camera may see, binds textures, then target, program, uniforms and raster state,
 * and hands the triangles over. Choosing the target also settles the scissor, which is kept in
 * mutable members that the rest of the draw reads. While a recording is on, each draw is also
 * appended to one list shared by all painters, which can then be counted, or handed over again and
 * timed. The lists and scratch vectors are plain statics without locks, so all of this belongs to
 * the one thread that has the graphics context.
 */
#include "engine/render/gl/painter.h"

#include <epoxy/gl.h>

#include <cmath>
#include <ctime>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <unordered_set>

#include "engine/render/gl/objects.h"
#include "engine/render/gl/program.h"
#include "engine/render/gl/shader_recipe.h"
#include "engine/render/material.h"
#include "engine/render/pipeline/occlusion.h"
#include "engine/render/pipeline/scene_lights.h"
#include "engine/render/pipeline/spatial.h"
#include "engine/render/pipeline/triangle_runs.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"

namespace quenzo::gl {
namespace {

// Overlays are flat, so their depth range only has to be generous.
constexpr float kOverlayDepth = 1e5f;
// The least distance FogCurve divides by: fog that ends where it starts, or before, gets a slope
// of 1000 instead of an infinite or negative one.
constexpr float kShortestFog = 1e-3f;
// A fogged program drawn where there is no fog: the curve stays below zero at every depth, so no colour changes. One
// program then serves both, and the renderer has half as many to compile and keep.
constexpr Vector4 kNoFog(0, -1, 0, 0);

// The numbers go over untransposed, so the matrix must store its columns one after another. OpenGL
// ignores a location of -1, so a uniform that the program lacks needs no test here.
void SetMatrix(int location, const Matrix4x4& matrix) {
  glUniformMatrix4fv(location, 1, GL_FALSE, matrix.data());
}

void Switch(GLenum capability, bool on) {
  on ? glEnable(capability) : glDisable(capability);
}

// Alpha adds up as coverage, so that a picture drawn on a clear background can be laid over another.
void SetBlending(Blending blending) {
  Switch(GL_BLEND, blending != Blending::None);
  switch (blending) {
    // The factors may stay as they are, since nothing reads them while blending is off.
    case Blending::None:
      return;
    case Blending::Alpha:
      // Alpha has a source factor of one: a half-covering layer on a clear picture leaves 0.5, and
      // a second one 0.5 + 0.5 * 0.5 = 0.75. With the colour's factor the first would leave only
      // 0.25.
      return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    case Blending::Additive:
      // Zero and one for alpha: added light leaves the coverage of the picture below as it was.
      return glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    case Blending::Multiply:
      // The picture's colour is multiplied by source + 1 - alpha, which suits a source already
      // multiplied by its alpha: 0.25 at alpha 0.5 leaves 0.75 of what was there.
      return glBlendFuncSeparate(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  }
}

// The order decides: a recipe without depth counts as Interface even if it also blends or lies on
// the far plane. Opaque surfaces answer None, which Draw never leaves out.
Painter::Kind KindOf(const ShaderRecipe& recipe) {
  if (recipe.depth == DepthUse::None) return Painter::Kind::Interface;
  if ((recipe.features & feature::kFarPlane) != 0) return Painter::Kind::Sky;
  return recipe.blending != Blending::None ? Painter::Kind::Blended : Painter::Kind::None;
}

// Shader and material can each turn culling off. Draw asks this too when it drops back-facing
// triangles itself, so both must agree, or triangles that the device would have shown go missing.
bool CullsBackFaces(const Material& material) {
  return !material.shader->recipe().twoSided && !material.doubleSided;
}

// Sets every piece of raster state afresh, whatever the draw before left. A mirroring matrix turns
// the triangles' winding round, so the front face is turned round with it.
void SetRasterState(const Material& material, bool mirrored) {
  const ShaderRecipe& recipe = material.shader->recipe();
  SetBlending(recipe.blending);
  Switch(GL_DEPTH_TEST, recipe.depth != DepthUse::None);
  // Equal depth passes, so a surface drawn again at exactly the same depth is not rejected by its
  // own first drawing.
  glDepthFunc(GL_LEQUAL);
  glDepthMask(recipe.depth == DepthUse::TestAndWrite);
  Switch(GL_CULL_FACE, CullsBackFaces(material));
  glFrontFace(mirrored ? GL_CCW : GL_CW);
}

void Bind(Texture& texture, int unit) {
  glActiveTexture(GL_TEXTURE0 + unit);  // An upload binds too, and must not displace the other unit's texture.
  texture.OnDevice().Bind(unit, texture.filterMode, texture.wrapMode);
}

// Reflection comes before bloom where a recipe has both, as there is one second unit. The answer
// may be empty, and FeaturesOf relies on that to drop the reflection.
Ref<Texture> SecondTexture(const Material& material) {
  const unsigned features = material.shader->recipe().features;
  if ((features & feature::kReflection) != 0) return material.GetTexture(properties::kReflectionTex);
  if ((features & feature::kBloom) != 0) return material.GetTexture(properties::kBloomTex);
  return {};
}

// The program must be in use already, since uniforms go to the current one. This is how uniforms
// that Program keeps no location for, such as _ProjMatrix and _Parameter, get their values. Values
// of other types are passed over.
void SetNamedValues(const Program& program, const Material& material) {
  for (const auto& [name, value] : material.values()) {
    if (const auto* vector = std::get_if<Vector4>(&value)) glUniform4fv(program.Location(name), 1, &vector->x);
    if (const auto* matrix = std::get_if<Matrix4x4>(&value)) SetMatrix(program.Location(name), *matrix);
  }
}

// Fog must fade a surface towards whatever its blending leaves unseen.
Color FogColorFor(Blending blending, Color color) {
  if (blending == Blending::Additive) return {0, 0, 0, 1};
  if (blending == Blending::Multiply) return {1, 1, 1, 1};
  return color;
}

// Fills either the linear half (x, y) or the exponential half (z, w) of the vertex shader's
// uFogCurve. The half left at zero adds nothing there, as 1 - exp(0) is 0.
Vector4 FogCurve(const Fog& fog) {
  if (fog.mode == FogMode::Exponential) return {0, 0, fog.density, 0};
  if (fog.mode == FogMode::ExponentialSquared) return {0, 0, 0, fog.density * fog.density};
  // Fog from 10 to 30 gives a slope of 0.05 and an offset of -0.5, hence 0 at depth 10, 0.5 at 20
  // and 1 at 30.
  const float slope = 1 / std::max(fog.end - fog.start, kShortestFog);
  return {slope, -fog.start * slope, 0, 0};
}

// A power of two shares no bit with the number below it: 64 & 63 is 0, but 48 & 47 is 32. Zero
// would pass that test, so it is ruled out first.
bool PowerOfTwo(int size) {
  return size > 0 && (size & (size - 1)) == 0;
}

// What the software renderer compiles a draw's code for; a new mix costs a frame a compile. It addresses a texture
// whose sides are powers of two by other code than one whose sides are not.
uint64_t SamplingOf(const Ref<Texture>& texture) {
  if (!texture) return 0;
  // The lowest bit tells any texture from none. A texture of 64 by 48 sets bit 5 but not bit 6.
  // The whole must stay within eight bits, because IsNewDrawState puts the second texture's value
  // eight bits above the first's.
  return 1 | static_cast<uint64_t>(texture->filterMode) << 1 | static_cast<uint64_t>(texture->wrapMode) << 3 |
         static_cast<uint64_t>(texture->OnDevice().mipmaps()) << 4 |
         static_cast<uint64_t>(PowerOfTwo(texture->width())) << 5 |
         static_cast<uint64_t>(PowerOfTwo(texture->height())) << 6;
}

// Answers true the first time a mix comes up and remembers it for the rest of the run, so it must
// be asked just once for each draw.
bool IsNewDrawState(const Program& program, const Material& material, const Ref<Texture>& main,
                    const Ref<Texture>& second, bool scissored, const RenderTexture& target) {
  static std::unordered_set<uint64_t> seen;
  const ShaderRecipe& recipe = material.shader->recipe();
  // Each part has its own bits: the program's name below 20, blending from 20, depth use from 24,
  // three flags at 29 to 31, and the two textures from 32 and 40. A part that outgrew its place
  // would make different mixes look alike.
  const uint64_t key = static_cast<uint64_t>(program.id()) | static_cast<uint64_t>(recipe.blending) << 20 |
                       static_cast<uint64_t>(recipe.depth) << 24 | static_cast<uint64_t>(scissored) << 29 |
                       static_cast<uint64_t>(target.depth() > 0) << 30 |
                       static_cast<uint64_t>(target.antiAliasing > 1) << 31 | SamplingOf(main) << 32 |
                       SamplingOf(second) << 40;
  return seen.insert(key).second;
}

// One draw with all that is needed to repeat it except its uniforms. The program is a bare
// pointer, which stays good because Program::Get never drops a program from its map.
struct RecordedDraw {
  std::shared_ptr<MeshBuffers> buffers;
  // True if Draw sent a list of chosen triangles, false if it sent the unbroken range that begins
  // at firstIndex.
  bool listed = false;
  int firstIndex = 0;
  // Filled for unlisted draws as well, where its size serves as the index count.
  std::vector<uint32_t> indices;  // The triangles handed over.
  const Program* program = nullptr;
  Ref<Material> material;
  bool mirrored = false;
  Ref<Texture> main;
  Ref<Texture> second;
  Ref<RenderTexture> target;
  Rect viewport;
  bool scissored = false;
  Rect scissor;
};

struct Recording {
  bool on = false;
  std::vector<RecordedDraw> draws;
  // Copies of the meshes drawn, made as they are recorded: what the draw queue joins lives only for its picture.
  std::map<std::tuple<const DynamicMesh*, size_t, size_t>, std::shared_ptr<MeshBuffers>> copies;
};

// Never destroyed, so the buffers, materials and textures that it holds are not torn down among
// the statics at exit.
Recording& TheRecording() {
  static auto* recording = new Recording;
  return *recording;
}

void Record(const Batch& batch, const Program& program, const Ref<Material>& material, bool mirrored,
            const Ref<Texture>& main, const Ref<Texture>& second, const View& view, bool scissored, const Rect& scissor,
            bool listed, const std::vector<uint32_t>& seen, int indexCount) {
  Recording& recording = TheRecording();
  const DynamicMesh& mesh = *batch.mesh;
  // The counts are part of the key, so a mesh that has grown since its last draw gets a new copy.
  // Draws of an unchanged mesh share one, which lets Joinable and meshes() tell meshes apart by
  // pointer.
  std::shared_ptr<MeshBuffers>& copy = recording.copies[{&mesh, mesh.vertices.size(), mesh.indices.size()}];
  if (!copy) {
    copy = std::make_shared<MeshBuffers>();
    copy->Upload(mesh);
  }
  RecordedDraw draw{.buffers = copy,
                    .listed = listed,
                    .firstIndex = batch.firstIndex,
                    .program = &program,
                    .material = material,
                    .mirrored = mirrored,
                    .main = main,
                    .second = second,
                    .target = view.target,
                    .viewport = view.viewport,
                    .scissored = scissored,
                    .scissor = scissor};
  if (listed) {
    draw.indices = seen;
  } else {
    // A repeat of the draw as it was needs only the count, but TrianglesOnly and Joined string the
    // indices of several draws together and need the numbers themselves.
    draw.indices.assign(mesh.indices.begin() + batch.firstIndex, mesh.indices.begin() + batch.firstIndex + indexCount);
  }
  recording.draws.push_back(std::move(draw));
}

// Compares what the driver is told, not which material told it: two materials whose recipes and
// culling agree count as the same. Mesh, target and scissor are left out.
bool SameState(const RecordedDraw& a, const RecordedDraw& b) {
  const ShaderRecipe& x = a.material->shader->recipe();
  const ShaderRecipe& y = b.material->shader->recipe();
  return a.program == b.program && a.main == b.main && a.second == b.second && x.blending == y.blending &&
         x.depth == y.depth && CullsBackFaces(*a.material) == CullsBackFaces(*b.material) && a.mirrored == b.mirrored;
}

// Whether `b` could be drawn in one draw with `a`, its textures taken from one array.
bool Joinable(const RecordedDraw& a, const RecordedDraw& b) {
  const ShaderRecipe& x = a.material->shader->recipe();
  const ShaderRecipe& y = b.material->shader->recipe();
  // The buffers must match because indices mean something only with their own vertices. Main
  // textures may differ, but both draws must have one or neither. Scissor rectangles matter only
  // while the scissor is on.
  return a.buffers == b.buffers && a.program == b.program && a.second == b.second && x.blending == y.blending &&
         x.depth == y.depth && CullsBackFaces(*a.material) == CullsBackFaces(*b.material) && a.mirrored == b.mirrored &&
         a.target == b.target && a.viewport == b.viewport && a.scissored == b.scissored &&
         (!a.scissored || a.scissor == b.scissor) && static_cast<bool>(a.main) == static_cast<bool>(b.main);
}

void SetTarget(const RecordedDraw& draw) {
  draw.target->framebuffer().BindForDrawing();
  glViewport(draw.viewport.x, draw.viewport.y, draw.viewport.width, draw.viewport.height);
  Switch(GL_SCISSOR_TEST, draw.scissored);
  glScissor(draw.scissor.x, draw.scissor.y, draw.scissor.width, draw.scissor.height);
}

void SetState(const RecordedDraw& draw) {
  // Textures come before the target, as in Painter::Draw, because reading a multisampled texture
  // binds a framebuffer and would displace the target.
  if (draw.main) Bind(*draw.main, Program::kMainTextureUnit);
  if (draw.second) Bind(*draw.second, Program::kSecondTextureUnit);
  SetTarget(draw);
  draw.program->Use();
  SetRasterState(*draw.material, draw.mirrored);
}

// Replays the list without choosing anything anew and without sending uniforms, so each program
// draws with the values it was given last. The picture may therefore differ from the recorded one;
// the cost is what counts.
void HandOverRecorded(DrawRecording::Replay replay) {
  const std::vector<RecordedDraw>& draws = TheRecording().draws;
  if (replay == DrawRecording::Replay::TrianglesOnly) {
    // The first draw lends its state to all, so there has to be one.
    if (draws.empty()) return;
    SetState(draws.front());
    // One list for each mesh copy. The map goes by address, so the order of the draws is not kept.
    std::map<MeshBuffers*, std::vector<uint32_t>> joined;
    for (const RecordedDraw& draw : draws) {
      std::vector<uint32_t>& indices = joined[draw.buffers.get()];
      indices.insert(indices.end(), draw.indices.begin(), draw.indices.end());
    }
    for (auto& [buffers, indices] : joined) {
      buffers->DrawListed(indices);
    }
    return;
  }
  if (replay == DrawRecording::Replay::Joined) {
    // Keeps its memory from one call to the next, so repeated timings do not pay for growing it
    // again.
    static std::vector<uint32_t> row;
    for (size_t i = 0; i < draws.size();) {
      // The row reaches up to, not including, `end`. Only neighbours join: draws of states A, A,
      // B, A make three rows, the same number that joinedDraws counts.
      size_t end = i + 1;
      while (end < draws.size() && Joinable(draws[i], draws[end]))
        ++end;
      SetState(draws[i]);
      // A lone unlisted draw can go over as the range it was. Several ranges need not touch, so a
      // longer row is always written out as a list.
      if (end == i + 1 && !draws[i].listed) {
        draws[i].buffers->Draw(draws[i].firstIndex, static_cast<int>(draws[i].indices.size()));
      } else {
        row.clear();
        for (size_t k = i; k < end; ++k) {
          row.insert(row.end(), draws[k].indices.begin(), draws[k].indices.end());
        }
        draws[i].buffers->DrawListed(row);
      }
      i = end;
    }
    return;
  }
  static std::vector<uint32_t> first(3);
  for (const RecordedDraw& draw : draws) {
    SetState(draw);
    if (replay == DrawRecording::Replay::StatesOnly) {
      // Copies at most three indices, so a shorter list is not read past its end.
      std::copy_n(draw.indices.begin(), std::min<size_t>(3, draw.indices.size()), first.begin());
      draw.listed ? draw.buffers->DrawListed(first) : draw.buffers->Draw(draw.firstIndex, 3);
    } else if (draw.listed) {
      draw.buffers->DrawListed(draw.indices);
    } else {
      draw.buffers->Draw(draw.firstIndex, static_cast<int>(draw.indices.size()));
    }
  }
}

// Processor time of the calling thread alone: waiting for the device is not counted, nor is work
// the driver does on threads of its own.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

}  // namespace

// Begins afresh: the previous recording goes, along with its copies of the meshes.
void DrawRecording::Start() {
  TheRecording().draws.clear();
  TheRecording().copies.clear();
  TheRecording().on = true;
}

// The draws stay, so that they can be counted and handed over afterwards, until the next Start.
void DrawRecording::Stop() {
  TheRecording().on = false;
}

int DrawRecording::draws() {
  return static_cast<int>(TheRecording().draws.size());
}

int DrawRecording::triangles() {
  int triangles = 0;
  for (const RecordedDraw& draw : TheRecording().draws) {
    triangles += static_cast<int>(draw.indices.size()) / 3;
  }
  return triangles;
}

// The first draw counts as a change, so states A, A, B, A give 3.
int DrawRecording::stateChanges() {
  const std::vector<RecordedDraw>& draws = TheRecording().draws;
  int changes = 0;
  for (size_t i = 0; i < draws.size(); ++i) {
    if (i == 0 || !SameState(draws[i - 1], draws[i])) ++changes;
  }
  return changes;
}

int DrawRecording::meshes() {
  std::set<MeshBuffers*> meshes;
  for (const RecordedDraw& draw : TheRecording().draws) {
    meshes.insert(draw.buffers.get());
  }
  return static_cast<int>(meshes.size());
}

int DrawRecording::joinedDraws() {
  const std::vector<RecordedDraw>& draws = TheRecording().draws;
  int joined = 0;
  for (size_t i = 0; i < draws.size(); ++i) {
    if (i == 0 || !Joinable(draws[i - 1], draws[i])) ++joined;
  }
  return joined;
}

double DrawRecording::HandOver(Replay replay, int times) {
  const std::vector<RecordedDraw>& draws = TheRecording().draws;
  // Below, the first draw's target is needed and the sum is divided by `times`, so neither may be
  // missing or zero.
  if (draws.empty() || times <= 0) return 0;
  double spent = 0;
  for (int time = 0; time < times; ++time) {
    const double start = ThreadMilliseconds();
    HandOverRecorded(replay);
    spent += ThreadMilliseconds() - start;
    // Without this wait, work still queued from one round could slow the next and be charged to
    // it.
    draws.front().target->framebuffer().Finish();
  }
  return spent / times;
}

View View::InPixels(Ref<RenderTexture> target) {
  return View{.target = target, .viewport = Rect(0, 0, target->width(), target->height())}.InPixels();
}

View View::InPixels() const {
  // Eye, fog, lights and occlusion fall back to their defaults. Points count from the viewport's
  // lower left corner, not the target's: in a viewport of 800 by 600, (400, 300) is the middle
  // wherever the viewport lies.
  return {.target = target,
          .viewport = viewport,
          .worldToClip = Matrix4x4::Ortho(0, viewport.width, 0, viewport.height, -kOverlayDepth, kOverlayDepth)};
}

void Painter::Clear(Color color) const {
  // Clearing heeds the scissor but not the viewport, so it is the scissor set by Target that keeps
  // it inside the viewport.
  if (!Target({})) return;
  // Clearing heeds the depth mask too: after a draw that did not write depth, the old depths would
  // otherwise remain.
  glDepthMask(GL_TRUE);
  glClearColor(color.r, color.g, color.b, color.a);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Painter::ClearDepth(const std::optional<ClipRect>& clip) const {
  if (!Target(clip)) return;
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
}

void Painter::Draw(const Batch& batch, int pass) const {
  // A batch that asks for 12 indices from 30 on in a mesh of 36 gets 6. One that starts beyond the
  // end gets a negative count and is turned away below.
  const int available = batch.mesh->indexCount() - batch.firstIndex;
  const int indexCount = batch.indexCount == Batch::kAllIndices ? available : std::min(batch.indexCount, available);
  const Ref<Material> chosen = batch.material ? batch.material : Material::Plain(shaders::kOverlay);
  const Material& material = *chosen;
  if (indexCount <= 0 || !material.shader) return;
  if (leftOut != Kind::None && KindOf(material.shader->recipe()) == leftOut) return;

  const Ref<Texture> texture = batch.texture ? batch.texture : material.mainTexture;
  const unsigned features = FeaturesOf(material, static_cast<bool>(texture));
  // Only the runs of a large mesh that the camera may see are handed over, and of them, where the device culls back
  // faces, only the triangles that it would not cull. A shader that moves everything onto the far plane shows what
  // lies nearer or farther than the frustum's depth too, so only its sides leave runs out.
  const bool mirrored = Mirrors(batch.localToWorld) != revertBackfacing;
  // Scratch space shared by all draws, valid only until the next one, which is why Record copies
  // it.
  static std::vector<uint32_t> seen;
  RunsSeen runs = RunsSeen::All;
  if (!batch.mesh->runs.empty()) {
    // With the mesh's own matrix included, the frustum and the centre lie in the mesh's
    // coordinates, so its runs can be tested without being transformed.
    const Matrix4x4 localToClip = view_.worldToClip * batch.localToWorld;
    // Front faces turn clockwise on the screen, or anticlockwise where the matrix mirrors them.
    const Vector4 centre = ProjectionCentre(localToClip) * (mirrored ? -1.0f : 1.0f);
    const OcclusionMap* occlusion =
        view_.occlusion && !batch.clip && OcclusionMap::Tested(material) ? view_.occlusion : nullptr;
    const Frustum frustum = (features & feature::kFarPlane) != 0 ? Frustum::Sides(localToClip) : Frustum(localToClip);
    runs = SeeRuns(*batch.mesh, batch.firstIndex, indexCount, frustum, seen,
                   CullsBackFaces(material) ? &centre : nullptr, occlusion, &localToClip);
  }
  if (runs == RunsSeen::None) return;

  // The order matters: making a framebuffer binds a texture, and reading a multisampled texture binds a framebuffer.
  view_.target->framebuffer();
  if (texture) Bind(*texture, Program::kMainTextureUnit);
  const Ref<Texture> second = SecondTexture(material);
  if (second) Bind(*second, Program::kSecondTextureUnit);
  if (!Target(batch.clip)) return;

  const Program& program = Program::Get(features, pass);
  // Has to come before SetUniforms, which writes to whichever program is in use.
  program.Use();
  SetUniforms(program, batch, material);
  SetRasterState(material, mirrored);
  // Must follow Target, which sets the scissor that is recorded here.
  if (TheRecording().on) {
    Record(batch, program, chosen, mirrored, texture, second, view_, scissored_, scissor_, runs == RunsSeen::Some, seen,
           indexCount);
  }
  if (runs == RunsSeen::Some) {
    batch.mesh->OnDevice().DrawListed(seen);
  } else {
    batch.mesh->OnDevice().Draw(batch.firstIndex, indexCount);
  }
  ++statistics.drawCalls;
  if (IsNewDrawState(program, material, texture, second, scissored_, *view_.target)) ++statistics.newDrawStates;
  // Counts the triangles handed over, so runs left out by the camera test do not show up.
  statistics.triangles += (runs == RunsSeen::Some ? static_cast<int>(seen.size()) : indexCount) / 3;
}

bool Painter::Target(const std::optional<ClipRect>& clip) const {
  const Rect& viewport = view_.viewport;
  Vector2 low(viewport.x, viewport.y);
  Vector2 high(viewport.x + viewport.width, viewport.y + viewport.height);
  if (clip) {
    const Vector2 a = ToPixels(clip->bottomLeft);
    const Vector2 b = ToPixels(clip->topRight);
    // A view that flips an axis swaps the corners, so they are sorted before being cut to the
    // viewport: with a viewport from 0 to 100, a clip from 130 to 80 leaves 80 to 100.
    low = Vector2::Max(low, Vector2::Min(a, b));
    high = Vector2::Min(high, Vector2::Max(a, b));
  }
  // Put as a negation so that a corner that is not a number also counts as nothing left.
  if (!(low.x < high.x && low.y < high.y)) return false;

  view_.target->framebuffer().BindForDrawing();
  glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
  // A viewport smaller than its target needs the scissor even without a clip, or a clear would
  // spill over the rest.
  const bool wholeTarget = high.x - low.x >= view_.target->width() && high.y - low.y >= view_.target->height();
  Switch(GL_SCISSOR_TEST, !wholeTarget);
  scissored_ = !wholeTarget;
  scissor_ = Rect(low.x, low.y, high.x - low.x, high.y - low.y);
  glScissor(low.x, low.y, high.x - low.x, high.y - low.y);
  return true;
}

// Maps -1..1 to the viewport: at x 100 and width 200, a projected 0.5 gives 100 + 0.75 * 200 =
// 250. Rounding makes clips that share an edge meet on the same pixel.
Vector2 Painter::ToPixels(Vector3 point) const {
  const Vector3 projected = view_.worldToClip.MultiplyPoint(point);
  const Rect& viewport = view_.viewport;
  return {std::round(viewport.x + (projected.x + 1) / 2 * viewport.width),
          std::round(viewport.y + (projected.y + 1) / 2 * viewport.height)};
}

// Adjusts the recipe's features to what this draw really has, since they choose the program.
// Reflection without its texture is taken out, or the shader would mix in whatever the second unit
// holds.
unsigned Painter::FeaturesOf(const Material& material, bool textured) const {
  unsigned features = material.shader->recipe().features;
  if (textured) features |= feature::kTextured;
  if (!SecondTexture(material)) features &= ~feature::kReflection;
  if (material.emission.r + material.emission.g + material.emission.b > 0) features |= feature::kEmission;
  return features;
}

void Painter::SetUniforms(const Program& program, const Batch& batch, const Material& material) const {
  const Color color = material.color * batch.tint;
  const Vector2 scale = material.mainTextureScale;
  const Vector2 offset = material.mainTextureOffset;
  SetMatrix(program.localToClip, view_.worldToClip * batch.localToWorld);
  SetMatrix(program.localToWorld, batch.localToWorld);
  glUniform4f(program.color, color.r, color.g, color.b, color.a * material.alpha);
  glUniform4f(program.uvTransform, scale.x, scale.y, offset.x, offset.y);
  glUniform3f(program.emission, material.emission.r, material.emission.g, material.emission.b);
  glUniform1f(program.cutoff, material.cutoff);
  glUniform3f(program.eye, view_.eye.x, view_.eye.y, view_.eye.z);
  // Fog and lighting are tested because their values take work to find; the others are simply
  // sent, and ignored where the program lacks them.
  if (program.fogCurve >= 0) SetFog(program, material);
  if (program.lighting >= 0) {
    // The light is taken at the batch's origin, once for the whole mesh, however large it is.
    const Vector3 position = batch.localToWorld.MultiplyPoint3x4(Vector3::zero);
    const LightRig rig =
        view_.lights != nullptr ? view_.lights->RigAt(position, batch.layer) : LightRig::From(RenderSettings::lighting);
    // Sent as one run of vectors starting at skyAmbient, so the order of LightRig's members must
    // match the indices of uLighting in the vertex shader.
    glUniform4fv(program.lighting, sizeof(rig) / sizeof(Vector4), &rig.skyAmbient.x);
  }
  SetNamedValues(program, material);
}

void Painter::SetFog(const Program& program, const Material& material) const {
  const bool fogged = view_.fog && material.fog;
  const Color color = fogged ? FogColorFor(material.shader->recipe().blending, view_.fog->color) : Color::clear;
  // Sent even without fog, since the program is shared and would keep the curve of its last foggy
  // draw. With kNoFog the shader gets -1 + 1 - exp(0) = -1, which it clamps to 0.
  const Vector4 curve = fogged ? FogCurve(*view_.fog) : kNoFog;
  glUniform3f(program.fogColor, color.r, color.g, color.b);
  glUniform4fv(program.fogCurve, 1, &curve.x);
}

}  // namespace quenzo::gl
