/*
 * Runs the chat window from opening to closing: it shows the local player's message log, sends
 * typed text, stickers and phrases, and takes itself down. The log belongs to the player's feed,
 * and the rows are redrawn when the feed reports a change. Work left for the frame methods is held
 * in flags: Update slides the sticker panel towards the side smilesOpen asks for, and LateUpdate
 * resets the scroll view when repositionPending is set. The shared instance marks the open window
 * and is cleared on closing.
 */
#include "game/match/hud/chat_window.h"

#include "engine/audio/audio_clip.h"
#include "engine/device/application.h"
#include "engine/net/network_view.h"
#include "engine/render/texture_2d.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/layout/ui_grid.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/device_screen.h"
#include "game/core/definitions/sound_options.h"
#include "game/localization/localizer.h"
#include "game/match/modes/team_side.h"
#include "game/match/player/message_feed.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_menus.h"
#include "game/menus/widgets/text/touch_text_input.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/scene/audio/click_sound.h"

namespace quenzo {

QUENZO_REGISTER(ChatWindow);

namespace {

// Heights of slidePanel in its parent. The 164 units between them take about a third of a second
// at kSlideSpeed, which is in units per second.
constexpr float kSmilesClosedY = -314;
constexpr float kSmilesOpenY = -150;
constexpr float kSlideSpeed = 500;
constexpr float kStickerGap = 20;
constexpr float kEditorKeyboardHeight = 200;

// Needs a local player, which RefreshMessages checks before it fills a row.
Color ColourOf(const MessageChat& message) {
  const Color own(0.55f, 1, 0.45f, 1);
  const Ref<PlayerController> local = PlayerController::Local();
  // Which id marks the player's own message depends on the route: with viaRoomService the
  // message's iconIndex is held against the network view's owner, otherwise the two view ids are
  // compared.
  const bool isOwn = local->viaRoomService ? message.iconIndex == local->networkView->ownerId()
                                           : message.senderViewId == local->ownerViewId;
  if (isOwn) return own;
  switch (message.team) {
    case TeamSide::kNone:
      return Color::white;
    case TeamSide::kBlue:
      return {0.45f, 0.72f, 1, 1};
    case TeamSide::kRed:
      return {1, 0.45f, 0.42f, 1};
    default:
      return own;
  }
}

}  // namespace

// The fields marked Required are used below without a null check.
void ChatWindow::Describe(Schema<ChatWindow>& schema) {
  schema.Required("input", &ChatWindow::input)
      .Required("sendButton", &ChatWindow::sendButton)
      .Required("rowPrefab", &ChatWindow::rowPrefab)
      .Required("rowsParent", &ChatWindow::rowsParent)
      .Required("scrollView", &ChatWindow::scrollView)
      .Required("phrasePanel", &ChatWindow::phrasePanel)
      .Required("slidePanel", &ChatWindow::slidePanel)
      .Required("openSmilesObject", &ChatWindow::openSmilesObject)
      .Required("closeSmilesObject", &ChatWindow::closeSmilesObject)
      .Required("noStickersObject", &ChatWindow::noStickersObject)
      .Required("keyboardShift", &ChatWindow::keyboardShift)
      .Field("sendSound", &ChatWindow::sendSound)
      .Field("teamOnly", &ChatWindow::teamOnly)
      .Method("OnSubmit", &ChatWindow::OnSubmit)
      .Method("SendKeepOpen", &ChatWindow::SendKeepOpen)
      .Method("OnCancel", &ChatWindow::OnCancel)
      .Method("OpenSmiles", &ChatWindow::OpenSmiles)
      .Method("OnCloseSmilesClicked", &ChatWindow::OnCloseSmilesClicked)
      .Method("SendSticker", &ChatWindow::SendSticker)
      .Method("OpenPhrasePanel", &ChatWindow::OpenPhrasePanel)
      .Method("ClosePhrasePanel", &ChatWindow::ClosePhrasePanel)
      .Method("SendPhrase", &ChatWindow::SendPhrase);
}

void ChatWindow::Awake() {
  instance = this;
}

void ChatWindow::ShowStickersBought() {
  noStickersObject->SetActive(false);
  // With the stickers open the button stays hidden; SetSmilesOpen brings it back when they close.
  if (!smilesOpen) openSmilesObject->SetActive(true);
}

void ChatWindow::Start() {
  const bool hasStickers = UnlockKinds::AnyUnlocked();
  phrasePanel->SetActive(false);
  closeSmilesObject->SetActive(false);
  openSmilesObject->SetActive(hasStickers);
  noStickersObject->SetActive(!hasStickers);
  input->set_isSelected(true);
  input->onKeyboardShown.Add(this, &ChatWindow::OnKeyboardShown);
  input->onKeyboardHidden.Add(this, &ChatWindow::OnKeyboardHidden);
}

void ChatWindow::OnDestroy() {
  input->onKeyboardShown.Remove(this, &ChatWindow::OnKeyboardShown);
  input->onKeyboardHidden.Remove(this, &ChatWindow::OnKeyboardHidden);
}

void ChatWindow::OnEnable() {
  // Changes are heard only while the window is enabled, so the refresh that follows catches up
  // with whatever was logged before.
  if (const auto player = PlayerController::Local()) player->feed->ChatChanged.Add(this, &ChatWindow::RefreshMessages);
  RefreshMessages();
}

void ChatWindow::OnDisable() {
  if (const auto player = PlayerController::Local()) player->feed->ChatChanged.RemoveAll(this);
}

// The newest line is at the top.
void ChatWindow::RefreshMessages() {
  const Ref<PlayerController> player = PlayerController::Local();
  if (!player) return;
  const std::vector<MessageChat>& log = player->feed->chatMessages;
  // Rows are reused and added only when the log has outgrown them. With three messages, log[0]
  // goes to rows[2] and log[2] to rows[0], so each new message moves the older texts down one row.
  while (rows.size() < log.size()) {
    rows.push_back(NGUITools::AddChild(rowsParent->gameObject(), rowPrefab)->transform());
  }
  for (size_t i = 0; i < log.size(); ++i)
    FillRow(rows[log.size() - 1 - i], log[i]);
  rowsParent->Reposition();
}

void ChatWindow::FillRow(const Ref<Transform>& row, const MessageChat& message) {
  const Ref<UILabel> label = row->Find("Text")->GetComponent<UILabel>();
  label->set_text(message.text);
  label->set_color(ColourOf(message));

  const Ref<UITexture> logo = row->Find("Logo")->GetComponent<UITexture>();
  logo->set_mainTexture(message.clanLogo);
  logo->gameObject()->SetActive(static_cast<bool>(message.clanLogo));

  const Ref<Transform> sticker = row->Find("Sticker");
  sticker->gameObject()->SetActive(!message.extra.empty());
  if (message.extra.empty()) return;
  sticker->GetComponent<UISprite>()->set_spriteName(message.extra);
  // The text must be set by now, because the sticker stands behind its printed width: a label at x
  // 10 that prints 100 wide puts the sticker at 130.
  const float textEnd = label->transform()->localPosition().x + label->printedSize().x;
  sticker->set_localPosition({textEnd + kStickerGap, 0, 0});
}

// Leaves the input field alone; SendTyped clears it. Without a local player the sound plays but
// nothing is sent.
void ChatWindow::Send(const std::string& text) {
  if (SoundOptions::SoundEnabled) NGUITools::PlaySound(sendSound);
  if (const auto player = PlayerController::Local()) player->feed->SendChatMessage(text, teamOnly, "");
}

void ChatWindow::SendSticker(std::string sticker) {
  if (const auto player = PlayerController::Local()) player->feed->SendChatMessage("", teamOnly, sticker);
  Close(false);
}

void ChatWindow::SendPhrase(std::string term) {
  // The term is looked up before sending, so the message carries the finished text and not the
  // term.
  Send(Localizer::Get(term));
  // The close is forced because the phrase panel may still be open, and an unforced one would then
  // leave the window up.
  Close(true);
}

void ChatWindow::SendTyped() {
  // Empty input sends nothing, yet the field is still cleared and open stickers still close.
  if (!input->value().empty()) Send(input->value());
  ClearInput();
  if (smilesOpen) CloseSmiles();
}

void ChatWindow::OnSubmit() {
  SendTyped();
  Close(false);
}

void ChatWindow::SendKeepOpen() {
  SendTyped();
  repositionPending = true;
}

void ChatWindow::ClearInput() {
  input->set_value("");
}

void ChatWindow::OnCancel() {
  Close(false);
}

void ChatWindow::Close(bool force) {
  // The back key and the keyboard's cancel can both ask in one frame.
  if (instance.Get() != this) return;
  if (!force && phrasePanel->activeSelf()) return;
  if (const auto player = PlayerController::Local()) player->menus->OnChatClosed();
  Destroy(gameObject());
  instance = nullptr;
}

void ChatWindow::OpenSmiles() {
  ClickSound::Play();
  SetSmilesOpen(true);
}

void ChatWindow::CloseSmiles() {
  SetSmilesOpen(false);
}

// The click sound is kept out of CloseSmiles because SendTyped also closes the stickers, without a
// click of its own.
void ChatWindow::OnCloseSmilesClicked() {
  ClickSound::Play();
  CloseSmiles();
}

// Swaps the buttons at once but does not move the panel: SlideSmiles does that over the next
// frames.
void ChatWindow::SetSmilesOpen(bool open) {
  smilesOpen = open;
  openSmilesObject->SetActive(!open);
  closeSmilesObject->SetActive(open);
  repositionPending = true;
}

void ChatWindow::OpenPhrasePanel() {
  // The panel is active before editing ends, so an unforced close arriving from then on finds it
  // open and leaves the window up.
  phrasePanel->SetActive(true);
  input->EndEditing();
}

void ChatWindow::ClosePhrasePanel() {
  phrasePanel->SetActive(false);
}

void ChatWindow::Update() {
  SlideSmiles();
  const bool hasText = !input->value().empty();
  if (sendButton->isEnabled() != hasText) sendButton->set_isEnabled(hasText);
}

void ChatWindow::SlideSmiles() {
  Vector3 position = slidePanel->localPosition();
  const float goal = smilesOpen ? kSmilesOpenY : kSmilesClosedY;
  // Comparing floats for equality works here because MoveTowards does not overshoot and ends
  // exactly on the goal. A change of smilesOpen halfway simply turns the panel round from where it
  // is.
  if (position.y == goal) return;
  position.y = Mathf::MoveTowards(position.y, goal, kSlideSpeed * Time::deltaTime());
  slidePanel->set_localPosition(position);
}

void ChatWindow::LateUpdate() {
  // The exchange clears the request as it reads it, so several requests in one frame cost one
  // reset, made after the frame's updates.
  if (std::exchange(repositionPending, false)) scrollView->ResetPosition();
}

void ChatWindow::OnKeyboardShown() {
  // In the editor a fixed height is used and the input is not asked.
  ShiftForKeyboard(Application::isEditor() ? kEditorKeyboardHeight : input->get_KeyboardHeight());
}

void ChatWindow::OnKeyboardHidden() {
  ShiftForKeyboard(0);
}

// The window rises by the keyboard's height and comes down by the same amount.
void ChatWindow::ShiftForKeyboard(float height) {
  // Only the change since the last call moves the window, turned from pixels into interface units.
  // At a scale of 2, a height going from 0 to 600 lifts it by 300, 600 to 700 by 50 more, and 700
  // to 0 lowers it by 350. Reporting the same height twice moves nothing.
  const float rise = (height - std::exchange(keyboardHeight, height)) / DeviceScreen::get_ScreenScaleFactor();
  keyboardShift->set_localPosition(keyboardShift->localPosition() + Vector3::up * rise);
  repositionPending = true;
}

}  // namespace quenzo
