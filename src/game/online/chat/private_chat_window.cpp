/*
 * Runs the private chat: a list of friends, the conversation with the selected one, and the field
 * and sticker panel to write with. Friend ids come from OnlineServices, are sorted into
 * `friendIds`, and are shown by a fixed set of reused rows, each pointing at its friend by
 * `listIndex`. SelectConversation picks the friend, and RebuildMessages merges the received
 * entries and the outbox into `messages`, which the message rows show the same way. Sending adds
 * to the outbox and rebuilds. After either list changes, the rows have to be refreshed, since they
 * hold only an index.
 */
#include "game/online/chat/private_chat_window.h"

#include <algorithm>
#include <cmath>

#include "engine/base/date_time.h"
#include "engine/base/text.h"
#include "engine/device/application.h"
#include "engine/render/texture_2d.h"
#include "engine/scene/game_time.h"
#include "engine/ui/controls/ui_button.h"
#include "engine/ui/controls/ui_toggle.h"
#include "engine/ui/controls/ui_tools.h"
#include "engine/ui/layout/spring_panel.h"
#include "engine/ui/layout/ui_drag_scroll_view.h"
#include "engine/ui/layout/ui_scroll_view.h"
#include "engine/ui/layout/ui_table.h"
#include "engine/ui/layout/ui_wrap_content.h"
#include "engine/ui/sprites/sprite_library.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_texture.h"
#include "game/core/definitions/device_screen.h"
#include "game/core/definitions/interface_constants.h"
#include "game/core/text/word_filter.h"
#include "game/core/util/game_util.h"
#include "game/localization/localizer.h"
#include "game/menus/social/notification_badge.h"
#include "game/menus/widgets/text/touch_text_input.h"
#include "game/menus/widgets/unlock_kinds.h"
#include "game/online/chat/entry_read_marker.h"
#include "game/online/services/online_friends.h"
#include "game/online/services/online_services.h"
#include "game/online/services/social_queries.h"
#include "game/scene/audio/click_sound.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {
namespace {

namespace key = protocol::key;

constexpr char kRowNamePrefix[] = "Friend";
constexpr char kRankSpritePrefix[] = "level_";
constexpr char kWaitingTerm[] = "chat.sending";
constexpr int kFriendGroup = 3;
constexpr int kStickerSize = 80;
constexpr int kBubbleHeight = 64;
constexpr int kBubbleMargin = 34;
// The stickers that the sticker panel offers; nothing else is drawn as one.
constexpr const char* kStickers[] = {"heart", "star", "crown", "trophy", "skull", "bomb", "fire", "bolt"};

// A sticker is stored as an ordinary text: this prefix followed by the sticker's name.
std::string_view Marker() {
  return InterfaceConstants::StickerLinePrefix;
}

bool IsSticker(std::string_view text) {
  return text.starts_with(Marker());
}

// Counts the friend's entries whose `isRead` is false. The outbox is left out, as what is sent
// from here is stored as read.
int UnreadOf(const std::string& id) {
  const auto& entries = DatedEntryStore::entries;
  return entries.contains(id) ? static_cast<int>(std::ranges::count(entries.at(id), false, &DatedEntry::isRead)) : 0;
}

// The newest time in both stores, so a message still waiting to go out counts too. A friend
// without messages gets 0 and sorts behind those who have some.
double LatestOf(const std::string& id) {
  double latest = 0;
  for (const auto* store : {&DatedEntryStore::entries, &DatedEntryStore::outbox}) {
    if (!store->contains(id)) continue;
    for (const DatedEntry& entry : store->at(id))
      latest = std::max(latest, entry.time);
  }
  return latest;
}

const std::string& OwnId() {
  // The function returns a reference, so the empty id needs a string that outlives the call.
  static const std::string none;
  return OnlineServices::Instance ? OnlineServices::Instance->AccountId : none;
}

}  // namespace

QUENZO_REGISTER(PrivateChatWindow);

