/*
 * Puts kill-feed and chat lines in front of the local player. The feed calls hand over to one
 * another until AddFeedLine shifts two parallel arrays, one of texts and one of times left. Chat
 * goes over the network: the send methods attach the sender's clan details and call every device,
 * where ReceiveChatLine checks caller, length and clan before AddChatLine stores the line on the
 * local player's object. ReceiveEventLine builds its text first and then passes through the same
 * checks.
 */
#include "engine/net/network_view.h"
#include "game/core/text/word_filter.h"
#include "game/localization/localizer.h"
#include "game/match/player/player_controller.h"
#include "game/match/player_parts/clan_logo.h"
#include "game/online/services/online_services.h"
#include "game/progression/appearance/player_appearance.h"

namespace quenzo {

namespace {

constexpr float kFeedLineSeconds = 3;
constexpr size_t kMostChatLines = 30;
// Counted in bytes over text and extra together, nickname included. With 500 of text and 20 of
// extra the sum is 520, and the line is dropped whole, not cut.
constexpr size_t kLongestChatLine = 512;
// The quick phrases travel to the chat as their terms.
constexpr std::string_view kPhrasePrefix = "chat.phrase";

struct Sender {
  std::string clanLogo;
  std::string clanId;
  std::string clanName;
};

// Without online services the three strings stay empty, so a line can still be sent.
Sender LocalSender() {
  const Ref<OnlineServices>& online = OnlineServices::Instance;
  return online ? Sender{online->clanLogo, online->get_ClanId(), online->clanName} : Sender{};
}

}  // namespace

// Indexed by the number of the HitKind, so the order must follow that enum. Kinds 6 and 7 share a
// sprite.
const std::array<std::string_view, kHitKindCount> PlayerController::feedPhraseKeys = {
    "", "skull", "target", "bomb",  "bullet", "flag", "grenade", "grenade", "", "gadget",
    "", "heart", "potion", "armor", "fire",   "",     "",        "",        ""};

void PlayerController::AddFeedLine(std::string first, std::string second, std::string third, std::string fourth,
                                   Color colour) {
  // Both arrays shift together because a line and its timer share an index. Timers of {1.2, 0.4,
  // -1} become {3, 1.2, 0.4}, and the oldest line falls off the end.
  std::shift_right(feedLines.begin(), feedLines.end(), 1);
  std::shift_right(feedLineTimers.begin(), feedLineTimers.end(), 1);
  feedLines.front() = {std::move(first), std::move(second), std::move(third), std::move(fourth), colour};
  feedLineTimers.front() = kFeedLineSeconds;
}

void PlayerController::ShowFeedMessage(std::string text) {
  ShowFeedMessageColoured(std::move(text), Color::white);
}

void PlayerController::ShowFeedMessageColoured(std::string text, Color colour) {
  AddFeedLine(std::move(text), "", "", "", colour);
}

void PlayerController::AddFeedLineFromTable(std::string first, HitKind kind) {
  AddFeedLineFromTableColoured(std::move(first), kind, Color::white);
}

void PlayerController::AddFeedLineFromTableColoured(std::string first, HitKind kind, Color colour) {
  AddFeedLineWithTable(std::move(first), kind, "", "", colour);
}

void PlayerController::AddFeedLineWithTable(std::string killer, HitKind kind, std::string victim, std::string weapon,
                                            Color colour) {
  // A kind outside the enum would index past the table, so it gets an empty sprite name instead.
  const std::string_view sprite = IsDefined(kind) ? feedPhraseKeys[static_cast<int>(kind)] : "";
  AddFeedLine(std::move(killer), std::string(sprite), std::move(victim), std::move(weapon), colour);
}

// Runs on the object it is called on but writes to the local player's feed; nothing is shown while
// there is no local player.
void PlayerController::OnNameNoticeA(std::string playerName) {
  if (Local()) Local()->ShowFeedMessage(WordFilter::Filter(playerName) + " " + Localizer::Get("player.joined"));
}

void PlayerController::OnNameNoticeB(std::string playerName) {
  if (Local()) Local()->ShowFeedMessage(WordFilter::Filter(playerName) + " " + Localizer::Get("player.left"));
}

void PlayerController::SendChatMessage(const std::string& message, bool selfOnly, const std::string& extra) {
  // A phrase is translated here, before sending, so all receivers read it in the sender's
  // language. Other text is filtered.
  const std::string body = message.starts_with(kPhrasePrefix) ? Localizer::Get(message) : WordFilter::Filter(message);
  if (body.empty() && extra.empty()) return;
  const Sender sender = LocalSender();
  // The target includes the sender, whose own line comes back through ReceiveChatLine and is not
  // added here.
  photonView->RPC(&PlayerController::ReceiveChatLine, RpcTarget::All,
                  fmt::format("<{}> {}", appearance->nickname, body), selfOnly, sender.clanLogo, sender.clanId,
                  sender.clanName, extra);
}

// Sends the term and not its text, so each receiver reads the event in his own language.
void PlayerController::SendEventMessage(const std::string& partA, const std::string& termKey,
                                        const std::string& partB) {
  if (termKey.empty()) return;
  const Sender sender = LocalSender();
  photonView->RPC(&PlayerController::ReceiveEventLine, RpcTarget::All, partA, termKey, partB, false, sender.clanLogo,
                  sender.clanId, sender.clanName);
}

// `selfOnly` keeps a line within the sender's clan, whose id `senderId` is.
void PlayerController::ReceiveChatLine(std::string text, bool selfOnly, std::string clanLogoData, std::string senderId,
                                       std::string /*clanName*/, std::string extra) {
  // Only the owner of this object may speak through it.
  if (!IsCalledByOwner() || !Local() || text.size() + extra.size() > kLongestChatLine) return;
  if (selfOnly && senderId != LocalSender().clanId) return;
  Local()->AddChatLine({.text = std::move(text),
                        .time = Time::time(),
                        .iconIndex = usesPhoton ? photonView->ownerId() : -1,
                        .team = usesPhoton ? team : 0,
                        .clanLogo = DecodeClanLogo(clanLogoData),
                        .senderViewId = photonView->viewID(),
                        .extra = std::move(extra)});
}

void PlayerController::ReceiveEventLine(std::string partA, std::string termKey, std::string partB, bool selfOnly,
                                        std::string clanLogoData, std::string senderId, std::string clanName) {
  // A term this device doesn't know drops the line before any text is built from it.
  if (!Localizer::HasTerm(termKey)) return;
  ReceiveChatLine(fmt::format("<{}> {} <{}>", partA, Localizer::Get(termKey), partB), selfOnly, std::move(clanLogoData),
                  std::move(senderId), std::move(clanName), "");
}

void PlayerController::AddChatLine(MessageChat line) {
  chatMessages.push_back(std::move(line));
  // The 31st line pushes out the oldest before the event is raised, so listeners find at most 30.
  if (chatMessages.size() > kMostChatLines) chatMessages.erase(chatMessages.begin());
  ChatChanged.Raise();
}

}  // namespace quenzo
