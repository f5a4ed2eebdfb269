#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/scene/scene.h"
#include "game/core/flow/back_button_stack.h"

namespace quenzo {

class UIButton;
class UIInput;
class UILabel;

// Asks a new player, once, after the guided armoury visit (or as he leaves that visit before its end, or reaches the
// menu from a training left half-way), to keep the proposed nickname or to type another. The back button does nothing
// while it is open, except where the window was put before a first match (see AskBeforePlaying), which then waits.
class NicknamePrompt : public ScriptBehaviour {
 public:
  static void Describe(Schema<NicknamePrompt>& schema);

  static inline Ref<NicknamePrompt> Instance;
  // The prompt is over for this run: the name was confirmed, or none was needed.
  static inline bool promptDone = true;
  static inline bool promptShown = false;
  static inline Event<> Finished;

  static constexpr char kConfirmedKey[] = "profile.nicknameConfirmed";
  // What a player keeps who leaves the game with the window open.
  static std::string DefaultName();
  static std::string CurrentNickname();

  // A newcomer who goes from the training into a match before the armoury's guided visit, whose end would have asked
  // him, is asked as he leaves the menu for it, so that no match shows him under the stand-in name. Answers whether
  // the window was put; `play` then runs once the name is confirmed, and not at all when the back key closes it.
  static bool AskBeforePlaying(std::function<void()> play);

  void RestartWaitRoutine();
  void ShowAgain();
  void StartEditing();
  void OnInputChanged();
  void Confirm();

  bool HasName() const;
  const std::string& get_EnteredName() const { return enteredName; }

 private:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnArmouryShownChanged(bool shown);

  bool IsNameConfirmed();
  void SetNameConfirmed(bool confirmed);
  bool TryFinish();
  bool ShouldShow();
  Routine WaitRoutine();
  void Show();
  void ClearProposal();
  void RefreshConfirm();
  void Close();
  void PutOffPlaying();
  void TakeBackKey(void (NicknamePrompt::*action)());
  void Update() override;
  void RefuseBack();

  Ref<GameObject> windowRoot;
  Ref<GameObject> nameView;
  Ref<GameObject> editView;
  Ref<UILabel> nameLabel;
  Ref<UIInput> nameInput;
  Ref<UIButton> confirmButton;
  Ref<GameObject> emptyHint;

  std::optional<bool> nameConfirmed;  // Read from the preferences on first asking.
  std::string enteredName;
  BackButtonHandle backHandle;
  bool showingProposal = false;
  // A blank name was submitted since the window opened.
  bool blankRefused = false;
  // The back key was pressed, which the window answers in words.
  bool backRefused = false;
  // What the player had asked for when the window was put before his first match.
  std::function<void()> pendingPlay;
  void (NicknamePrompt::*backAction)() = nullptr;
};

}  // namespace quenzo
