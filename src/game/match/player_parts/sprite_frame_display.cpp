#include "game/match/player_parts/sprite_frame_display.h"

#include "engine/animation/animator.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/ui_atlas.h"
#include "game/match/player_parts/timed_hide_object.h"

namespace quenzo {

QUENZO_REGISTER(SpriteFrameDisplay);

void SpriteFrameDisplay::Describe(Schema<SpriteFrameDisplay>& schema) {
  schema.Required("quad", &SpriteFrameDisplay::quad)
      .Required("atlas", &SpriteFrameDisplay::atlas)
      .Field("animator", &SpriteFrameDisplay::animator);
}

void SpriteFrameDisplay::PaintAhead() const {
  atlas->texture();
}

void SpriteFrameDisplay::ShowFrame(const std::string& spriteName) {
  const auto sprite = atlas->GetSprite(spriteName);
  if (!sprite) return;
  const Vector2 size(sprite->width, sprite->height);
  const Vector2 atlasSize(atlas->texture()->width(), atlas->texture()->height());
  quad->transform()->set_localScale({1, size.y / size.x, 1});

  const Ref<Material> material = quad->material();
  material->mainTexture = atlas->texture();
  material->mainTextureScale = {size.x / atlasSize.x, size.y / atlasSize.y};
  material->mainTextureOffset = {sprite->x / atlasSize.x, 1 - (sprite->y + size.y) / atlasSize.y};
  if (animator) animator->SetTrigger("Show");
  if (const auto timer = quad->GetComponent<TimedHideObject>()) timer->Show();
}

}  // namespace quenzo
