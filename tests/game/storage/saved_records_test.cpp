/*
 * Checks saved data from both sides: through the classes that keep it, and as raw text placed
 * straight into PlayerPrefs or Storage. Going round the classes lets a test alter, move or age a
 * stored value and see whether the reader refuses it, repairs it or starts afresh. The tallies and
 * the stats table are shared static state, and a tally document has to be stored before the first
 * access to its tables, because that access loads it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/base/crypto.h"
#include "engine/device/player_prefs.h"
#include "game/core/definitions/version_tag.h"
#include "game/storage/prefs/typed_prefs.h"
#include "game/storage/records/campaign_progress_memento.h"
#include "game/storage/records/saved_stats_table.h"
#include "game/storage/records/weapon_tier_tallies.h"
#include "game/storage/secure/secure_prefs.h"
#include "game/storage/secure/value_signatures.h"
#include "game/storage/storage.h"
#include "support/log_watch.h"

namespace quenzo {
namespace {

TEST(TypedPrefs, ListsKeepTheirStoredForm) {
  // ExtendedPrefs writes what TypedPrefs reads, so the two must agree: every vector ends with '#',
  // and an empty string in the middle of a list survives.
  ExtendedPrefs::SetVector3Array("v", {{1, 2.5f, 3}, {-4, 5, 6}});
  EXPECT_EQ(PlayerPrefs::GetString("v"), "1&2.5&3#-4&5&6#");
  EXPECT_EQ(TypedPrefs::GetVectorArray("v")->at(1), Vector3(-4, 5, 6));
  ExtendedPrefs::SetStringArray("s", {"a", "", "c"});
  EXPECT_EQ(TypedPrefs::GetStringArray("s"), (std::vector<std::string>{"a", "", "c"}));
  EXPECT_FALSE(TypedPrefs::GetVectorArray("absent"));
}

TEST(SecurePrefs, OnlyTheUntouchedValueReadsBackUnderItsOwnNameAndSecret) {
  const Bytes secret(32, 7);
  SecurePrefs prefs(secret);
  prefs.SetString("price", "150 coins");
  // Entries lie under an encoded name, so raw access has to go through EncodeName.
  const std::string stored = PlayerPrefs::GetString(prefs.EncodeName("price"));
  // 112 Base64 characters hold 84 bytes: 48 of header, 16 for the nine characters padded to a
  // block, and a 20-byte tag.
  EXPECT_EQ(stored.size(), 112u);
  EXPECT_EQ(SecurePrefs(secret).GetString("price"), "150 coins");
  // The encoded name depends on the secret too, so under another secret the entry is not even
  // found.
  EXPECT_FALSE(SecurePrefs(Bytes(32, 8)).HasKey("price"));

  // The bytes are intact but stand under another name. The name goes into the tag's key, so the
  // check fails and the read is empty.
  PlayerPrefs::SetString(prefs.EncodeName("other"), stored);
  EXPECT_EQ(prefs.GetString("other"), "");
  // One byte is changed in each part in turn: 0 in the bytes mixed into the key, 40 in the
  // initialisation vector, 50 in the cipher text and 83, the last, in the tag.
  for (const size_t place : {0, 40, 50, 83}) {
    Bytes edited = Base64::Decode(stored);
    edited[place] ^= 1;
    PlayerPrefs::SetString(prefs.EncodeName("price"), Base64::Encode(edited));
    EXPECT_EQ(prefs.GetString("price"), "") << place;
  }
}

// What a read deciphers is zeroed once the value is out, and a read that fails its check leaves nothing either.
TEST(SecurePrefs, NothingDecipheredStaysInTheBuffer) {
  SecurePrefs prefs(Bytes(32, 7));
  prefs.SetString("password", "a long and secret passphrase");
  const auto zeroed = [&] {
    const std::span<std::uint8_t> buffer = prefs.GetScratchBuffer(0);
    return std::ranges::all_of(buffer, [](std::uint8_t byte) { return byte == 0; });
  };
  EXPECT_EQ(prefs.GetString("password"), "a long and secret passphrase");
  // An empty buffer would pass the zero check without proving anything, so it must be at least as
  // long as the 28-character passphrase.
  EXPECT_GE(prefs.GetScratchBuffer(0).size(), 28u);
  EXPECT_TRUE(zeroed());
  PlayerPrefs::SetString(prefs.EncodeName("copy"), PlayerPrefs::GetString(prefs.EncodeName("password")));
  EXPECT_EQ(prefs.GetString("copy"), "");
  EXPECT_TRUE(zeroed());
  EXPECT_THROW(prefs.GetScratchBuffer(-1), ArgumentError);
}

// A value whose tag holds but whose padding does not is logged and read as empty, with nothing of it left deciphered.
TEST(SecurePrefs, AValueWithBadPaddingLeavesNothingDeciphered) {
  const Bytes secret(32, 7);
  SecurePrefs prefs(secret);
  // The value is built by hand in the stored layout: a random header, the cipher text, then a tag
  // over both. The cipher key is the secret XORed with the start of the header, and the header's
  // end is the initialisation vector. A change to the stored format must be made here as well.
  Bytes stored = Crypto::RandomBytes(ValueCipher::HeaderLength);
  Bytes key(secret);
  for (size_t i = 0; i < key.size(); ++i)
    key[i] ^= stored[i];
  Bytes cipher = Crypto::AesCfbEncrypt(key, ByteView(stored).last(ValueCipher::IvLength), "a secret phrase");
  // In CFB mode a bit flipped in the last cipher byte flips the same bit of the last plain byte,
  // which is padding after 15 characters. This must precede the tag, or the tag check would fail
  // first and the padding never be looked at.
  cipher.back() ^= 1;
  stored.insert(stored.end(), cipher.begin(), cipher.end());
  const Bytes tag = Crypto::HmacSha1(Crypto::Pbkdf2HmacSha1("token", ByteView(secret).last(8), 1, 64), stored);
  stored.insert(stored.end(), tag.begin(), tag.end());
  PlayerPrefs::SetString(prefs.EncodeName("token"), Base64::Encode(stored));

  const ExpectedErrors errors("padding");
  EXPECT_EQ(prefs.GetString("token"), "");
  const std::span<std::uint8_t> buffer = prefs.GetScratchBuffer(0);
  EXPECT_GE(buffer.size(), 16u);
  EXPECT_TRUE(std::ranges::all_of(buffer, [](std::uint8_t byte) { return byte == 0; }));
}

TEST(ValueSignatures, ASignatureThatIsNoBase64IsAMismatch) {
  const ValueSignatures& signatures = ValueSignatures::get_Default();
  signatures.SignInt("n", 5);
  EXPECT_TRUE(signatures.VerifyInt("n", 5));
  EXPECT_FALSE(signatures.VerifyInt("n", 6));
  // The stored signature is replaced by text that cannot be decoded; the check has to answer false
  // rather than throw.
  PlayerPrefs::SetString(ValueSignatures::MakeStoredKey("n"), "???");
  EXPECT_FALSE(signatures.VerifyInt("n", 5));
}

TEST(WeaponTierTallies, ACorruptDocumentIsBegunAnew) {
  // The version is the current one, so the document is refused for its tier "x", which is no
  // number, and not for its age.
  Storage::SetString(WeaponTierTallies::kStorageKey,
                     R"({"version":")" + VersionTag::get_VersionTag() + R"(","first":{"rifle":{"x":1}}})");
  EXPECT_TRUE(WeaponTierTallies::get_KillsTable().empty());
  WeaponTierTallies::get_KillsTable()["rifle"][2] = 9;
  WeaponTierTallies::Save();
  EXPECT_NE(Storage::GetString(WeaponTierTallies::kStorageKey).find(R"("first":{"rifle":{"2":9}})"), std::string::npos);
}

// The stored version member ("" for none, "own" for this game's tag) and the error lines it gives. The tables load
// once for each profile, and each test has a profile of its own.
class WeaponTierTalliesVersions : public testing::TestWithParam<std::pair<std::string, int>> {};

TEST_P(WeaponTierTalliesVersions, OnlyTheGamesOwnVersionIsKeptAndAMissingOneIsAnError) {
  const auto& [version, errorLines] = GetParam();
  const bool own = version == "own";
  // The member brings its own comma, so the document stays valid JSON when it is left out.
  const std::string member =
      version.empty() ? "" : R"("version":")" + (own ? VersionTag::get_VersionTag() : version) + R"(",)";
  Storage::SetString(WeaponTierTallies::kStorageKey,
                     "{" + member + R"("first":{"rifle":{"2":9}},"second":{"rifle":{"1":4}}})");
  const ToleratedErrors errors("no version");
  EXPECT_EQ(WeaponTierTallies::get_KillsTable().size(), own ? 1u : 0u);
  EXPECT_EQ(WeaponTierTallies::get_DeathsTable().size(), own ? 1u : 0u);
  EXPECT_EQ(errors.count(), errorLines);
  // Looked at after the tables have loaded, since loading is what clears a refused document from
  // storage.
  EXPECT_EQ(Storage::GetString(WeaponTierTallies::kStorageKey).find("rifle") != std::string::npos, own);
}

// A document of another version is dropped silently; only one with no version logs an error.
INSTANTIATE_TEST_SUITE_P(Documents, WeaponTierTalliesVersions,
                         testing::Values(std::pair<std::string, int>{"", 1},
                                         std::pair<std::string, int>{"0.0.1-old", 0},
                                         std::pair<std::string, int>{"own", 0}));

TEST(CampaignProgress, AMergeLowersAndDropsNothing) {
  const CampaignProgressMemento a{{{"x", 1, 0, 3}, {"y", 0, 1, 0}}};
  const CampaignProgressMemento b{{{"z", 1, 0, 0}, {"x", 0, 1, 2}}};
  const CampaignProgressMemento merged = CampaignProgressMemento::Merge(a, b);
  // Each number is the higher of the two, so x with 1, 0, 3 and 0, 1, 2 becomes 1, 1, 3. Levels
  // found only in the second follow those of the first.
  EXPECT_EQ(merged.levels, (std::vector<LevelProgress>{{"x", 1, 1, 3}, {"y", 0, 1, 0}, {"z", 1, 0, 0}}));
  EXPECT_TRUE(a.IsBehind(merged));
  EXPECT_FALSE(merged.IsBehind(merged));
}

TEST(SavedStatsTable, EnoughStarsOpenTheNextBoxOnly) {
  // The box holds 3 + 3 + 2 = 8 stars, too few for the next one, and the text under "bad" does not
  // stop the parse.
  SavedStatsTable::table()["HarvestHollow"] = SavedStatsTable::Parse(R"({"b":{"a":3,"b":3,"c":2,"bad":"x"}})")["b"];
  SavedStatsTable::UpdateProgress();
  EXPECT_FALSE(SavedStatsTable::table().contains("Rustworks"));
  SavedStatsTable::table()["HarvestHollow"]["d"] = 20;
  SavedStatsTable::UpdateProgress();
  // Read from the stored text, which shows that the update also saves the box it opened.
  EXPECT_TRUE(SavedStatsTable::Parse(SavedStatsTable::GetStoredText()).contains("Rustworks"));
  EXPECT_FALSE(SavedStatsTable::table().contains("Starfall"));
}

}  // namespace
}  // namespace quenzo
