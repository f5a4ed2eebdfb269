#include "game/progression/skins/skins_sync.h"

#include "engine/base/bytes.h"
#include "engine/base/unbuilt.h"
#include "engine/device/player_prefs.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/json_utility.h"
#include "game/core/json/json.h"
#include "game/menus/armoury/lobby_hub.h"
#include "game/online/web/web_requests.h"
#include "game/progression/skins/skins_store.h"

namespace quenzo {

SkinsSync& SkinsSync::get_Instance() {
  static SkinsSync instance;
  return instance;
}

void SkinsSync::Sync() {
  Unbuilt();
}

void SkinsSync::PushAfterLocalChange() {
  Unbuilt();
}

SkinsMemento SkinsSync::LoadSkinsMemento() {
  SkinsMemento local;
  local.cape = WebRequests::FromJsonOrDefault<CapeMemento>(PlayerPrefs::GetString(SkinsStore::keyCape));

  const JsonValue removed = Json::ParseOrNull(PlayerPrefs::GetString(SkinsStore::keyRemovedSkins));
  if (removed.IsList()) {
    for (const JsonValue& id : removed.AsList()) {
      if (id.IsString()) local.removedSkinIds.push_back(id.AsString());
    }
  }

  const JsonValue pngs = Json::ParseOrNull(PlayerPrefs::GetString(SkinsStore::keySkinPngs));
  if (!pngs.IsObject()) return local;
  const JsonValue names = Json::ParseOrNull(PlayerPrefs::GetString(SkinsStore::keySkinNames));
  for (const auto& [id, png] : pngs.AsObject()) {
    local.skins.push_back({id, names[id].ToText(), png.IsString() ? png.AsString() : ""});
  }
  return local;
}

void SkinsSync::MergeSkinsMementos(const SkinsMemento& local, const SkinsMemento& cloud) {
  TextById pngById;
  TextById nameById;
  for (const SkinMemento& skin : SkinsMemento::Merge(cloud, local).skins) {
    pngById[skin.id] = skin.png;
    nameById[skin.id] = skin.name;
  }
  const CapeMemento cape = CapeMemento::Merge(local.cape, cloud.cape);
  PlayerPrefs::SetString(SkinsStore::keySkinPngs, Json::Serialize(JsonValue::ObjectOf(pngById)));
  PlayerPrefs::SetString(SkinsStore::keySkinNames, Json::Serialize(JsonValue::ObjectOf(nameById)));
  PlayerPrefs::SetString(SkinsStore::keyCape, JsonUtility::ToJson(cape));
  ApplySkinsToStore(pngById, nameById, cape);
  PlayerPrefs::Save();
}

void SkinsSync::ApplySkinsToStore(const TextById& pngById, const TextById& nameById, const CapeMemento& cape) {
  constexpr int kBlankCapeSize = 32;
  if (!LobbyHub::Instance) return;
  for (const auto& [id, png] : pngById) {
    if (SkinsStore::skinTextures.contains(id) || !Base64::TryDecode(png)) continue;
    SkinsStore::skinTextures[id] = SkinsStore::TextureFromBase64(png);
    SkinsStore::customSkinIds.push_back(id);
  }
  for (const auto& [id, name] : nameById) {
    SkinsStore::skinNames[id] = name;
  }
  if (Base64::TryDecode(cape.png))
    SkinsStore::customCapeTexture = SkinsStore::TextureFromBase64(cape.png, kBlankCapeSize, kBlankCapeSize);
  if (LobbyHub::IsLobbyShown()) LobbyHub::Instance->HandleSelection(LobbyHub::Instance->get_CurrentSelection());
}

}  // namespace quenzo
