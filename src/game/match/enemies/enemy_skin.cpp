/*
 * Puts one texture on all of a body's renderers. Start gathers the renderers and settles on a
 * skin, ShowSolid covers it with a plain colour and ApplySkin brings it back. Until Start has run
 * the list is empty, and neither of them changes anything.
 */
#include "game/match/enemies/enemy_skin.h"

#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_2d.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {

QUENZO_REGISTER(EnemySkin);

void EnemySkin::Describe(Schema<EnemySkin>& schema) {
  schema.Field("skin", &EnemySkin::skin);
}

void EnemySkin::SetTexture(const Ref<Texture>& texture) {
  for (const Ref<Renderer>& renderer : renderers) {
    if (renderer) renderer->material()->mainTexture = texture;
  }
}

void EnemySkin::Start() {
  renderers = GetComponentsInChildren<Renderer>(true);
  if (renderers.empty()) return;
  // The name comes from the first child of the topmost object, not from this object, which may lie
  // deeper in the model.
  const Ref<Transform> root = transform()->root();
  const std::string name = root->childCount() > 0 ? root->GetChild(0)->name() : "";
  Ref<Texture> levelSkin;
  if (name.find(WaveSpawner::kEnemyTag) != std::string::npos) {
    levelSkin = FindLevelSkin(name);
    if (!levelSkin) Log::Info("No level skin {}", SkinKey(name));
  }
  if (levelSkin) {
    skin = levelSkin;
    ApplySkin();
  } else {
    // The texture already on the first renderer is kept, so that ApplySkin has something to bring
    // back after a flash.
    skin = renderers.front()->material()->mainTexture;
  }
}

std::string EnemySkin::SkinKey(const std::string& name) {
  // The name "Goblin" at level 3 gives enemies/skins/Goblin_level3.
  return fmt::format("enemies/skins/{}{}{}", name, kKeySeparator, CampaignLevelState::GetLevelNumber());
}

Ref<Texture> EnemySkin::FindLevelSkin(const std::string& name) {
  const std::string key = SkinKey(name);
  return Resources::Exists(key) ? Resources::Load<Texture>(key) : nullptr;
}

void EnemySkin::ApplySkin() {
  SetTexture(skin);
}

void EnemySkin::ShowSolid(bool second) {
  const Ref<Texture> solid = second ? SkinsStore::GetSolidGreenTexture() : SkinsStore::GetSolidRedTexture();
  SetTexture(solid);
}

}  // namespace quenzo
