#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene.h"

namespace quenzo {

class AudioClip;
class TouchTextInput;
class UIButton;
class UIGrid;
class UIScrollView;
struct MessageChat;

// The chat of a match: the log, a field to type in, stickers that slide in from below, and ready phrases. It exists
// only while it is open.
class ChatWindow : public ScriptBehaviour {
 public:
  static void Describe(Schema<ChatWindow>& schema);

  static inline Ref<ChatWindow> instance;

  void Send(const std::string& text);
  void OnSubmit();
  void SendKeepOpen();
  void ClearInput();
  void RefreshMessages();

  // Unless forced, it stays while the phrases are open.
  void Close(bool force);
  void OnCancel();

  void OpenSmiles();
  void CloseSmiles();
  void OnCloseSmilesClicked();
  // Stickers were bought while the window is open: their button replaces the stand-in.
  void ShowStickersBought();
  void SendSticker(std::string sticker);
  void OpenPhrasePanel();
  void ClosePhrasePanel();
  void SendPhrase(std::string term);

  // The on-screen keyboard's height is in pixels.
  void OnKeyboardShown();
  void OnKeyboardHidden();

 private:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void SendTyped();
  void SetSmilesOpen(bool open);
  void SlideSmiles();
  void ShiftForKeyboard(float height);
  static void FillRow(const Ref<Transform>& row, const MessageChat& message);

  Ref<TouchTextInput> input;
  Ref<UIButton> sendButton;
  Ref<AudioClip> sendSound;
  bool teamOnly = false;

  Ref<GameObject> rowPrefab;  // With the children Text, Logo and Sticker.
  Ref<UIGrid> rowsParent;
  Ref<UIScrollView> scrollView;
  std::vector<Ref<Transform>> rows;
  bool repositionPending = false;

  Ref<GameObject> phrasePanel;
  Ref<Transform> slidePanel;
  Ref<GameObject> openSmilesObject;
  Ref<GameObject> closeSmilesObject;
  Ref<GameObject> noStickersObject;  // Stands in for the stickers' button until the player has some.
  bool smilesOpen = false;

  Ref<Transform> keyboardShift;
  float keyboardHeight = 0;
};

}  // namespace quenzo
