#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class Animator;
class LocalizedLabel;
class UIGrid;
class UILabel;
class UISprite;
class UITexture;
class UIWidget;
struct RewardBoxPrize;

// One prize slot of the strip, or the prize that an opening reveals: its count and name, what it is, and its picture.
class RewardPrizeCell : public ScriptBehaviour {
 public:
  static void Describe(Schema<RewardPrizeCell>& schema);

  void Show(std::shared_ptr<RewardBoxPrize> slot);
  void LoadIcon();
  // Raised while the box opens: the strip runs on past the slot for a while before it settles.
  void CenterOn(bool spin, int count);
  const std::string& get_TitleText() const { return titleText; }
  const std::shared_ptr<RewardBoxPrize>& get_Prize() const { return prize; }

  bool standalone = false;  // The reveal cell.
  Ref<UISprite> spriteWidget;
  Ref<UITexture> textureWidget;
  Ref<UILabel> titleLabel;
  Ref<UILabel> descriptionLabel;
  Ref<GameObject> openedMark;

 private:
  void Start() override;
  Routine SpinRoutine(float targetX, float runLength);

  std::string titleText;
  std::shared_ptr<RewardBoxPrize> prize;
  bool spinDone = true;
};

// The row of prize slots, one cell each, kept in step with the reward box.
class RewardPrizeStrip : public ScriptBehaviour {
 public:
  static void Describe(Schema<RewardPrizeStrip>& schema);

  void SetCollidersEnabled(bool enabled);
  void CenterOnCell(int index);
  void RefreshIfActive();
  void RelayoutIfAllowed();
  void ResizeCells(int count);
  Ref<RewardPrizeCell> NewCell();
  const std::vector<Ref<RewardPrizeCell>>& get_Cells() const { return cells; }
  // One line of prizes, or two when one would not hold them at their own size.
  int get_LineCount() const;

  // False while an opening spins.
  static inline bool refreshAllowed = true;

  Ref<RewardPrizeCell> cellPrefab;
  Ref<GameObject> gridParent;

 private:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  Routine PopulateRoutine();
  void ShowRowAtRest();
  Routine RelayoutRoutine();
  Routine HopRoutine(int index);
  // Draws that cell a little larger than the rest; none for -1.
  void LightCell(int index);

  std::vector<Ref<RewardPrizeCell>> cells;
  Ref<UIGrid> grid;
};

// The lobby screen where reward boxes are opened: the strip of prizes, the open and buy buttons, the countdown to the
// next free box, and the phases of an opening.
class RewardBoxScreen : public ScriptBehaviour {
 public:
  static void Describe(Schema<RewardBoxScreen>& schema);

  // A tap moves an opening on: the box opens, the prize is revealed, it is shown, and the screen is idle again.
  enum class OpeningPhase { Idle, BoxOpening, PrizeRevealing, PrizeShown };

  static constexpr char kCaptionTerm[] = "rewardBox.open";
  static constexpr char kFailedOpening[] = "The reward box gave nothing to open";

  static Ref<RewardBoxScreen> get_Instance() { return instance; }
  static std::shared_ptr<RewardBoxPrize> ClonePrize(const RewardBoxPrize& slot);
  static void ClearOpening() { isOpening = false; }

  void SetVisible(bool visible);
  bool get_IsVisible() const;
  void RefreshViews();
  void OnOpenClicked() { StartOpening(false); }
  void ShowBuyDialog();
  void GoToShop();
  void OnTap();
  void Close();
  void StartOpening(bool bought);
  void Advance();
  void FinishOpening(bool afterReset);
  void ResetAndClose();
  void ShowFromPopup();
  void ShowIfRequested();
  void OnCloseRequested() { ResetAndClose(); }
  void OnOverlayVisibility(bool visible) {
    if (!visible) ResetAndClose();
  }
  OpeningPhase get_Phase() const { return phase; }
  Ref<RewardPrizeCell> get_RevealCell() const { return revealCell; }
  Ref<RewardPrizeStrip> get_Strip() const { return strip; }
  void LayoutStrip();

  static inline bool isOpening = false;
  static inline bool closedByReset = false;
  static inline bool openedFromLobby = false;
  static inline Event<> Closed;
  static inline Event<> OpenStarted;
  static inline Event<> OpenFinished;
  static inline Event<> PrizeRevealed;

  Ref<GameObject> root;
  Ref<GameObject> cannotOpenObject;
  Ref<GameObject> canOpenObject;
  Ref<RewardPrizeStrip> strip;
  Ref<UIWidget> stripBackground;
  Ref<UILabel> priceLabel;
  Ref<UILabel> timerLabel;
  Ref<RewardPrizeCell> revealCell;
  Ref<Animator> animator;
  Ref<GameObject> countdownObject;
  Ref<LocalizedLabel> openCaption;
  float revealDelay = 1.5f;
  bool blocking = false;  // While set, the lobby's box is never highlighted.

 private:
  void Awake() override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnTimerText(const std::string& text);
  void OnFreeBoxReady() { RefreshViews(); }
  void BeginReveal();
  Routine RevealRoutine();
  void RegisterBackKey();
  void SetTrigger(const char* name);

  static inline Ref<RewardBoxScreen> instance;

  std::shared_ptr<RewardBoxPrize> drawnPrize;
  bool skipAllowed = true;
  Coroutine revealRoutine;
  BackButtonHandle backHandle;
  bool showRequested = true;
  OpeningPhase phase = OpeningPhase::Idle;
  bool waitingForShop = false;
};

}  // namespace quenzo
