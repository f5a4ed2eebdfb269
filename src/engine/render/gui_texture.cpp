/*
 * Draws pictures flat over a camera's view. Each enabled component keeps itself in one shared
 * list, and a hook at the camera overlay stage walks that list for a camera and adds a stretched
 * unit quad per visible picture. Placement is worked out anew on each walk, so moves and viewport
 * changes show without any notice.
 */
#include "engine/render/gui_texture.h"

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/render_texture.h"

namespace quenzo {
namespace {

std::vector<Ref<GUITexture>> activeTextures;

void SubmitTextures(Ref<Camera> camera, DrawList& list) {
  // Cameras that draw into a texture get no pictures.
  if (camera->targetTexture) return;
  for (const Ref<GUITexture>& picture : activeTextures) {
    if (!picture->texture || picture->color.a <= 0 || !camera->Sees(picture->gameObject()->layer())) continue;
    const Rect area = picture->GetScreenRect(camera->pixelRect().size());
    // Doubling makes 0.5 neutral. Alpha 0.8 becomes 1.6 and is capped at 1, while red, green and
    // blue stay uncapped, so values above 0.5 brighten the texture.
    Color tint = picture->color * 2;
    tint.a = std::min(tint.a, 1.f);
    list.Add({.mesh = &Mesh::Quad()->packed(),
              .texture = picture->texture,
              .localToWorld = Matrix4x4::TRS(area.center(), Quaternion::identity, {area.width, area.height, 1}),
              .tint = tint,
              .distance = -picture->transform()->position().z});
  }
}

const DrawHook kHook(DrawHook::Stage::CameraOverlay, &SubmitTextures);

}  // namespace

QUENZO_REGISTER(GUITexture);

void GUITexture::Describe(Schema<GUITexture>& schema) {
  schema.Field("texture", &GUITexture::texture)
      .Field("color", &GUITexture::color)
      .Field("pixelInset", &GUITexture::pixelInset);
}

Rect GUITexture::GetScreenRect(Vector2 viewportSize) const {
  const Vector3 position = transform()->position();
  const Vector3 scale = transform()->lossyScale();
  const Vector2 center(position.x * viewportSize.x, position.y * viewportSize.y);
  const Vector2 size(scale.x * viewportSize.x, scale.y * viewportSize.y);
  // The inset shifts the corner and then adds to the size, so it does not grow evenly about the
  // centre. In 800 x 600, position (0.5, 0.5), scale (0.25, 0.5) and inset (10, 0, 20, 0) give
  // corner (310, 150) and size 220 x 300.
  return {center - size / 2 + pixelInset.position(), size + pixelInset.size()};
}

void GUITexture::OnEnable() {
  activeTextures.emplace_back(this);
}

void GUITexture::OnDisable() {
  std::erase(activeTextures, this);
}

}  // namespace quenzo
