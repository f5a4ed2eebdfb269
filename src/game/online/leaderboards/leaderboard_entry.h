#pragma once

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/json.h"
#include "engine/base/ref.h"

namespace quenzo {

class Texture2D;

// One row of the server's lists: a player as the server reports him (in the clans list, a clan), with the place the row
// gets when the list is ranked on the device. Records are shared: a list holds `shared_ptr`s, and `Empty` is known by
// its address, never by its contents.
class LeaderboardEntry {
 public:
  static constexpr int kNone = INT_MIN;  // A score or place that is not known.

  // The blank row that pads lists and empties an own-row slot.
  static const std::shared_ptr<LeaderboardEntry>& get_Empty();
  static bool IsEmpty(const std::shared_ptr<LeaderboardEntry>& entry) { return entry == get_Empty(); }

  const std::string& get_Id() const { return Id; }
  void set_Id(std::string id) { Id = std::move(id); }
  int get_Level() const { return Level; }
  void set_Level(int level) { Level = level; }
  const std::string& get_Nickname() const { return Nickname; }
  void set_Nickname(std::string nickname) { Nickname = std::move(nickname); }
  int get_Score() const { return Score; }
  void set_Score(int score) { Score = score; }
  int get_Rank() const { return Rank; }
  void set_Rank(int rank) { Rank = rank; }
  bool get_IsOwn() const { return IsOwn; }
  void set_IsOwn(bool own) { IsOwn = own; }
  const std::string& get_ClanName() const { return ClanName; }
  void set_ClanName(std::string name) { ClanName = std::move(name); }

  const std::string& get_ClanLogo() const { return ClanLogo; }
  // A new text drops the texture decoded from the old one; the same text keeps it.
  void set_ClanLogo(std::string logo);
  // Decoded on first use and kept; decoded again once the engine has destroyed it. Null for no logo or a bad one.
  Ref<Texture2D> get_ClanLogoTexture();

  // Base64 PNG or JPEG text to a point-filtered texture; null for an empty text and, with a warning, for anything that
  // is no small picture.
  static Ref<Texture2D> DecodeLogo(const std::string& text);

  // The records of the array under `listKey` in a reply, in order; elements that are no objects are skipped.
  // Throws ArgumentError for an empty key and for a null reply.
  static std::vector<std::shared_ptr<LeaderboardEntry>> ParseList(const std::string& ownId, const std::string& listKey,
                                                                  const JsonValue& reply);
  // Highest score first, and within one score the highest level (ties keep their order). Equal scores share a place
  // and the next place skips: 50, 40, 40, 10 are 1, 2, 2, 4. Sets `Rank` on the records themselves.
  static std::vector<std::shared_ptr<LeaderboardEntry>> AssignRanks(
      const std::vector<std::shared_ptr<LeaderboardEntry>>& entries);

 private:
  void ReadFields(const std::string& ownId, const JsonValue& row);

  std::string ClanLogo;
  Ref<Texture2D> clanLogoTexture;
  bool clanLogoDecoded = false;  // clanLogoTexture belongs to ClanLogo.
  std::string Id;
  int Level = 0;
  std::string Nickname;
  int Score = 0;
  int Rank = 0;
  bool IsOwn = false;
  std::string ClanName;
};

using LeaderboardEntryPtr = std::shared_ptr<LeaderboardEntry>;
using LeaderboardEntries = std::vector<LeaderboardEntryPtr>;

// A tap on a row, for the row's player.
struct PlayerIdEventArgs {
  explicit PlayerIdEventArgs(std::string id) : playerId(std::move(id)) {}
  const std::string& get_PlayerId() const { return playerId; }

  std::string playerId;
};

}  // namespace quenzo
