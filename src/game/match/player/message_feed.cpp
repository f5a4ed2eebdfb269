/*
 * Keeps two lists of messages, the short-lived feed lines and the chat, and carries chat and event
 * lines between devices. Feed lines are made locally and sit in fixed slots with a timer each.
 * Chat lines go out as remote calls on the sender's view, and each receiving device checks them
 * and adds them to its own local player's feed, not to the feed that took the call. Event lines
 * travel as terms, are translated on arrival and then take the same path as chat.
 */
#include "game/match/player/message_feed.h"

#include "engine/net/network_view.h"
#include "game/core/text/word_filter.h"
#include "game/localization/localizer.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_controller.h"
#include "game/match/player/player_support.h"
#include "game/match/player_parts/clan_logo.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/player_appearance.h"

namespace quenzo {

namespace {

constexpr float kFeedLineSeconds = 3;
constexpr size_t kMostChatLines = 30;
// Holds for the text and the extra part together, in bytes, so letters that take several bytes in
// UTF-8 use it up sooner. The nickname in front counts too.
constexpr size_t kLongestChatLine = 512;
// The quick phrases travel to the chat as their terms.
constexpr std::string_view kPhrasePrefix = "chat.phrase";

// What a chat line says of its sender's clan. Without online services the fields are empty.
struct Sender {
  std::string clanLogo;
  std::string clanId;
  std::string clanName;
};

Sender LocalSender() {
  const Ref<OnlineServices>& online = OnlineServices::Instance;
  return online ? Sender{online->clanLogo, online->get_ClanId(), online->clanName} : Sender{};
}

}  // namespace

QUENZO_REGISTER(MessageFeed);

void MessageFeed::Describe(Schema<MessageFeed>& schema) {
  schema.Required("player", &MessageFeed::player)
      .Remote("RpcChatLine", &MessageFeed::ReceiveChatLine)
      .Remote("RpcEventLine", &MessageFeed::ReceiveEventLine)
      .Remote("OnNameNoticeA", &MessageFeed::ShowPlayerJoined)
      .Remote("OnNameNoticeB", &MessageFeed::ShowPlayerLeft);
}

Ref<MessageFeed> MessageFeed::Local() {
  const Ref<PlayerController> local = PlayerController::Local();
  return local ? local->feed : nullptr;
}

// Indexed by the value of HitKind, so the order must follow that enum: value 3 gives "bomb", and 6
// and 7 share "grenade". An empty entry means the line shows no sprite.
const std::array<std::string_view, kHitKindCount> MessageFeed::feedPhraseKeys = {
    "", "skull", "target", "bomb",  "bullet", "flag", "grenade", "grenade", "", "gadget",
    "", "heart", "potion", "armor", "fire",   "",     "",        "",        ""};

void MessageFeed::AddFeedLine(std::string first, std::string second, std::string third, std::string fourth,
                              Color colour) {
  // The lines and their timers move together, so that each timer stays with its line. The newest
  // goes in front and the last one drops off when the slots are full.
  std::shift_right(feedLines.begin(), feedLines.end(), 1);
  std::shift_right(feedLineTimers.begin(), feedLineTimers.end(), 1);
  feedLines.front() = {std::move(first), std::move(second), std::move(third), std::move(fourth), colour};
  feedLineTimers.front() = kFeedLineSeconds;
}

void MessageFeed::ShowFeedMessage(std::string text) {
  ShowFeedMessageColoured(std::move(text), Color::white);
}

void MessageFeed::ShowFeedMessageColoured(std::string text, Color colour) {
  AddFeedLine(std::move(text), "", "", "", colour);
}

void MessageFeed::AddFeedLineFromTable(std::string first, HitKind kind) {
  AddFeedLineFromTableColoured(std::move(first), kind, Color::white);
}

void MessageFeed::AddFeedLineFromTableColoured(std::string first, HitKind kind, Color colour) {
  AddFeedLineWithTable(std::move(first), kind, "", "", colour);
}

void MessageFeed::AddFeedLineWithTable(std::string killer, HitKind kind, std::string victim, std::string weapon,
                                       Color colour) {
  // A kind outside the enum gets no sprite, which also keeps it from indexing past the table.
  const std::string_view sprite = IsDefined(kind) ? feedPhraseKeys[static_cast<int>(kind)] : "";
  AddFeedLine(std::move(killer), std::string(sprite), std::move(victim), std::move(weapon), colour);
}

// Only the timers change here. A line keeps its text and its slot until newer ones push it out.
void MessageFeed::RunDownFeedLines() {
  for (float& timer : feedLineTimers)
    player_support::RunDown(timer);
}

// The notice can arrive on another player's object, so the line is put in the local player's feed.
// If there is no local player, it is dropped.
void MessageFeed::ShowPlayerJoined(std::string playerName) {
  if (Local()) Local()->ShowFeedMessage(WordFilter::Filter(playerName) + " " + Localizer::Get("player.joined"));
}

void MessageFeed::ShowPlayerLeft(std::string playerName) {
  if (Local()) Local()->ShowFeedMessage(WordFilter::Filter(playerName) + " " + Localizer::Get("player.left"));
}

void MessageFeed::SendChatMessage(const std::string& message, bool selfOnly, const std::string& extra) {
  // A quick phrase is translated here, so everyone reads it in the sender's language, unlike event
  // lines. Typed text goes through the word filter before it leaves the device.
  const std::string body = message.starts_with(kPhrasePrefix) ? Localizer::Get(message) : WordFilter::Filter(message);
  // An empty text is still sent if the extra part holds something.
  if (body.empty() && extra.empty()) return;
  const Sender sender = LocalSender();
  player->networkView->RPC(&MessageFeed::ReceiveChatLine, RpcTarget::All,
                           fmt::format("<{}> {}", player->appearance->nickname, body), selfOnly, sender.clanLogo,
                           sender.clanId, sender.clanName, extra);
}

// Sends the term itself, so that each device shows it in its own language. The false is
// `selfOnly`: events go to everyone, not just to the clan.
void MessageFeed::SendEventMessage(const std::string& actorName, const std::string& termKey,
                                   const std::string& targetName) {
  if (termKey.empty()) return;
  const Sender sender = LocalSender();
  player->networkView->RPC(&MessageFeed::ReceiveEventLine, RpcTarget::All, actorName, termKey, targetName, false,
                           sender.clanLogo, sender.clanId, sender.clanName);
}

// `selfOnly` keeps a line within the sender's clan, whose id `senderId` is.
void MessageFeed::ReceiveChatLine(std::string text, bool selfOnly, std::string clanLogoData, std::string senderId,
                                  std::string /*clanName*/, std::string extra) {
  // The length is checked on arrival as well as anything else, since the sender sets no limit. A
  // line over 512 bytes is dropped whole, not cut.
  if (!player->IsCalledByOwner() || !Local() || text.size() + extra.size() > kLongestChatLine) return;
  // The line reaches every device, and it is each receiver that hides it by comparing the sender's
  // clan with its own.
  if (selfOnly && senderId != LocalSender().clanId) return;
  Local()->AddChatLine({.text = std::move(text),
                        .time = Time::time(),
                        .iconIndex = player->viaRoomService ? player->networkView->ownerId() : -1,
                        .team = player->viaRoomService ? player->get_Team() : 0,
                        .clanLogo = DecodeClanLogo(clanLogoData),
                        .senderViewId = player->networkView->viewID(),
                        .extra = std::move(extra)});
}

void MessageFeed::ReceiveEventLine(std::string actorName, std::string termKey, std::string targetName, bool selfOnly,
                                   std::string clanLogoData, std::string senderId, std::string clanName) {
  // A term that this device can't translate drops the line, so a raw key never reaches the chat.
  if (!Localizer::HasTerm(termKey)) return;
  // A plain local call within the same remote call, so the owner check and the length limit apply
  // to event lines too, the latter to the translated text.
  ReceiveChatLine(fmt::format("<{}> {} <{}>", actorName, Localizer::Get(termKey), targetName), selfOnly,
                  std::move(clanLogoData), std::move(senderId), std::move(clanName), "");
}

void MessageFeed::AddChatLine(MessageChat line) {
  // The 31st line pushes out the oldest. Listeners are told after the trimming, so they never see
  // more than 30.
  chatMessages.push_back(std::move(line));
  if (chatMessages.size() > kMostChatLines) chatMessages.erase(chatMessages.begin());
  ChatChanged.Raise();
}

}  // namespace quenzo
