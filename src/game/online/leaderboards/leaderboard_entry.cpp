/*
 * Turns the server's JSON rows into shared records, decodes their logos and gives them places.
 * ParseList makes one record for each object in a list and has ReadFields fill it from whichever
 * members the row holds; AssignRanks then sorts the records and numbers them.
 */
#include "game/online/leaderboards/leaderboard_entry.h"

#include <algorithm>

#include "engine/base/bytes.h"
#include "engine/base/errors.h"
#include "engine/base/guard.h"
#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/lifetime.h"
#include "game/core/definitions/resource_paths.h"
#include "game/core/json/json_convert.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {

namespace key = protocol::key;

namespace {

// A logo is a small picture; text longer than this, or a picture wider or taller than that, is someone's mistake.
constexpr size_t kLongestLogoText = 8192;
constexpr int kLargestLogoSide = 64;

// The score may come under any of these, and counts from the first present.
constexpr const char* kScoreKeys[] = {key::kPoints, key::kScore, key::kRating};

// Null both for a missing member and for one that is no string, so the caller can move on to its
// next source. The pointer leads into `row` and must not outlive it.
const std::string* TextAt(const JsonValue& row, const char* name) {
  const JsonValue* value = row.Find(name);
  return value && value->IsString() ? &value->AsString() : nullptr;
}

std::string TextOrEmpty(const JsonValue& value) {
  return value.IsString() ? value.AsString() : std::string();
}

}  // namespace

const LeaderboardEntryPtr& LeaderboardEntry::get_Empty() {
  // Made once, on the first call. A freshly made blank record is not this one and does not pass
  // IsEmpty, and a change to this one would show in every row that uses it.
  static const LeaderboardEntryPtr empty = std::make_shared<LeaderboardEntry>();
  return empty;
}

void LeaderboardEntry::set_ClanLogo(std::string logo) {
  if (logo == ClanLogo) return;
  ClanLogo = std::move(logo);
  clanLogoTexture = nullptr;
  clanLogoDecoded = false;
}

Ref<Texture2D> LeaderboardEntry::get_ClanLogoTexture() {
  if (!clanLogoDecoded || !clanLogoTexture) {
    clanLogoTexture = DecodeLogo(ClanLogo);
    clanLogoDecoded = true;
  }
  return clanLogoTexture;
}

Ref<Texture2D> LeaderboardEntry::DecodeLogo(const std::string& text) {
  if (text.empty()) return nullptr;
  // The length is tested first, so an oversized text is never decoded: 8192 characters still pass,
  // 8193 do not.
  const auto bytes = text.size() > kLongestLogoText ? std::nullopt : Base64::TryDecode(text);
  if (!bytes) {
    Log::Warning("A clan logo is no Base64 text of a small picture ({} characters)", text.size());
    return nullptr;
  }
  const auto logo = Create<Texture2D>(ResourcePaths::PlaceholderTextureSize, ResourcePaths::PlaceholderTextureSize,
                                      TextureFormat::ARGB32, false);
  logo->filterMode = FilterMode::Point;
  // The texture starts at a placeholder size and takes the picture's own when it loads, so the
  // sides can be tested only afterwards. A picture of 64 by 64 passes, one of 65 by 64 does not.
  if (!logo->LoadImage(*bytes) || logo->width() > kLargestLogoSide || logo->height() > kLargestLogoSide) {
    Log::Warning("A clan logo is no small picture");
    return nullptr;
  }
  logo->Apply();
  return logo;
}

LeaderboardEntries LeaderboardEntry::ParseList(const std::string& ownId, const std::string& listKey,
                                               const JsonValue& reply) {
  if (listKey.empty()) throw ArgumentError("A list needs the name of its member in the reply");
  if (reply.IsNull()) throw ArgumentError("There is no reply to read a list from");

  LeaderboardEntries entries;
  const JsonValue* list = reply.Find(listKey);
  // A reply without the list, or with something else under its key, gives an empty result and no
  // error.
  if (!list || !list->IsList()) return entries;
  for (const JsonValue& row : list->AsList()) {
    if (!row.IsObject()) continue;
    auto entry = std::make_shared<LeaderboardEntry>();
    entry->ReadFields(ownId, row);
    entries.push_back(std::move(entry));
  }
  return entries;
}

void LeaderboardEntry::ReadFields(const std::string& ownId, const JsonValue& row) {
  if (const JsonValue* id = row.Find(key::kId)) {
    Guard(nullptr, "reading a row's id", [&] { Id = ConvertJson<std::string>(*id); });
    // Without the test for an empty id, a row with a blank id would count as the player's own
    // whenever `ownId` is blank too.
    IsOwn = !Id.empty() && Id == ownId;
  }

  // The level as text wins. The numeric member is read only when the text is missing, is no string
  // or does not parse: "12" gives 12, while "abc" falls through to the number.
  const std::string* levelText = TextAt(row, key::kLevel);
  if (const std::optional<int> parsedLevel = levelText ? TryParse<int>(*levelText) : std::nullopt) {
    Level = *parsedLevel;
  } else if (const JsonValue* level = row.Find(key::kLevelNumber)) {
    Guard(nullptr, "reading a row's level", [&] { Level = ConvertJson<int>(*level); });
  }

  // A nickname that is present decides, even when it is no string and so reads as empty. The name
  // steps in only when the member is missing.
  if (const JsonValue* nickname = row.Find(key::kNickname)) {
    Nickname = TextOrEmpty(*nickname);
  } else if (const JsonValue* clanName = row.Find(key::kName)) {
    Nickname = TextOrEmpty(*clanName);
  }

  for (const char* scoreKey : kScoreKeys) {
    const JsonValue* score = row.Find(scoreKey);
    if (!score) continue;
    Guard(nullptr, "reading a row's score", [&] { Score = ConvertJson<int>(*score); });
    break;
  }

  const JsonValue* logo = row.Find(key::kLogo);
  set_ClanLogo(logo ? TextOrEmpty(*logo) : std::string());

  // A row with a name and no nickname ends up with the same text in Nickname and ClanName.
  const JsonValue* clanName = row.Find(key::kName);
  if (!clanName) clanName = row.Find(key::kClanName);
  ClanName = clanName ? TextOrEmpty(*clanName) : std::string();
}

LeaderboardEntries LeaderboardEntry::AssignRanks(const LeaderboardEntries& entries) {
  // Copies the pointers and not the records: the caller's list keeps its order, but the ranks set
  // below show in it too.
  LeaderboardEntries ranked = entries;
  std::stable_sort(ranked.begin(), ranked.end(), [](const LeaderboardEntryPtr& a, const LeaderboardEntryPtr& b) {
    // An unknown score, kNone, is the smallest int and so sorts last.
    if (a->Score != b->Score) return a->Score > b->Score;
    return a->Level > b->Level;
  });
  int place = 1;
  for (size_t i = 0; i < ranked.size(); ++i) {
    // Only a change of score moves the place, never a change of level. With 90, 90, 70, i = 1
    // keeps place 1 and i = 2 sets place 3.
    if (i > 0 && ranked[i]->Score != ranked[i - 1]->Score) place = static_cast<int>(i) + 1;
    ranked[i]->Rank = place;
  }
  return ranked;
}

}  // namespace quenzo
