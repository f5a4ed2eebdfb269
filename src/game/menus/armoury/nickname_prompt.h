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

// Asks a new player, once, when the guided armoury visit hands the training on to its first matches, to keep the
// proposed nickname or to type another. The back button does nothing while it is open but say what the window waits
// for. Until then, and for a player who never comes so far, the default nickname is his name.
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

  bool IsNameConfirmed();
  void SetNameConfirmed(bool confirmed);
  bool TryFinish();
  bool ShouldShow();
  Routine WaitRoutine();
  void Show();
  void ClearProposal();
  void RefreshConfirm();
  void Close();
  void TakeBackKey();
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
  // The back key was pressed, which the window answers in words.
  bool backRefused = false;
};

}  // namespace quenzo