void PrivateChatWindow::Describe(Schema<PrivateChatWindow>& schema) {
  // Required fields are used below without a null test; `emptyHint`, a plain field, is tested
  // before use.
  schema.Required("friendRowTemplate", &PrivateChatWindow::friendRowTemplate)
      .Required("messageRowPrefab", &PrivateChatWindow::messageRowPrefab)
      .Required("input", &PrivateChatWindow::input)
      .Required("sendButton", &PrivateChatWindow::sendButton)
      .Required("friendList", &PrivateChatWindow::friendList)
      .Required("messageTable", &PrivateChatWindow::messageTable)
      .Required("messageScroll", &PrivateChatWindow::messageScroll)
      .Required("friendScroll", &PrivateChatWindow::friendScroll)
      .Required("mirroredWhenKeyboard", &PrivateChatWindow::mirroredWhenKeyboard)
      .Required("shiftedWhenKeyboard", &PrivateChatWindow::shiftedWhenKeyboard)
      .Field("stickerPanelShownY", &PrivateChatWindow::stickerPanelShownY)
      .Field("stickerPanelHiddenY", &PrivateChatWindow::stickerPanelHiddenY)
      .Field("stickerPanelSpeed", &PrivateChatWindow::stickerPanelSpeed)
      .Required("stickerPanel", &PrivateChatWindow::stickerPanel)
      .Required("showStickersButton", &PrivateChatWindow::showStickersButton)
      .Required("hideStickersButton", &PrivateChatWindow::hideStickersButton)
      .Required("stickersUnavailableObject", &PrivateChatWindow::stickersUnavailableObject)
      .Required("stickerHint", &PrivateChatWindow::stickerHint)
      .Required("keyboardLiftedPanel", &PrivateChatWindow::keyboardLiftedPanel)
      .Required("anchoredWidget", &PrivateChatWindow::anchoredWidget)
      .Field("skipAnchorRefresh", &PrivateChatWindow::skipAnchorRefresh)
      .Field("emptyHint", &PrivateChatWindow::emptyHint)
      .Method("SendSticker", &PrivateChatWindow::SendSticker)
      .Method("SendTypedText", &PrivateChatWindow::SendTypedText)
      .Method("Submit", &PrivateChatWindow::Submit)
      .Method("OpenStickers", &PrivateChatWindow::OpenStickers)
      .Method("CloseStickersWithSound", &PrivateChatWindow::CloseStickersWithSound)
      .Method("OnKeyboardShown", &PrivateChatWindow::OnKeyboardShown)
      .Method("OnKeyboardHidden", &PrivateChatWindow::OnKeyboardHidden)
      .Method("ClearInput", &PrivateChatWindow::ClearInput)
      .Method("ShowStickerHint", &PrivateChatWindow::ShowStickerHint)
      .Method("Close", &PrivateChatWindow::Close);
}

// ---- Orders and texts

bool PrivateChatWindow::CompareFriends(const std::string& a, const std::string& b) {
  const int aUnread = UnreadOf(a);
  const int bUnread = UnreadOf(b);
  // Unread messages weigh more than age: a friend with two unread stands before one with none
  // whose last message is newer. Only equal counts are settled by time.
  if (aUnread != bUnread) return aUnread > bUnread;
  return LatestOf(a) > LatestOf(b);
}

bool PrivateChatWindow::CompareMessages(const DatedEntry& a, const DatedEntry& b) {
  // Newest first, so index 0 is the latest message. Equal times compare false both ways, and the
  // stable sort then leaves them in the order they were gathered.
  return a.time > b.time;
}

bool PrivateChatWindow::CompareRowNames(const Ref<Transform>& a, const Ref<Transform>& b) {
  // Row names are plain numbers and are compared as such; as texts, "10" would come before "2". A
  // name that is no number counts as 0.
  return TryParse<int>(a->gameObject()->name()).value_or(0) < TryParse<int>(b->gameObject()->name()).value_or(0);
}

