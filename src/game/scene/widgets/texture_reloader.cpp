/*
 * Ties a widget's picture to two static events while the component is enabled: SelfHider's notice
 * loads it, and the unloader's notice clears it. Enabling alone loads nothing.
 */
#include "game/scene/widgets/texture_reloader.h"

#include "engine/render/texture_2d.h"
#include "engine/scene/resources.h"
#include "engine/ui/ui_texture.h"
#include "game/core/text/text_util.h"
#include "game/scene/widgets/asset_unloader.h"

namespace quenzo {

QUENZO_REGISTER(TextureReloader);

void TextureReloader::Describe(Schema<TextureReloader>& schema) {
  schema.Field("textureName", &TextureReloader::textureName)
      .Method("Load", &TextureReloader::Load)
      .Method("Clear", &TextureReloader::Clear);
}

void TextureReloader::OnEnable() {
  SelfHider::Notified.Add(this, &TextureReloader::Load);
  AssetUnloader::Unloading.Add(this, &TextureReloader::Clear);
}

// Must mirror OnEnable, or the static events would go on calling a disabled component.
void TextureReloader::OnDisable() {
  SelfHider::Notified.Remove(this, &TextureReloader::Load);
  AssetUnloader::Unloading.Remove(this, &TextureReloader::Clear);
}

void TextureReloader::Load() {
  // Without a name the widget keeps the picture that it has.
  if (textureName.empty()) return;
  const Ref<Texture2D> texture = Resources::Load<Texture2D>(TextUtil::JoinWithSeparator(kFolder, textureName));
  if (const Ref<UITexture> widget = GetComponent<UITexture>()) widget->set_mainTexture(texture);
}

void TextureReloader::Clear() {
  // While the widget holds the texture it counts as used, so it must be dropped before the
  // unloading.
  if (const Ref<UITexture> widget = GetComponent<UITexture>()) widget->set_mainTexture(nullptr);
}

}  // namespace quenzo
