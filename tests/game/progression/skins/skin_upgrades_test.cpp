#include <gtest/gtest.h>

#include "engine/base/date_time.h"
#include "engine/base/text.h"
#include "engine/device/player_prefs.h"
#include "game/core/json/json.h"
#include "game/progression/skins/skins_store.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

std::vector<std::string> KeysOf(const char* key) {
  std::vector<std::string> keys;
  const JsonValue entries = Json::ParseOrNull(PlayerPrefs::GetString(key));
  for (const auto& [id, value] : entries.AsObject())
    keys.push_back(id);
  return keys;
}

// An older save numbered its skins from 0: each becomes a time, the first the latest, and the selection follows its
// skin. A painted skin's id stays as it is, an entry under no number is dropped, and a second start changes nothing.
TEST(SkinUpgrades, OldNumbersBecomeTimesAndTheSelectionFollows) {
  const std::string painted = "638400000000000001";
  PlayerPrefs::SetString(SkinsStore::keySkinNames, R"({"0":"A","1":"B",")" + painted + R"(":"C","x":"D"})");
  PlayerPrefs::SetString(SkinsStore::keySkinPngs, R"({"0":"YQ==","1":"Yg==",")" + painted + R"(":"Yw==","x":"ZA=="})");
  PlayerPrefs::SetString(SkinsStore::keySelectedSkin, "1");
  const int64_t before = DateTime::UtcNow().Ticks();
  {
    ExpectedErrors dropped("which is no number");
    SkinsStore::RerunMigrations();
    EXPECT_EQ(dropped.count(), 2);  // Once in the names, once in the pictures.
  }
  const int64_t after = DateTime::UtcNow().Ticks();

  const std::vector<std::string> names = KeysOf(SkinsStore::keySkinNames);
  ASSERT_EQ(names.size(), 3u);
  const int64_t now = Parse<int64_t>(names[0]);
  EXPECT_GE(now, before);
  EXPECT_LE(now, after);
  EXPECT_EQ(names, (std::vector<std::string>{std::to_string(now), std::to_string(now - 1), painted}));
  EXPECT_EQ(KeysOf(SkinsStore::keySkinPngs), names);
  const JsonValue named = Json::ParseOrNull(PlayerPrefs::GetString(SkinsStore::keySkinNames));
  EXPECT_EQ(named[names[1]].AsString(), "B");
  EXPECT_EQ(PlayerPrefs::GetString(SkinsStore::keySelectedSkin), std::to_string(now - 1));

  const std::string namesText = PlayerPrefs::GetString(SkinsStore::keySkinNames);
  const std::string pngsText = PlayerPrefs::GetString(SkinsStore::keySkinPngs);
  SkinsStore::RerunMigrations();
  EXPECT_EQ(PlayerPrefs::GetString(SkinsStore::keySkinNames), namesText);
  EXPECT_EQ(PlayerPrefs::GetString(SkinsStore::keySkinPngs), pngsText);
  EXPECT_EQ(PlayerPrefs::GetString(SkinsStore::keySelectedSkin), std::to_string(now - 1));
}

}  // namespace
}  // namespace quenzo
