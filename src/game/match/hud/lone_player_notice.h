#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class UILabel;

// Says so while the player is the only one in an online room of a mode that needs rivals, or hosts such a game on the
// local network that nobody has joined: how many are here of how many the game takes, that the match starts when
// someone joins, and the way out (a button, or the keys while the mouse looks). The match's clock waits meanwhile
// (NetworkTimeSync); the notice goes when someone joins.
class LonePlayerNotice : public ScriptBehaviour {
 public:
  static void Describe(Schema<LonePlayerNotice>& schema);

  // An online room of free-for-all, team fight, capture the flag or capture points that holds nobody but this
  // player, or a game of those modes that this player hosts on the local network with nobody connected. Co-op has
  // its creatures; last player standing and the duel wait for their rivals by themselves.
  static bool IsAloneInRoom();
  // Back to the menu, out of the room, as the match menu's Leave does.
  void Leave();
  // The panel that says it, while it shows; else null.
  Ref<GameObject> get_ShownPanel() const;

 private:
  void Start() override;
  void OnEnable() override;
  void Update() override;
  void Refresh();
  static bool HasCompany();
  bool AnotherNoticeHadCompany() const;

  Ref<GameObject> panel;
  // Its term's {0} is the number of players in the room, {1} the most it takes. Once somebody else has been in the
  // match, or in the last one of the room, and has left, `leftAloneCountTerm` takes its place where it is given: a
  // table from which the others have gone would otherwise say that nobody is here yet.
  Ref<UILabel> countLabel;
  std::string countTerm;
  std::string leftAloneCountTerm;
  // Says that the match starts when someone joins, or, once somebody else has played in it and left, that it goes on
  // then (its term is the prefab's own; `leftAloneTerm` replaces it).
  Ref<UILabel> whyLabel;
  std::string leftAloneTerm;
  // Shown only while the mouse is free, and the keys' line only while it looks.
  Ref<GameObject> leaveButton;
  Ref<GameObject> keysLine;
  // Units the notice rises by while the fallen player watches his killer: the weapon slots under the score plate are
  // hidden then, and the killer's window's offers take the place below.
  float raiseWhileWatchingKiller = 0;
  float nextRefresh = 0;
  float placedHeight = 0;
  bool raised = false;
  bool started = false;
  // Somebody else has been in this match with the player.
  bool hadCompany = false;
};

}  // namespace quenzo
