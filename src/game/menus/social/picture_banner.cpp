/*
 * Keeps a banner in step with the online services' data, read from one of two places as
 * `usesEntryList` says: the friend list records, or the player records by id. Start fills it and
 * settles which parts show; Update then refreshes it about once a second and brings it back after
 * Hide. Hide and Update share `hiddenAt`, where infinity means not hidden. Select copies the entry
 * into the staged clan fields of the services.
 */
#include "game/menus/social/picture_banner.h"

#include "engine/render/texture_2d.h"
#include "engine/scene/game_time.h"
#include "engine/scene/show.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/online/leaderboards/leaderboard_entry.h"
#include "game/online/services/online_services.h"
#include "game/online/services/server_request.h"
#include "game/progression/levels/player_experience.h"

namespace quenzo {

QUENZO_REGISTER(PictureBanner);

void PictureBanner::Describe(Schema<PictureBanner>& schema) {
  schema.Required("label", &PictureBanner::label)
      .Field("frameObject", &PictureBanner::frameObject)
      .Required("keyedRoot", &PictureBanner::keyedRoot)
      .Field("noIdHint", &PictureBanner::noIdHint)
      .Field("listModeObject", &PictureBanner::listModeObject)
      .Field("idKnownObject", &PictureBanner::idKnownObject)
      .Required("rankSprite", &PictureBanner::rankSprite)
      .Field("entryId", &PictureBanner::entryId)
      .Field("entryName", &PictureBanner::entryName)
      .Field("usesEntryList", &PictureBanner::usesEntryList)
      .Required("picture", &PictureBanner::picture)
      .Field("linkText", &PictureBanner::linkText)
      .Method("Select", &PictureBanner::Select)
      .Method("Hide", &PictureBanner::Hide);
}

void PictureBanner::Select() {
  const Ref<OnlineServices> services = OnlineServices::Instance;
  if (!services) return;
  services->stagedClanId = entryId;
  services->stagedClanLogo = linkText;
  // Without a label the name is staged as empty text, so no name from an earlier choice stays
  // beside the new id.
  services->stagedClanName = label ? label->text() : "";
}

void PictureBanner::Hide() {
  Show(frameObject, false);
  Show(keyedRoot, false);
  // Starts the wait that Update measures: hidden at 100, the banner returns in the first Update
  // after 125.
  hiddenAt = Time::realtimeSinceStartup();
  Show(noIdHint, false);
  Show(listModeObject, false);
}

void PictureBanner::ShowOptionalObjects() {
  const Ref<OnlineServices> services = OnlineServices::Instance;
  const bool hasId = services && !services->AccountId.empty();
  // Without services nothing counts as pending, and `hasId` is false as well, so in list mode the
  // hint shows.
  const bool nothingPending = !services || services->pendingClanJoinId.empty();
  Show(noIdHint, usesEntryList && !hasId && nothingPending);
  Show(listModeObject, usesEntryList);
  Show(idKnownObject, usesEntryList && hasId);
}

void PictureBanner::Start() {
  reshowDelay = kReshowSeconds;
  // With infinity here the elapsed time in Update is minus infinity, which never exceeds the
  // delay, so nothing reappears until Hide stores a real time.
  hiddenAt = std::numeric_limits<float>::infinity();
  Refresh();
  ShowOptionalObjects();
  Show(picture->gameObject(), usesEntryList);
  Show(frameObject, !usesEntryList);
  Show(keyedRoot, !usesEntryList);
  Show(rankSprite->gameObject(), !usesEntryList);
}

void PictureBanner::Update() {
  const float now = Time::realtimeSinceStartup();
  if (reshowDelay < now - hiddenAt) {
    hiddenAt = std::numeric_limits<float>::infinity();
    Show(frameObject, true);
    Show(keyedRoot, !usesEntryList);
    ShowOptionalObjects();
  }
  if (now - lastRefreshAt > 1) {
    lastRefreshAt = now;
    Refresh();
  }
}

void PictureBanner::Refresh() {
  // The two methods below use the instance without a test of their own and rely on this one.
  if (!OnlineServices::Instance) return;
  if (usesEntryList) {
    RefreshFromList();
  } else {
    RefreshFromRecords();
  }
}

// Another player's picture may be anything: what is no small picture leaves the banner without one.
void PictureBanner::RefreshFromList() {
  // The search goes on after a match, so if an id is repeated the last entry that has a field
  // wins.
  for (const TextMap& entry : OnlineServices::Instance->friendListRecords) {
    const auto id = entry.find(kIdKey);
    if (id == entry.end() || id->second != entryId) continue;
    if (const auto logo = entry.find(kPictureKey); logo != entry.end()) {
      const Ref<Texture> previous = picture->mainTexture();
      const Ref<Texture2D> decoded = LeaderboardEntry::DecodeLogo(logo->second);
      picture->set_mainTexture(decoded);
      // The old texture is destroyed once the widget no longer holds it, and not if it is the very
      // one just set.
      if (previous && previous != decoded) Destroy(previous);
    }
    if (const auto name = entry.find(kNameKey); name != entry.end()) label->set_text(name->second);
  }
}

void PictureBanner::RefreshFromRecords() {
  if (entryId.empty()) return;
  const PlayerRecords& records = OnlineServices::Instance->friendRecords;
  const auto record = records.find(entryId);
  if (record == records.end()) return;
  const JsonValue* profile = record->second.Find(key::kProfile);
  if (!profile || !profile->IsObject()) return;
  const JsonValue* name = profile->Find(key::kNickname);
  const JsonValue* rank = profile->Find(key::kLevel);
  // Both fields must be there before anything changes; a profile that lacks one leaves name and
  // rank as they were.
  if (!name || !rank) return;
  label->set_text(name->IsString() ? name->AsString() : "");
  // Text that is no whole number keeps the present sprite. A level of 0 is raised to 1 and gives
  // "rank_1".
  const std::optional<int> level = TryParse<int>(rank->ToText());
  // A level past the top shows the badge of the top level.
  if (level)
    rankSprite->set_spriteName(kRankSpritePrefix + std::to_string(std::clamp(*level, 1, PlayerExperience::kMaxLevel)));
}

}  // namespace quenzo
