#pragma once

#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class ConnectScreenController;
class UIButton;

// The guided steps of the connect screen: the mode buttons that the player's level has opened, revealed one by one
// with their marker, and the duel's at its rank points; for a newcomer, a hand that taps the first two maps, and only
// Quick Play to press until the steps are done, with the hint that points at it until a match is found from here.
class ConnectGuidedSteps : public ScriptBehaviour {
 public:
  static void Describe(Schema<ConnectGuidedSteps>& schema);

  static constexpr char kModesHint[] = "ConnectModes";
  static constexpr char kMapsHint[] = "ConnectMaps";
  static constexpr char kQuickPlayHint[] = "ConnectQuickPlay";
  // 1 once the player has gone from this screen into a match: the quick play hint has taught what it had to.
  static constexpr char kMatchFoundKey[] = "connect.matchFound";

  void Begin() { StartCoroutine(&ConnectGuidedSteps::GuidedStepsRoutine); }
  // Opens the modes that the player's level has earned, one by one, and the duel at 1200 rank points. During the
  // tutorial it also leaves only quick play to press, and points the way.
  Routine GuidedStepsRoutine();
  // A hand that taps the first two map cards, for a newcomer's first visit.
  Routine HandHintRoutine();
  // A drag of the map grid takes the hand away.
  void OnMapDragStarted();
  // Runs the guided steps anew, when the screen comes back while they were running.
  void RestartGuidedSteps();
  std::vector<Ref<UIButton>> GuardedButtons() const;
  void ReleaseOtherWays();
  void StopHandHint();
  // While the guided steps lead a newcomer to Quick Play, the other ways into a match wait. They are not drawn
  // meanwhile: a grey button that a click reaches reads as a click lost, and a player clicks what he sees.
  bool HoldsOtherWays() const;
  // The hint stands in the band that the raised list leaves above the match buttons, clear of the map cards.
  void RaiseMapList(bool raised);
  void NoteMatchFound();

  // While the guided steps run; they may be stopped partway, with the screen's object put away, and then run again
  // when it comes back.
  bool guidedStepsActive = false;
  bool guidedStepsUnfinished = false;
  int guidedStepsRun = 0;
  // The map list stands higher while the quick play hint shows, to leave the hint room above the buttons.
  bool mapListRaised = false;

 private:
  // Shows the button's cover, and takes its taps, while it is locked.
  static void SetUnlocked(const Ref<GameObject>& item, bool unlocked);
  Routine RevealWithMarker(Ref<GameObject> item);

  Ref<ConnectScreenController> screen;
  Ref<GameObject> unlockMarker;
  Ref<GameObject> pointsMissingNote;
  Ref<GameObject> handPointer;
  bool handHidden = false;
  bool handHintStopped = false;
};

}  // namespace quenzo
