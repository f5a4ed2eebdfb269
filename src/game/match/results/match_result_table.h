#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class MatchNetworkPlayer;
class MatchTableScreen;
class Texture;
class UIButton;
class UILabel;
class UISprite;
class UITexture;
struct ResultRow;
struct ResultTable;

// One row of the score table: name, score, kills, level, clan logo, and a mark on the local player's own row. In team
// modes the row takes its side's colour. Another player's row shows whether he can be asked to be a friend (the mark
// with its plus) or is one already or has been asked (the mark alone); the request itself is sent from his details.
class MatchTableRow : public ScriptBehaviour {
 public:
  static void Describe(Schema<MatchTableRow>& schema);

  void Set(bool visible, bool mine, int colourGroup, const std::string& name, const std::string& score,
           const std::string& kills, int value, Ref<Texture> logo, const std::string& id);
  void OnClick() override;
  void RefreshFriendButton();

  const std::string& get_PlayerName() const { return playerName; }
  bool get_IsMine() const { return isMine; }

 private:
  Ref<UILabel> nameLabel;
  Ref<UILabel> scoreLabel;
  Ref<UILabel> killLabel;
  Ref<UILabel> valueLabel;  // The player's level.
  Ref<UITexture> logoTexture;
  Ref<GameObject> mineMarker;
  Ref<UISprite> plate;
  Ref<UIButton> friendButton;  // Its object shows while the button is enabled.
  Ref<GameObject> friendIndicator;
  Vector3 nameBasePosition;
  std::string playerId;
  std::string playerName;
  bool isMine = false;

  void Awake() override;
  void Update() override;
  void SetFriendButtonEnabled(bool enabled);
};

// A place in the standings: the first three as medals, the others as a number.
class PlaceIndicator : public ScriptBehaviour {
 public:
  static void Describe(Schema<PlaceIndicator>& schema);

  // Counts from 1; 0 or less shows nothing.
  void SetPlace(int place);

  Ref<UILabel> label;
  Ref<GameObject> firstPlaceMedal;
  Ref<GameObject> secondPlaceMedal;
  Ref<GameObject> thirdPlaceMedal;
  bool useMedals = true;
};

// The players of the match in their rows: one list, or in team modes two columns of six with the local player's side
// on the left, and a sixth row for the rest of a side. Live while the table is open, and once more with the final
// standings when the match ends.
class MatchResultTable : public ScriptBehaviour {
 public:
  static constexpr size_t kColumnRows = 6;

  static void Describe(Schema<MatchResultTable>& schema);
  // Best first: by score then kills, or by kills then score where kills decide the match. Stable.
  static void SortRows(std::vector<ResultRow>& rows, bool killsFirst);

  void ShowFinal();
  void RefreshLive();
  // The two teams' totals as the match counts them in its mode.
  void ReadTeamTotals();

  bool liveUpdate = false;
  int teamATotal = 0;
  int teamBTotal = 0;

 private:
  void Awake() override;
  void Start() override;
  void Update() override;

  void Fill(const ResultTable& table, bool final);
  void FillSolo(const std::vector<ResultRow>& rows);
  // Answers the kills of the side's players that it shows: the first `members` of `rows`.
  int FillColumn(const std::vector<ResultRow>& rows, size_t members, size_t first, int colour, int total);
  static void ShowRow(const Ref<MatchTableRow>& row, const ResultRow& entry, int colour);

  Ref<GameObject> soloPanel;
  Ref<GameObject> teamPanel;
  // What the team totals count, one caption for each team mode.
  Ref<GameObject> capturePointsHeader;
  Ref<GameObject> captureTheFlagHeader;
  Ref<GameObject> teamFightHeader;
  // The captions over the single list's score and kill columns, which move with them.
  Ref<UILabel> scoreHeader;
  Ref<UILabel> killHeader;
  // The same captions over each of the two team lists.
  std::vector<Ref<UILabel>> teamScoreHeaders;
  std::vector<Ref<UILabel>> teamKillHeaders;
  std::vector<Ref<MatchTableRow>> soloRows;
  std::vector<Ref<MatchTableRow>> teamRows;
  std::vector<Ref<UILabel>> totalLabelsLeft;
  std::vector<Ref<UILabel>> totalLabelsRight;
  std::string othersText;
  bool isTeamMode = false;
};

}  // namespace quenzo
