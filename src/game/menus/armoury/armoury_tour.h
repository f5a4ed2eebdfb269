#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class LobbyHub;
class UILabel;

// The armoury's guided first visit, in ten stages from the weapons tab to the close button: a marker points at what to
// tap next and the guide, in the title's place, says it in words. It runs while the training is at its armoury visit,
// and is checked again after each tap that may move it on. The stage reached is saved, so that a visit cut short goes
// on where it stopped.
class ArmouryTour : public ScriptBehaviour {
 public:
  static void Describe(Schema<ArmouryTour>& schema);

  static constexpr char kStageKey[] = "armoury.tutorialStage";
  static constexpr char kShownStageKey[] = "armoury.tutorialShownStage";
  // The stages of the visit in order. Each one's number is what is saved, and names its words ("armoury.tour.N") and
  // its marker; the last two share the close button's.
  enum Stage : int {
    kOpenWeapons,   // Open the weapons tab.
    kChooseSniper,  // Tap the sniper category.
    kChooseRifle,   // Tap the rifle of the visit.
    kEquipRifle,    // Equip it.
    kOpenGear,      // Open the gear tab.
    kEquipArmour,   // Equip the starter vest, chosen for the player.
    kChooseArmour,  // Tap the armour category.
    kOpenSkins,     // Open the skins tab.
    kSeeSkins,      // What skins are for, while the way out waits.
    kLastStage,     // The way out is open.
  };
  // How long the stage before the last waits before the way out opens.
  static constexpr float kLastStageDelaySeconds = 3.5f;
  // How long the guide says why the back key does not leave during the visit.
  static constexpr float kStayNoticeSeconds = 3;
  static constexpr char kStayTerm[] = "armoury.tour.stay";
  static constexpr char kArmourFirstTerm[] = "armoury.tour.armourFirst";
  // Before the training is done the back arrow is the way out: outside the visit, and at its end, whose own words
  // point at the arrow.
  static constexpr char kByArrowTerm[] = "armoury.tour.byArrow";
  static constexpr char kKeyLaterTerm[] = "armoury.tour.keyLater";

  // Whether the visit has come to its last stage, where the way out is open.
  bool IsAtWayOut() const { return shownStage == kLastStage; }
  static int GetSavedStage();
  static void SetSavedStage(int stage);
  // Moves the visit on as the armoury's tab, choice and the player's loadout allow; outside the visit, the pointer
  // hints take its place.
  void Check();
  void End();
  void HideMarkers();
  // Hides the stage shown, with its guide and markers, as when the armoury is hidden.
  void HideStage();
  // A back key that the armoury refuses is answered in the guide's place, for a few seconds.
  void SayWhyTheArmouryStays();
  int get_ShownStage() const { return shownStage; }
  // The furthest stage shown, for the analytics; none before the first.
  static std::optional<int> GetFurthestShownStage();
  static void SetFurthestShownStage(int stage);
  // One stage of the guided visit: its handler shows it (true) or hides it (false).
  struct Step {
    int index = 0;
    std::function<void(bool show)> handler;
  };

 private:
  void Awake() override;
  void OnDestroy() override;
  void RunStage(int stage);
  void BuildSteps();
  void OnStep(int stage, bool show);
  void ShowGuide(bool shown);
  void RefreshGuide();
  static std::string StageTerm(int stage);
  Ref<GameObject> Marker(int index) const;
  Routine LastStageDelay();
  Routine StayNoticeRoutine();
  int NextStage(int stage);
  bool LoadoutHoldsTourWeapon() const;

  Ref<LobbyHub> hub;
  Ref<GameObject> markers;      // One child for each stage but the last two, which share the ninth.
  Ref<GameObject> closeButton;  // Shown from the stage after the close button's marker on.
  Ref<GameObject> screenTitle;  // Gives its place to the guide's words during the visit.
  Ref<GameObject> guide;        // What to do next, in words.
  Ref<UILabel> guideLabel;
  float stayNoticeUntil = 0;  // Real time until which the guide says why the back key keeps the player here.
  int shownStage = -1;        // The index of the stage shown now; -1 for none.
  std::vector<Step> steps;
  bool lastStageDelayStarted = false;
  bool lastStageDelayDone = false;
};

}  // namespace quenzo
