#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class Animation;
class ButtonHandler;
class CharacterPreview;
class MatchNetworkPlayer;
class UIButton;
class UILabel;
class UISprite;
class UITexture;

// The name plate over one of a duel's two figures: level, name and clan. Dragging in the area below it turns that
// figure; let go, the figure turns back to its rest pose after the hub's idle delay.
class DuelPlayerPlate : public ScriptBehaviour {
 public:
  static void Describe(Schema<DuelPlayerPlate>& schema);

  static constexpr float kReturnDegreesPerSecond = 300;
  static constexpr float kTurnFactor = 0.5f;  // Degrees a second per pixel of drag.

  void SetTarget(Ref<Transform> head, Ref<Transform> figure);
  void ShowPlayer(const Ref<MatchNetworkPlayer>& player);
  // The drag area, in pixels from the plate's point on the screen.
  Rect get_TouchArea() const { return touchArea; }

  Ref<UILabel> levelLabel;
  std::vector<Ref<UILabel>> nameLabels;
  Ref<UILabel> clanNameLabel;
  Ref<UITexture> clanLogoWidget;

  static inline int activeTouchId = -1;

 private:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
  void Drag(Vector2 pointer);
  void EndDrag();

  Ref<Transform> headAnchor;
  Ref<Transform> model;
  Rect touchArea;
  Quaternion restRotation = Quaternion::identity;
  Vector2 lastPointer;
  float lastInputTime = 0;
  int touchId = -1;
};

// The duel's own panel over the match: the two figures, waiting, the countdown, the status line with its blinking
// ready button, and the end with its rematch and leave buttons.
class DuelPanel : public ScriptBehaviour {
 public:
  static void Describe(Schema<DuelPanel>& schema);

  static constexpr char kPrefab[] = "match/duel_panel";
  static constexpr char kOpponentLeftTerm[] = "duel.opponentLeft";
  static constexpr char kOpponentReadyTerm[] = "duel.opponentReady";
  static constexpr char kWaitingForOpponentTerm[] = "duel.youAreReady";
  static constexpr char kOpponentAtEndTerm[] = "duel.opponentAtEnd";
  // After a duel the opponent's figure is gone from its stand, so the line speaks of the rematch, not of who stands.
  static constexpr char kRematchAskedTerm[] = "duel.rematchAsked";
  static constexpr float kBlinkSeconds = 0.3f;
  // The status line: nothing, the opponent is ready, or the opponent has seen the result too.
  enum Status { kNoStatus = 0, kOpponentReady = 1, kOpponentAtEnd = 2 };

  void Open();
  void Setup();
  void ShowWaiting();
  void ShowCountdown();
  void Close();
  void ShowEndSection(bool opponentLeft);
  void SetStatus(Status value, bool opponentLeft);
  void HideStatus();
  void SetReadyButton(bool enabled);
  void SetCountdownText(const std::string& text);
  void PlayTick();
  // The duel's result on the end section: what it paid, and a win, a loss or a draw.
  void ShowResult(int coins, int experience, bool won, bool draw);
  bool get_Shown() const { return shown; }
  Status get_Status() const { return status; }

  Ref<DuelPlayerPlate> ownPlate;
  Ref<DuelPlayerPlate> opponentPlate;
  // The two stands with their figures and plates. At the duel's end the table's window opens between them; where the
  // screen is narrower than `roomForFigures` units (the window and a stand on either side) they would stand over it,
  // so they give way to it until the next duel begins.
  Ref<GameObject> figures;
  float roomForFigures = 0;
  Ref<Transform> ownAnchor;
  Ref<Transform> opponentAnchor;
  Ref<GameObject> waitingSection;
  Ref<GameObject> countdownSection;
  Ref<GameObject> prepareSection;
  Ref<GameObject> endSection;
  Ref<GameObject> opponentLeftLine;
  Ref<UILabel> countdownLabel;
  Ref<UILabel> statusLabel;
  Ref<GameObject> statusLine;
  Ref<ButtonHandler> endButton;
  Ref<ButtonHandler> leaveButton;
  Ref<ButtonHandler> readyButton;
  Ref<ButtonHandler> rematchButton;  // After the end: ready for another.
  Ref<UISprite> readySprite;
  Ref<UISprite> rematchSprite;   // Blinks with the ready button, when the opponent wants another.
  Ref<UILabel> coinsLabel;       // Won.
  Ref<UILabel> experienceLabel;  // Won.
  std::vector<Ref<GameObject>> wonPair;
  std::vector<Ref<GameObject>> lostPair;
  std::vector<Ref<GameObject>> drawPair;
  std::string blinkSpriteName = "button_green";
  Ref<Animation> tickEffect;

 private:
  void Awake() override;
  void Update() override;
  void OnEnd(Ref<ButtonHandler>);
  void OnLeave(Ref<ButtonHandler>);
  void OnReady(Ref<ButtonHandler>);
  void ShowPlates();

  std::string normalSpriteName;
  std::string rematchSpriteName;
  Status status = kNoStatus;
  bool blinkOn = false;
  float nextBlink = 0;
  bool shown = false;
};

}  // namespace quenzo
