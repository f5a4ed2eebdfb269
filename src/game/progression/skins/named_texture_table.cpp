/*
 * Picks a texture folder by the kind of match, loads the textures in it and finds them by bare
 * name. The object outlives scene changes, while Start runs once, so a later match needs its own
 * call to LoadTextures.
 */
#include "game/progression/skins/named_texture_table.h"

#include "engine/base/guard.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/scene.h"
#include "game/core/definitions/resource_paths.h"
#include "game/match/enemies/wave_spawner.h"
#include "game/match/state/mode_flags.h"
#include "game/match/waves/campaign_level_state.h"
#include "game/startup/training_state.h"

namespace quenzo {

namespace {

// Empty for the matches that have no enemies.
std::string FolderOfMatch() {
  if (WaveSpawner::IsMultiplayer() && ModeFlags::Current().isCoop && !ModeFlags::Current().isTeamFight)
    return "skins/coop";
  // Reached by multiplayer matches other than plain coop, and by offline ones with either flag
  // set; they load nothing.
  if (WaveSpawner::IsMultiplayer() || ModeFlags::Current().isCoop || ModeFlags::Current().isTeamFight) return {};
  if (WaveSpawner::InOfflineArena()) return ResourcePaths::get_ArenaEnemySkinsFolder();
  if (!TrainingState::get_IsTrainingFinished()) return "skins/campaign/training";
  return fmt::format("skins/campaign/{}", CampaignLevelState::GetLevelNumber());
}

}  // namespace

QUENZO_REGISTER(NamedTextureTable);

void NamedTextureTable::Awake() {
  Instance = this;
  DontDestroyOnLoad(gameObject());
}

void NamedTextureTable::LoadTextures() {
  // Emptied before the folder is checked, so textures of an earlier match cannot be found in one
  // without enemies.
  table.clear();
  const std::string folder = FolderOfMatch();
  if (folder.empty()) return;
  Guard(this, "loading the enemies' textures", [&] {
    for (const std::string& resource : Resources::Names("texture", folder)) {
      // Keeps what follows the last slash: "skins/coop/Walker" is stored as "Walker". Without a
      // slash, the whole name is the key.
      table[resource.substr(resource.rfind('/') + 1)] = Resources::Load<Texture2D>(resource);
    }
  });
}

Ref<Texture> NamedTextureTable::Find(const std::string& textureName) const {
  const auto found = table.find(textureName);
  if (found != table.end()) return found->second;
  Log::Debug("This scene has no texture {}", textureName);
  return nullptr;
}

}  // namespace quenzo