std::string PrivateChatWindow::FormatLocalTime(double unixSeconds) {
  const double whole = std::floor(unixSeconds);
  // Tested before the cast, because turning a NaN or a number out of range into an integer is
  // undefined. Such times, negative ones and those past the year 9999 give an empty text. A time
  // of 90.7 becomes 90 and reads "1970.01.01 00:01" on a device set to UTC.
  if (!std::isfinite(whole) || whole < 0 || whole > 253'402'300'799.0) return {};
  // The whole of the device's offset from UTC, its minutes too.
  const DateTime local =
      DateTime::FromUnixSeconds(static_cast<std::int64_t>(whole)).WithKind(DateTimeKind::Utc).ToLocalTime();
  return fmt::format("{:04}.{:02}.{:02} {:02}:{:02}", local.Year(), local.Month(), local.Day(), local.Hour(),
                     local.Minute());
}

bool PrivateChatWindow::IsKnownSticker(const std::string& name) {
  // FillMessageRow draws a name that is not found here as "question".
  return std::ranges::find(kStickers, name) != std::end(kStickers);
}

// ---- Life

void PrivateChatWindow::Start() {
  friendPanel = friendScroll->GetComponent<UIPanel>();
  messagePanel = messageScroll->GetComponent<UIPanel>();
  Instance = Ref<PrivateChatWindow>(this);
  input->onSubmit.Add(this, &PrivateChatWindow::Submit);
  input->onCancel.Add(this, &PrivateChatWindow::ClearInput);
  input->onKeyboardShown.Add(this, &PrivateChatWindow::OnKeyboardShown);
  input->onKeyboardHidden.Add(this, &PrivateChatWindow::OnKeyboardHidden);
  const Vector3 place = stickerPanel->localPosition();
  // The panel starts at its hidden height to agree with `stickersOpen`, so SlideStickerPanel has
  // nothing to move at first.
  stickerPanel->set_localPosition({place.x, stickerPanelHiddenY, place.z});
  stickersOpen = false;
  // Read once here. A pack bought later is made known through ShowStickersBought.
  stickersAvailable = UnlockKinds::AnyUnlocked();
  showStickersButton->SetActive(stickersAvailable);
  stickersUnavailableObject->SetActive(!stickersAvailable);
  hideStickersButton->SetActive(false);
}

void PrivateChatWindow::OnEnable() {
  Instance = Ref<PrivateChatWindow>(this);
  OnlineServices::FriendsUpdated.Add(this, &PrivateChatWindow::Refresh);
  backHandle = BackButtonStack::get_Instance()->Register(this, &PrivateChatWindow::Close, "PrivateChat");
  StartCoroutine(&PrivateChatWindow::RefreshRoutine);
  input->set_value("");
  // An earlier choice is kept; only an empty one falls back on the first friend of the sorted
  // list.
  if (selectedFriendId.empty() && !friendIds.empty()) selectedFriendId = friendIds.front();
  StartCoroutine(&PrivateChatWindow::SelectRoutine);
}

void PrivateChatWindow::OnDisable() {
  backHandle.Dispose();
  // Puts the lifted panels back before editing ends. Should EndEditing report the keyboard hidden
  // as well, `keyboardShown` is already false and nothing moves twice.
  OnKeyboardHidden();
  CloseStickersWithSound();
  input->EndEditing();
  OnlineServices::FriendsUpdated.Remove(this, &PrivateChatWindow::Refresh);
}

void PrivateChatWindow::OnDestroy() {
  OnlineServices::FriendsUpdated.Remove(this, &PrivateChatWindow::Refresh);
  // Another window may have taken the place in the meantime, and its reference must stay.
  if (Instance.Get() == this) Instance = nullptr;
  input->onSubmit.Remove(this, &PrivateChatWindow::Submit);
  input->onCancel.Remove(this, &PrivateChatWindow::ClearInput);
  input->onKeyboardShown.Remove(this, &PrivateChatWindow::OnKeyboardShown);
  input->onKeyboardHidden.Remove(this, &PrivateChatWindow::OnKeyboardHidden);
}

void PrivateChatWindow::OpenWith(const std::string& friendId) {
  // An empty id means the conversation that was selected last.
  if (!friendId.empty()) selectedFriendId = friendId;
  // An open window switches at once. A closed one is only activated, and OnEnable selects the
  // conversation a frame later.
  if (gameObject()->activeSelf()) return SelectConversation(selectedFriendId);
  gameObject()->SetActive(true);
}

void PrivateChatWindow::Close() {
  ClickSound::Play();
  // The rest of the closing, such as giving up the back button and putting the keyboard away,
  // happens in OnDisable.
  gameObject()->SetActive(false);
}

void PrivateChatWindow::Refresh() {
  StartCoroutine(&PrivateChatWindow::RefreshRoutine);
}

Routine PrivateChatWindow::SelectRoutine() {
  co_await NextFrame();
  // The id is read after the wait, so a choice changed during that frame is the one that counts.
  SelectConversation(selectedFriendId);
}

// ---- The friends

std::vector<Ref<NotificationBadge>> PrivateChatWindow::FriendRows() const {
  return friendList->GetComponentsInChildren<NotificationBadge>(true);
}

void PrivateChatWindow::SortFriendIds() {
  // Starts again from the unsorted ids, so friends who compare equal stand in the order the
  // service gave them. Afterwards a row's `listIndex` may mean another friend.
  friendIds = friendIdsWithProfiles;
  std::ranges::stable_sort(friendIds, &PrivateChatWindow::CompareFriends);
}

Routine PrivateChatWindow::RefreshRoutine() {
  const Ref<OnlineServices> online = OnlineServices::Instance;
  friendIdsWithProfiles.clear();
  if (online) {
    for (const std::string& id : online->friendIds) {
      // A friend whose record is absent is left out of the list. Without the service the list ends
      // up empty and the hint shows.
      if (online->friendRecords.contains(id)) friendIdsWithProfiles.push_back(id);
    }
  }
  // The rows are made on the first refresh only; later ones just fill them again.
  if (!friendRowsBuilt) {
    friendList->onInitializeItem = [self = Ref<PrivateChatWindow>(this)](Ref<GameObject> row, int wrapIndex,
                                                                         int realIndex) {
      if (self) self->OnInitializeFriendRow(row, wrapIndex, realIndex);
    };
    if (const Ref<UIDragScrollView> drag = friendRowTemplate->GetComponent<UIDragScrollView>()) {
      drag->scrollView = friendList->GetComponentInParent<UIScrollView>();
    }
    for (int index = 0; index < kFriendRows; ++index) {
      const Ref<GameObject> row = NGUITools::AddChild(friendList->gameObject(), friendRowTemplate);
      // Two digits keep the alphabetical order the same as the numeric one: "Friend02" comes
      // before "Friend10", which "Friend2" would not.
      row->set_name(fmt::format("{}{:02}", kRowNamePrefix, index));
      if (const Ref<UIToggle> toggle = row->GetComponent<UIToggle>()) toggle->group = kFriendGroup;
    }
    friendScroll->ResetPosition();
    friendList->SortAlphabetically();
    friendRowsBuilt = true;
  }
  SortFriendIds();
  if (emptyHint) emptyHint->SetActive(friendIds.empty());
  sendButton->gameObject()->SetActive(!friendIds.empty());
  // Indices run downwards from 0, and OnInitializeFriendRow drops the sign. Five friends give -5
  // to 0; index 5 is past the end of `friendIds`, and RefreshFriendRow hides that row.
  friendList->minIndex = -static_cast<int>(friendIds.size());
  friendList->maxIndex = 0;
  for (const Ref<NotificationBadge>& row : FriendRows())
    RefreshFriendRow(row);
  // Someone who is no longer a friend cannot stay selected: the conversation is emptied, and the
  // field and keyboard go away with it.
  if (!selectedFriendId.empty() && !SocialQueries::IsFriend(selectedFriendId)) {
    selectedFriendId.clear();
    SelectConversation({});
    OnKeyboardHidden();
    input->EndEditing();
  }
  friendList->SortAlphabetically();
  friendScroll->ResetPosition();
  co_await NextFrame();
}

void PrivateChatWindow::OnInitializeFriendRow(Ref<GameObject> row, int, int realIndex) {
  const Ref<NotificationBadge> badge = row->GetComponent<NotificationBadge>();
  if (!badge) return;
  // Index -3 stands for `friendIds[3]`.
  badge->listIndex = std::abs(realIndex);
  RefreshFriendRow(badge);
}

void PrivateChatWindow::RebuildFriendList() {
  // Sorts the ids already gathered, without asking the service for them again.
  SortFriendIds();
  for (const Ref<NotificationBadge>& row : FriendRows())
    RefreshFriendRow(row);
}

void PrivateChatWindow::RefreshFriendRow(const Ref<NotificationBadge>& row) {
  // There can be more rows than friends; the spare ones are hidden and come back when the list
  // grows.
  if (row->listIndex >= std::ssize(friendIds)) {
    if (row->gameObject()->activeSelf()) row->gameObject()->SetActive(false);
    return;
  }
  if (!row->gameObject()->activeSelf()) row->gameObject()->SetActive(true);
  const std::string id = friendIds.at(row->listIndex);
  const Ref<OnlineServices> online = OnlineServices::Instance;
  // `friendIds` is a copy and may be older than the service's records, so the record is looked for
  // again before at() is used.
  if (!online || !online->friendRecords.contains(id)) return;
  const JsonValue& profile = online->friendRecords.at(id).Get(key::kProfile);
  if (!profile.IsObject()) return;
  const TextMap texts = TextMembers(profile);
  row->playerKey = id;
  row->Refresh();
  row->nameLabel->set_text(TextOf(texts, key::kNickname));
  if (row->levelLabel) row->levelLabel->set_text(TextOf(texts, key::kLevel));
  const std::string rank = kRankSpritePrefix + TextOf(texts, key::kLevel);
  // Level 7 asks for the sprite "level_7"; when the library has none of that name, the sprite
  // stays as it was.
  if (row->rankSprite && SpriteLibrary::Find(rank)) row->rankSprite->set_spriteName(rank);
  if (row->avatarTexture) {
    const Ref<Texture> previous = row->avatarTexture->mainTexture();
    row->avatarTexture->set_mainTexture(GameUtil::MakeIconTexture(TextOf(texts, key::kSkin), SkinIcon::Head));
    // The replaced picture is destroyed only once the new one is in place, and not when both are
    // the same object, which would still be on show.
    if (previous && previous != row->avatarTexture->mainTexture()) Destroy(previous);
  }
  if (row->toggle) row->toggle->Set(selectedFriendId == id, false);
}

void PrivateChatWindow::SelectConversation(const std::string& friendId) {
  // Cleared first, since the friend may be on no row at present; it then stays null, and its users
  // test for that.
  selectedRow = nullptr;
  if (friendId.empty()) {
    input->gameObject()->SetActive(false);
    showStickersButton->SetActive(false);
    stickersUnavailableObject->SetActive(false);
    hideStickersButton->SetActive(false);
  } else {
    if (!input->gameObject()->activeSelf()) input->gameObject()->SetActive(true);
    // The show and hide buttons take opposite values of `stickersOpen`, and without a pack neither
    // shows.
    showStickersButton->SetActive(stickersAvailable && !stickersOpen);
    stickersUnavailableObject->SetActive(!stickersAvailable);
    hideStickersButton->SetActive(stickersAvailable && stickersOpen);
  }
  // Scrolls the list so that the friend's row is inside the window. The clip offset tells how far the list is scrolled.
  const auto place = std::ranges::find(friendIds, friendId);
  if (place != friendIds.end() && friendPanel) {
    const float h = kFriendRowSpacing * static_cast<float>(place - friendIds.begin());
    // Worked out anew at each use, because ScrollFriendsBy may move the list between the two
    // tests.
    const auto scrolled = [&] { return -friendPanel->clipOffset().y; };
    // The row lies above the window. For the fifth friend `h` is four rows; a list scrolled by six
    // rows goes back by two.
    if (scrolled() > h) ScrollFriendsBy(h - scrolled());
    const float clipHeight = friendPanel->finalClipRegion().w;
    if (scrolled() + clipHeight - kFriendRowSpacing < h) ScrollFriendsBy(h - (scrolled() + clipHeight - 50));
  }
  for (const Ref<NotificationBadge>& row : FriendRows()) {
    // A hidden row may still carry the key of a friend it showed before, so only an active one
    // counts.
    if (row->playerKey == friendId && row->gameObject()->activeSelf()) selectedRow = row;
  }
  selectedFriendId = friendId;
  for (const Ref<NotificationBadge>& row : FriendRows()) {
    if (row->toggle) row->toggle->Set(!friendId.empty() && row->playerKey == friendId, false);
  }
  // Done for an empty id too, which clears the table. It reads `selectedFriendId`, so that has to
  // be set by now.
  RebuildMessages();
}

void PrivateChatWindow::ScrollFriendsBy(float dy) {
  const float sign = dy >= 0 ? 1.0f : -1.0f;
  // Moves a row's height at a time, so that the reused rows can follow, and then by what is left:
  // -2.5 rows become two steps of -1 and one of -0.5.
  const int steps = static_cast<int>(std::floor(std::abs(dy) / kFriendRowSpacing));
  for (int step = 0; step < steps; ++step)
    friendScroll->MoveRelative({0, sign * kFriendRowSpacing, 0});
  friendScroll->MoveRelative({0, sign * (std::abs(dy) - kFriendRowSpacing * static_cast<float>(steps)), 0});
  // Gives the spring the place just reached as its target, so that one still running does not pull
  // the list back to an older place.
  if (friendPanel) SpringPanel::Begin(friendPanel->gameObject(), friendPanel->transform()->localPosition(), 100000);
}

// ---- The conversation

void PrivateChatWindow::RebuildMessages() {
  messages.clear();
  if (!selectedFriendId.empty()) {
    // The entries are copied, so a later change in the store shows only after another rebuild.
    for (const auto* store : {&DatedEntryStore::entries, &DatedEntryStore::outbox}) {
      if (store->contains(selectedFriendId))
        std::ranges::copy(store->at(selectedFriendId), std::back_inserter(messages));
    }
  }
  std::ranges::stable_sort(messages, &PrivateChatWindow::CompareMessages);
  if (selectedRow) RefreshFriendRow(selectedRow);
  // Rows are kept and only the difference is made or destroyed: five rows for three messages lose
  // the last two.
  while (messageRows.size() < messages.size()) {
    const Ref<GameObject> object = NGUITools::AddChild(messageTable->gameObject(), messageRowPrefab);
    if (!messageRows.empty()) object->transform()->set_position(messageRows.front()->transform()->position());
    // The size before the push is the new row's index; name and `listIndex` must agree, as the
    // table sorts by the one and the filling reads the other.
    object->set_name(std::to_string(messageRows.size()));
    const Ref<EntryReadMarker> row = object->GetComponent<EntryReadMarker>();
    row->listIndex = static_cast<int>(messageRows.size());
    messageRows.push_back(row);
  }
  if (messageRows.size() > messages.size()) {
    while (messageRows.size() > messages.size()) {
      Destroy(messageRows.back()->gameObject());
      messageRows.pop_back();
    }
    for (size_t index = 0; index < messageRows.size(); ++index) {
      messageRows[index]->gameObject()->set_name(std::to_string(index));
      messageRows[index]->listIndex = static_cast<int>(index);
    }
  }
  messageTable->sorting = UILayout::Sorting::Custom;
  messageTable->onCustomSort = &PrivateChatWindow::CompareRowNames;
  // The rows are filled before the table is laid out, because filling sets their heights.
  for (const Ref<EntryReadMarker>& row : messageRows)
    FillMessageRow(row);
  const Vector3 place = messageTable->transform()->localPosition();
  messageTable->transform()->set_localPosition(
      {messagePanel ? messagePanel->finalClipRegion().x : 0, place.y, place.z});
  messageTable->Reposition();
  // The conversation can be rebuilt while the window is closed, and a coroutine needs an active
  // object.
  if (gameObject()->activeInHierarchy()) StartCoroutine(&PrivateChatWindow::RepositionRoutine);
}

Routine PrivateChatWindow::RepositionRoutine() {
  co_await WaitForEndOfFrame();
  // Laid out once more at the end of the frame, and only then scrolled back to the start, so that
  // the scroll works with the final heights.
  messageTable->Reposition();
  messageScroll->ResetPosition();
}

void PrivateChatWindow::FillMessageRow(const Ref<EntryReadMarker>& row) {
  if (row->listIndex >= std::ssize(messages)) {
    if (row->gameObject()->activeSelf()) row->gameObject()->SetActive(false);
    return;
  }
  if (!row->gameObject()->activeSelf()) row->gameObject()->SetActive(true);
  const Vector3 place = row->transform()->localPosition();
  // Only x is reset; y belongs to the table.
  row->transform()->set_localPosition({0, place.y, place.z});
  // The region's z is its width; 400 stands in when there is no panel.
  const int width = messagePanel ? Mathf::RoundToInt(messagePanel->finalClipRegion().z) : 400;
  row->SetBubbleWidth(width);
  const DatedEntry& entry = messages.at(row->listIndex);
  row->isRead = entry.isRead;
  // A key that differs from the former one also lets the row mark its new message as read.
  row->set_EntryKey(fmt::to_string(entry.time));
  const bool own = entry.authorId == OwnId();
  // Must come before get_Side: on a new row it is SetOwn that fills the two sides.
  row->SetOwn(own);
  // The row may have shown a message of the other side before, whose text would still be in that
  // label.
  row->get_Side(!own).textLabel->set_text("");
  const EntryReadMarker::Side& side = row->get_Side(own);
  if (IsSticker(entry.text)) {
    const std::string name = entry.text.substr(Marker().size());
    side.stickerSprite->set_spriteName(IsKnownSticker(name) ? name : "question");
    side.textLabel->set_text("");
    // The empty label serves as the sticker's box. It must stop sizing itself before it is given
    // 80 by 80, and the bubble below then gets 80 + 34 = 114.
    side.textLabel->set_overflowMethod(UIOverflow::ShrinkContent);
    side.textLabel->set_height(kStickerSize);
    side.textLabel->set_width(kStickerSize);
    side.stickerSprite->gameObject()->SetActive(true);
  } else {
    // Mode and width come before the text, so that the height read below is that of the wrapped
    // text. A bubble 400 wide gives a label of 320.
    side.textLabel->set_overflowMethod(UIOverflow::ResizeHeight);
    side.textLabel->set_width(static_cast<int>(std::ceil(0.8 * side.bubble->width())));
    side.textLabel->set_text(entry.text);
    side.stickerSprite->gameObject()->SetActive(false);
  }
  // The bubble grows with its text, and the row with it, so that the table leaves room for it.
  const int height = std::max(kBubbleHeight, side.textLabel->height() + kBubbleMargin);
  // A label 20 high would give 54 and is raised to 64; one 100 high gives 134.
  side.bubble->set_height(height);
  if (const Ref<UIWidget> box = row->GetComponent<UIWidget>()) box->set_height(height);
  // The waiting text can appear only on the player's own messages; those of a friend show their
  // time.
  side.timeLabel->set_text(own && !entry.isDelivered ? Localizer::Get(kWaitingTerm) : FormatLocalTime(entry.time));
}

// ---- Sending

void PrivateChatWindow::SendMessage(const std::string& text) {
  // An empty `text` asks for what the field holds. Any other text is sent as given, without the
  // word filter, and leaves the field alone.
  const bool typed = text.empty();
  std::string message = text;
  if (typed) {
    // Typed text that begins with the sticker prefix is refused, or it would be drawn as a
    // sticker.
    if (input->value().empty() || IsSticker(input->value())) return;
    message = WordFilter::Filter(input->value());
    if (message.empty()) return;
  }
  if (selectedFriendId.empty()) return;
  // The subscript creates the friend's list on the first message. The entry is stored as read and
  // undelivered, which makes its row show the waiting text.
  DatedEntryStore::outbox[selectedFriendId].push_back(
      {.authorId = OwnId(),
       .text = message,
       .time = static_cast<double>(GameUtil::NowUnixSeconds()) + kPendingTimeShift,
       .isRead = true,
       .isDelivered = false});
  DatedEntryStore::Save();
  // The field is emptied only after the message is stored; the early returns above leave the typed
  // text in place.
  if (typed) input->set_value("");
  RebuildMessages();
  if (OnlineFriends::Instance) OnlineFriends::Instance->ForceRefresh(false);
  // The new message may move this friend up among those with equal unread counts. A friend already
  // at the top needs no new order.
  if (selectedRow && selectedRow->listIndex != 0) {
    SortFriendIds();
    friendList->SortAlphabetically();
    friendScroll->ResetPosition();
  }
}

void PrivateChatWindow::SendSticker(const std::string& name) {
  // The prefix makes the text differ from a typed one, so the field's content is not touched.
  SendMessage(std::string(Marker()) + name);
  CloseStickers();
}

void PrivateChatWindow::Submit() {
  SendTypedText();
  if (stickersOpen) CloseStickers();
}

// ---- Stickers and the keyboard

void PrivateChatWindow::OpenStickers() {
  ClickSound::Play();
  // Only the flag and the buttons change here; SlideStickerPanel moves the panel over the
  // following updates.
  stickersOpen = true;
  showStickersButton->SetActive(false);
  hideStickersButton->SetActive(true);
  messageScroll->ResetPosition();
}

void PrivateChatWindow::CloseStickers() {
  stickersOpen = false;
  showStickersButton->SetActive(stickersAvailable);
  stickersUnavailableObject->SetActive(!stickersAvailable);
  hideStickersButton->SetActive(false);
}

void PrivateChatWindow::ShowStickersBought() {
  stickersAvailable = true;
  // While the panel is open the hide button holds this place, so the show button waits for
  // CloseStickers.
  if (!stickersOpen) showStickersButton->SetActive(true);
  stickersUnavailableObject->SetActive(false);
}

void PrivateChatWindow::CloseStickersWithSound() {
  ClickSound::Play();
  CloseStickers();
}

void PrivateChatWindow::ToggleStickerPanel() {
  // Makes the panel's components start afresh in its new place. The panel is active afterwards,
  // whatever it was before.
  stickerPanel->gameObject()->SetActive(false);
  stickerPanel->gameObject()->SetActive(true);
}

void PrivateChatWindow::SlideStickerPanel() {
  const float step = Time::deltaTime() * stickerPanelSpeed;
  Vector3 place = stickerPanel->localPosition();
  // From a hidden height of -200 to a shown one of 0, a speed of 400 and updates of 0.1 seconds
  // give steps of 40 and five updates. At the goal neither branch is taken. The hidden height has
  // to be the lower one.
  if (stickersOpen && place.y < stickerPanelShownY) {
    place.y += step;
    messageScroll->MoveRelative({0, step, 0});
    // The last step may go too far: from -10 a step of 40 is cut back to 0. The messages have
    // moved by the full 40, which ResetPosition puts right.
    if (place.y >= stickerPanelShownY) {
      place.y = stickerPanelShownY;
      messageScroll->ResetPosition();
      ToggleStickerPanel();
    }
    stickerPanel->set_localPosition(place);
  } else if (!stickersOpen && place.y > stickerPanelHiddenY) {
    place.y -= step;
    messageScroll->MoveRelative({0, -step, 0});
    if (place.y <= stickerPanelHiddenY) {
      place.y = stickerPanelHiddenY;
      messageScroll->ResetPosition();
      ToggleStickerPanel();
    }
    stickerPanel->set_localPosition(place);
  }
}

void PrivateChatWindow::Update() {
  // The panels are moved by hand, so the widgets anchored to them are brought up to date at each
  // update, before the next slide.
  if (!skipAnchorRefresh) {
    anchoredWidget->UpdateAnchors();
    if (const Ref<UIWidget> widget = stickerPanel->GetComponent<UIWidget>()) widget->UpdateAnchors();
    if (const Ref<UIWidget> widget = shiftedWhenKeyboard->GetComponent<UIWidget>()) widget->UpdateAnchors();
  }
  SlideStickerPanel();
  const bool canSend = !input->value().empty();
  if (sendButton->isEnabled() != canSend) sendButton->set_isEnabled(canSend);
}

void PrivateChatWindow::OnKeyboardShown() {
  // The moves below are relative to the present place, so a second call would lift everything
  // twice.
  if (keyboardShown) return;
  keyboardShown = true;
  // Kept in a field because OnKeyboardHidden must take off the same amount. A height of 200 at a
  // screen scale of 2 lifts the panel by 100.
  keyboardHeight = Application::isEditor() ? 200 : input->get_KeyboardHeight();
  Vector3 lifted = keyboardLiftedPanel->localPosition();
  lifted.y += keyboardHeight / DeviceScreen::get_ScreenScaleFactor();
  keyboardLiftedPanel->set_localPosition(lifted);
  sendButton->gameObject()->SetActive(true);
  Vector3 mirrored = mirroredWhenKeyboard->localPosition();
  // Negating x is its own reverse, so OnKeyboardHidden does the same again.
  mirroredWhenKeyboard->set_localPosition({-mirrored.x, mirrored.y, mirrored.z});
  Vector3 shifted = shiftedWhenKeyboard->localPosition();
  shiftedWhenKeyboard->set_localPosition({shifted.x - kKeyboardShift, shifted.y, shifted.z});
  StartCoroutine(&PrivateChatWindow::SettleRoutine);
}

void PrivateChatWindow::OnKeyboardHidden() {
  if (!keyboardShown) return;
  keyboardShown = false;
  Vector3 lifted = keyboardLiftedPanel->localPosition();
  lifted.y -= keyboardHeight / DeviceScreen::get_ScreenScaleFactor();
  keyboardLiftedPanel->set_localPosition(lifted);
  // Send stays where it was: the press on it is what takes the field's keyboard away, and a button gone under that
  // press would let its release fall on nothing, the message unsent.
  Vector3 mirrored = mirroredWhenKeyboard->localPosition();
  mirroredWhenKeyboard->set_localPosition({-mirrored.x, mirrored.y, mirrored.z});
  Vector3 shifted = shiftedWhenKeyboard->localPosition();
  shiftedWhenKeyboard->set_localPosition({shifted.x + kKeyboardShift, shifted.y, shifted.z});
  // OnDisable calls this too, when the object may no longer be active and could not run a
  // coroutine.
  if (gameObject()->activeInHierarchy()) StartCoroutine(&PrivateChatWindow::SettleRoutine);
  ToggleStickerPanel();
}

Routine PrivateChatWindow::SettleRoutine() {
  // The messages are scrolled a frame later, once the moved panels have had an update to settle
  // their anchors.
  co_await NextFrame();
  messageScroll->ResetPosition();
  ToggleStickerPanel();
}

void PrivateChatWindow::ClearInput() {
  input->set_value("");
}

void PrivateChatWindow::ShowStickerHint() {
  ClickSound::Play();
  stickerHint->SetActive(true);
  // The keyboard is put away so that it does not stay up over the hint.
  input->EndEditing();
}

}  // namespace quenzo
