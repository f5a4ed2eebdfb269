/*
 * Draws what one camera sees into its target texture or the screen, and draws small pictures in
 * advance to warm up shaders. Render makes a pass and runs it: scripts are told, renderers are
 * culled, their batches are collected into a sorted queue, and then opaque batches, sky, ordered
 * batches, image effects and overlay are drawn in that order. SetUpView fills `view_`, which the
 * later steps read, so it must come before them. Passes nest like a stack through `currentPass`
 * and `outer_`. WarmUp borrows a pass for its view and lights without running it.
 */
#include "engine/render/pipeline/camera_pass.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/base/guard.h"
#include "engine/render/camera.h"
#include "engine/render/gl/objects.h"
#include "engine/render/gl/shader_recipe.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh.h"
#include "engine/render/pipeline/occlusion.h"
#include "engine/render/pipeline/screen_surface.h"
#include "engine/render/pipeline/sky_dome.h"
#include "engine/render/pipeline/spatial.h"
#include "engine/render/render_settings.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/skybox.h"
#include "engine/render/texture_2d.h"

namespace quenzo {
namespace {

// The constructor pushes onto this chain and the destructor pops, so passes must end in the
// reverse order of their start.
const CameraPass* currentPass = nullptr;

using Placements = std::unordered_map<int, const ModelPlacement*>;

// The walk starts at the renderer's own transform, so the nearest placed ancestor wins over one
// further up. The result points into the list that the map was built from.
const ModelPlacement* FindPlacement(const Placements& placements, const Renderer& renderer) {
  if (placements.empty()) return nullptr;
  for (Ref<Transform> ancestor = renderer.transform(); ancestor; ancestor = ancestor->parent()) {
    if (const auto found = placements.find(ancestor.Id()); found != placements.end()) return found->second;
  }
  return nullptr;
}

// A camera with lighting of its own is not lit by the scene's active lights. Asked once, when the
// pass is constructed; SetUpView does not ask again.
SceneLights LightsOf(const Camera& camera) {
  return camera.lighting ? SceneLights(*camera.lighting, {}) : SceneLights(RenderSettings::lighting, Light::Active());
}

// One picture is shared by the image effects and remade only when the size changes. It is not
// cleared here, so it may still hold an earlier effect's result.
Ref<RenderTexture> ScratchLike(const RenderTexture& target) {
  static Ref<RenderTexture> scratch;
  if (!scratch || scratch->width() != target.width() || scratch->height() != target.height()) {
    if (scratch) scratch->Release();
    scratch = Create<RenderTexture>(target.width(), target.height(), 0);
  }
  return scratch;
}

// The shaders that the engine draws with whatever the content holds: models with no material of their own,
// particles, trails and the interface. The others are warmed up once some material has asked for them.
constexpr std::string_view kEngineShaders[] = {shaders::kLit, shaders::kUnlit, shaders::kUnlitTransparent,
                                               shaders::kAdditive, shaders::kOverlay};
// Drawn flat, in the interface's pixels.
constexpr std::string_view kOverlays[] = {shaders::kOverlay, shaders::kOverlayGreyscale, shaders::kOverlayAdditive};
// Image effects and mirrors draw into pictures of their own, and the sky is drawn apart.
constexpr std::string_view kNotWarmed[] = {shaders::kBloom, shaders::kCopy, shaders::kReflective, shaders::kSky};
struct Sampling {
  FilterMode filter;
  TextureWrapMode wrap;
  bool mipmaps;
};
constexpr Sampling kWarmedSamplings[] = {
    {FilterMode::Point, TextureWrapMode::Repeat, false},
    {FilterMode::Point, TextureWrapMode::Repeat, true},
    {FilterMode::Bilinear, TextureWrapMode::Clamp, false},
    {FilterMode::Bilinear, TextureWrapMode::Repeat, false},
};
// A power of two, so that one less, 3, is not.
constexpr int kWarmUpSize = 4;
// The renderer samples a texture whose sides are not powers of two with code of its own, and the interface's icons
// and some effects' pictures have such sides.
constexpr int kWarmUpSizes[] = {kWarmUpSize, kWarmUpSize - 1};

// None, then one of each sampling at each size.
const std::vector<Ref<Texture>>& WarmUpTextures() {
  // Nine entries once built: the null one and four samplings at each of two sizes.
  static std::vector<Ref<Texture>> textures;
  if (!textures.empty()) return textures;
  textures.push_back(nullptr);
  for (const int size : kWarmUpSizes) {
    for (const Sampling& sampling : kWarmedSamplings) {
      const Ref<Texture2D> texture = Create<Texture2D>(size, size, TextureFormat::RGBA32, sampling.mipmaps);
      texture->filterMode = sampling.filter;
      texture->wrapMode = sampling.wrap;
      texture->Apply();
      textures.push_back(texture);
    }
  }
  return textures;
}

}  // namespace

void CameraPass::WarmUp(Ref<Camera> camera) {
  static Ref<RenderTexture> target;
  // What has been drawn into the target already: the renderer keeps the code it made for it, so a second warm-up
  // draws only the shaders asked for since.
  static std::vector<Ref<Shader>> drawnBefore;
  static bool skyDrawn = false;
  const int samples = ScreenSurface::Target()->antiAliasing;
  if (!target || target->antiAliasing != samples) {
    target = Create<RenderTexture>(kWarmUpSize, kWarmUpSize);
    target->antiAliasing = samples;
    drawnBefore.clear();
    skyDrawn = false;
  }
  // Never run: it supplies the view and the lights. The view points at the pass's own lights, so
  // the pass must outlive the painters below.
  CameraPass pass(camera);
  gl::View view = pass.view_;
  view.target = target;
  view.viewport = Rect(0, 0, kWarmUpSize, kWarmUpSize);
  // With no camera transform the quad's corners lie at -0.5 and 0.5 in clip space, so it covers
  // the middle of the target wherever the camera looks.
  view.worldToClip = Matrix4x4::identity;
  const DynamicMesh& quad = Mesh::Quad()->packed();
  const gl::Painter painter(view);
  const gl::Painter flat(view.InPixels());
  painter.Clear(Color::clear);
  const auto draw = [&](const Ref<Shader>& shader, const gl::Painter& each, const std::optional<ClipRect>& clip) {
    const Ref<Material> material = Create<Material>(shader->name());
    // Otherwise the quad might be culled for facing away, and nothing would be drawn.
    material->doubleSided = true;
    for (const Ref<Texture>& texture : WarmUpTextures()) {
      each.Draw({.mesh = &quad, .material = material, .texture = texture, .clip = clip});
    }
  };
  std::vector<Ref<Shader>> warmed = Shader::Found();
  for (const std::string_view name : kEngineShaders) {
    // Adds only what Found did not list, so that no shader is drawn twice.
    if (const Ref<Shader> shader = Shader::Find(name); std::ranges::find(warmed, shader) == warmed.end()) {
      warmed.push_back(shader);
    }
  }
  // The interface's lists clip what they hold.
  const ClipRect half{.bottomLeft = Vector3::zero, .topRight = Vector3(kWarmUpSize / 2, kWarmUpSize / 2, 0)};
  for (const Ref<Shader>& shader : warmed) {
    if (std::ranges::find(kNotWarmed, shader->name()) != std::end(kNotWarmed)) continue;
    if (std::ranges::find(drawnBefore, shader) != drawnBefore.end()) continue;
    drawnBefore.push_back(shader);
    if (std::ranges::find(kOverlays, shader->name()) != std::end(kOverlays)) {
      draw(shader, flat, {});
      draw(shader, flat, half);
    } else {
      draw(shader, painter, {});
    }
  }
  // `exchange` returns the old value and sets the flag, so the sky is drawn once for each target.
  // The loop above skips its shader.
  if (!std::exchange(skyDrawn, true)) painter.Draw({.mesh = &quad, .material = Material::Plain(shaders::kSky)});
}

void CameraPass::Render(Ref<Camera> camera) {
  // The whole chain is searched, not just the innermost pass: if A's picture starts B's and B's
  // asks for A again, this throws instead of recursing without end.
  for (const CameraPass* pass = currentPass; pass; pass = pass->outer_) {
    if (pass->camera_ == camera) throw InvalidOperation("A camera cannot render in the middle of its own picture");
  }
  const DrawHook::Picture picture;
  CameraPass(camera).Run();
}

const CameraPass* CameraPass::Current() {
  return currentPass;
}

CameraPass::CameraPass(Ref<Camera> camera) : camera_(camera), outer_(currentPass), lights_(LightsOf(*camera)) {
  SetUpView();
  // Set last: if SetUpView throws, the destructor does not run, and `currentPass` would be left
  // pointing at a dead pass.
  currentPass = this;
}

CameraPass::~CameraPass() {
  // Also runs when a pass is left by an exception, so the outer pass becomes current again.
  currentPass = outer_;
}

void CameraPass::SetUpView() {
  // The whole view is replaced, so fog from an earlier call does not linger. `lights` points into
  // this object, which therefore must not be copied or moved.
  view_ = {.target = camera_->targetTexture ? camera_->targetTexture : ScreenSurface::Target(),
           .viewport = camera_->pixelRect(),
           .worldToClip = camera_->projectionMatrix() * camera_->worldToCameraMatrix(),
           .eye = camera_->transform()->position(),
           .lights = &lights_};
  if (RenderSettings::fog && !camera_->orthographic && !camera_->lighting) view_.fog = RenderSettings::fogSettings;
}

void CameraPass::Run() {
  gl::Name::DeleteAbandoned();
  camera_->gameObject()->Notify(&ScriptBehaviour::OnPreRender);
  SetUpView();  // A script may have moved the camera or changed the fog.

  const std::vector<SeenRenderer> seen = Cull();
  // These callbacks may destroy renderers that were already culled in, hence the null checks here
  // and in Collect. Distances and bounds stay as Cull measured them.
  for (const SeenRenderer& each : seen) {
    if (each.renderer) each.renderer->gameObject()->Notify(&ScriptBehaviour::OnWillRenderObject);
  }
  const DrawQueue queue = Collect(seen);
  // The opaque draws leave out what the map's own walls hide. A parallel projection has no depth to weigh.
  gl::View opaqueView = view_;
  std::optional<OcclusionMap> occlusion;
  if (!camera_->orthographic) {
    occlusion.emplace(static_cast<int>(view_.viewport.width), static_cast<int>(view_.viewport.height));
    queue.AddOccluders(*occlusion, view_.worldToClip);
    if (!occlusion->empty()) opaqueView.occlusion = &*occlusion;
  }

  const gl::Painter painter(view_);
  Clear(painter);
  queue.DrawOpaque(gl::Painter(opaqueView), opaqueView.occlusion, view_.worldToClip);
  // After the opaque batches but before the ordered ones, which may be transparent and must blend
  // over the sky.
  if (camera_->clearFlags == CameraClearFlags::Skybox) DrawSky();
  queue.DrawOrdered(painter);
  // What scripts draw here still goes through the image effects; the overlay comes after them and
  // is left untouched.
  camera_->gameObject()->Notify(&ScriptBehaviour::OnPostRender);
  RunImageEffects();
  DrawQueue::DrawOverlay(DrawHook::Stage::CameraOverlay, camera_, gl::Painter(view_.InPixels()));
}

std::vector<CameraPass::SeenRenderer> CameraPass::Cull() const {
  const Frustum frustum(view_.worldToClip);
  const Camera& camera = *camera_;
  const Vector3 forward = camera.transform()->forward();
  std::vector<SeenRenderer> seen;
  for (Renderer* renderer : Renderer::Active()) {
    if (!camera.Sees(renderer->gameObject()->layer())) continue;
    const Bounds bounds = renderer->bounds();
    if (!frustum.Sees(bounds)) continue;
    const Vector3 offset = bounds.center - view_.eye;
    // The distance decides the drawing order. For an offset of (3, 0, 4) and a forward of +z it is
    // 4 along the view in a parallel projection, but 5 from the eye in perspective.
    seen.push_back({renderer, camera.orthographic ? Vector3::Dot(offset, forward) : offset.magnitude(), bounds});
  }
  return seen;
}

DrawQueue CameraPass::Collect(const std::vector<SeenRenderer>& seen) const {
  DrawList hooked;
  // The hooks run before the renderers submit, because their placements decide how those batches
  // are sorted and clipped.
  DrawHook::Run(DrawHook::Stage::Scene, camera_, hooked);
  Placements placements;
  for (const ModelPlacement& placement : hooked.placements) {
    // Points into `hooked.placements`, which must not change while the map is in use. If two
    // placements name the same root, the later one wins.
    placements[placement.root.Id()] = &placement;
  }

  DrawQueue queue;
  DrawList own;
  for (const auto& [renderer, distance, bounds] : seen) {
    if (!renderer) continue;
    const ModelPlacement* placement = FindPlacement(placements, *renderer);
    if (placement && placement->hidden) continue;
    own.batches.clear();
    Guard(renderer.Get(), "drawing", [&] { renderer->Submit(*camera_, own); });
    for (Batch& batch : own.batches) {
      // Replaces whatever Submit set, so the batches of one renderer share one distance. Batches
      // from hooks keep their own.
      batch.distance = distance;
      if (placement) {
        batch.sortingOrder = placement->sortingOrder;
        batch.clip = placement->clip;
      }
      // A placed batch goes to the ordered list even if its material is opaque. The bounds let the
      // occlusion map leave out the others.
      queue.Add(std::move(batch), placement != nullptr, bounds);
    }
  }
  for (Batch& batch : hooked.batches) {
    // Added without bounds, so the occlusion map never leaves these out.
    queue.Add(std::move(batch));
  }
  // Must follow the last Add, since it also joins neighbouring batches. Equal keys keep the order
  // of adding, which puts renderers before hooks.
  queue.Sort();
  return queue;
}

void CameraPass::Clear(const gl::Painter& painter) const {
  if (camera_->clearFlags == CameraClearFlags::SolidColor) {
    painter.Clear(camera_->backgroundColor);
  } else if (camera_->clearFlags != CameraClearFlags::Nothing) {
    // With Skybox the colour is left alone here, as the sky is drawn later.
    painter.ClearDepth();
  }
}

void CameraPass::DrawSky() const {
  const Ref<Skybox> skybox = camera_->GetComponent<Skybox>();
  // The camera's own sky counts only if its component is enabled and has one set; otherwise the
  // scene's is used.
  const Sky& sky = skybox && skybox->enabled() && skybox->sky ? *skybox->sky : RenderSettings::sky;
  Matrix4x4 turn = camera_->worldToCameraMatrix();
  // Drops the camera's position and keeps its rotation, so the dome stays centred on the eye
  // however far the camera travels.
  turn.SetColumn(3, {0, 0, 0, 1});

  gl::View view = view_;
  // The near and far planes are fixed, so the camera's own cannot cut the dome, and an
  // orthographic camera also gets a sky in perspective.
  view.worldToClip = Matrix4x4::Perspective(camera_->fieldOfView, camera_->aspect(), 0.01f, 100) * turn;
  const Vector3 sunDirection = camera_->lighting.value_or(RenderSettings::lighting).sunDirection;
  gl::Painter(view).Draw({.mesh = &SkyDome(sky, -sunDirection), .material = Material::Plain(shaders::kSky)});
}

// A script is an image effect if it draws something when asked; for the others the scratch picture is never made.
void CameraPass::RunImageEffects() const {
  camera_->gameObject()->ForEachScript([this](ScriptBehaviour& script) {
    if (!script.enabled()) return;
    const Ref<RenderTexture> scratch = ScratchLike(*view_.target);
    // The counter shows whether the script drew: from 120 to 121 the scratch picture is copied
    // back, and at 120 still the target stays as it was. The copy lands in the target before the
    // next script runs, so effects build on one another.
    const int drawCallsBefore = gl::Painter::statistics.drawCalls;
    script.OnRenderImage(view_.target, scratch);
    if (gl::Painter::statistics.drawCalls != drawCallsBefore) Graphics::Blit(scratch, view_.target);
  });
}

}  // namespace quenzo
