/*
 * Copies textures over whole targets and draws shapes given vertex by vertex, both through
 * gl::Painter. The GL calls share one state: Begin empties it of vertices, Vertex3 adds them, and
 * End makes a mesh and either paints it at once or keeps it for DrawOverFrame. Material and
 * projection are read at End, not at Begin, and stay set for later drawings until changed.
 */
#include "engine/render/graphics.h"

#include "engine/render/gl/painter.h"
#include "engine/render/gl/shader_recipe.h"
#include "engine/render/material.h"
#include "engine/render/pipeline/camera_pass.h"
#include "engine/render/pipeline/screen_surface.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"
#include "engine/scene/frame_loop.h"

namespace quenzo {
namespace {

// Vertices from Begin to End, and how they are to be drawn.
struct Drawing {
  DynamicMesh mesh;
  Ref<Material> material;
  std::optional<Matrix4x4> projection;  // None: the drawing camera's.
};

struct ImmediateState {
  Ref<Material> material;
  std::optional<Matrix4x4> projection;
  std::vector<std::optional<Matrix4x4>> savedProjections;
  GL::Mode mode = GL::TRIANGLES;
  Vertex pen;
  std::vector<Vertex> vertices;
  // Kept rather than drawn, so that a headless run needs no graphics for them and a screenshot still shows them.
  std::vector<Drawing> overFrame;
};

ImmediateState& State() {
  static ImmediateState state;
  return state;
}

// Clearing waits for the next frame's input phase because DrawOverFrame leaves the list as it is,
// so one frame's drawings can be painted more than once.
void ForgetLastFrame() {
  State().overFrame.clear();
}

const FrameHook kHook(FramePhase::Input, &ForgetLastFrame);

Matrix4x4 FlatProjection(float width, float height) {
  return Matrix4x4::Ortho(0, width, 0, height, -100, 100);
}

DynamicMesh Assemble(GL::Mode mode, const std::vector<Vertex>& vertices) {
  DynamicMesh mesh;
  const size_t corners = mode == GL::QUADS ? 4 : 3;
  // Vertices that do not fill a last shape are left out: 7 make two triangles. A quad is split
  // along the diagonal from its first corner to its third, so its corners must be given in order
  // around it.
  for (size_t i = 0; i + corners <= vertices.size(); i += corners) {
    mesh.AddTriangle(vertices[i], vertices[i + 1], vertices[i + 2]);
    if (mode == GL::QUADS) mesh.AddTriangle(vertices[i], vertices[i + 2], vertices[i + 3]);
  }
  return mesh;
}

void Paint(const Drawing& drawing, gl::View view) {
  // A projection set here replaces the camera's whole matrix, its position and direction included;
  // the view is a copy, so the caller's stays unchanged.
  view.worldToClip = drawing.projection.value_or(view.worldToClip);
  gl::Painter(view).Draw({.mesh = &drawing.mesh, .material = drawing.material});
}

const DynamicMesh& UnitSquare() {
  static const DynamicMesh square = [] {
    DynamicMesh mesh;
    mesh.AddRect({0, 0, 1, 1}, {0, 0, 1, 1}, Color::white);
    return mesh;
  }();
  return square;
}

}  // namespace

void Graphics::Blit(Ref<Texture> source, Ref<RenderTexture> destination) {
  Blit(source, destination, Material::Plain(shaders::kCopy));
}

void Graphics::Blit(Ref<Texture> source, Ref<RenderTexture> destination, Ref<Material> material, int pass) {
  gl::View view = gl::View::InPixels(destination ? destination : ScreenSurface::Target());
  // The unit square then fills the target whatever its size in pixels.
  view.worldToClip = FlatProjection(1, 1);
  gl::Painter(view).Draw({.mesh = &UnitSquare(), .material = material, .texture = source}, pass);
}

void GL::PushMatrix() {
  State().savedProjections.push_back(State().projection);
}

void GL::PopMatrix() {
  if (State().savedProjections.empty()) throw InvalidOperation("GL::PopMatrix without a PushMatrix");
  // This may bring back no projection at all, which means the view's own again.
  State().projection = State().savedProjections.back();
  State().savedProjections.pop_back();
}

void GL::LoadOrtho() {
  State().projection = FlatProjection(1, 1);
}

void GL::LoadPixelMatrix() {
  State().projection = FlatProjection(Screen::width(), Screen::height());
}

void GL::Begin(Mode mode) {
  State().mode = mode;
  // Colour and texture coordinates of an earlier shape must not carry over into this one.
  State().pen = {};
  State().vertices.clear();
}

void GL::Color(quenzo::Color color) {
  State().pen.color = color;
}

void GL::TexCoord2(float u, float v) {
  State().pen.uv = {u, v};
}

void GL::Vertex3(float x, float y, float z) {
  State().pen.position = {x, y, z};
  // The pen is stored whole, so a vertex takes the last colour and texture coordinates set before
  // it.
  State().vertices.push_back(State().pen);
}

void GL::End() {
  ImmediateState& state = State();
  Drawing drawing{Assemble(state.mode, state.vertices), state.material, state.projection};
  // A camera being drawn comes first, even while RenderTexture::active is set.
  if (const CameraPass* pass = CameraPass::Current()) {
    Paint(drawing, pass->view());
  } else if (RenderTexture::active) {
    Paint(drawing, gl::View::InPixels(RenderTexture::active));
  } else {
    state.overFrame.push_back(std::move(drawing));
  }
}

void GL::SetRevertBackfacing(bool revert) {
  gl::Painter::revertBackfacing = revert;
}

void GL::UseMaterial(Ref<Material> material) {
  State().material = std::move(material);
}

void GL::DrawOverFrame() {
  for (const Drawing& drawing : State().overFrame) {
    Paint(drawing, gl::View::InPixels(ScreenSurface::Target()));
  }
}

}  // namespace quenzo
