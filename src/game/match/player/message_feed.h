#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene.h"
#include "game/match/player/hit_kind.h"
#include "game/match/player/player_messages.h"

namespace quenzo {

class PlayerController;

// The kill feed and the chat of a player, beside his PlayerController. The local player's feed is the one the HUD
// shows; every copy receives the lines that its owner sends and hands them to the local player's feed.
class MessageFeed : public ScriptBehaviour {
 public:
  static void Describe(Schema<MessageFeed>& schema);

  // The feed of the local player, if there is one.
  static Ref<MessageFeed> Local();

  void AddFeedLine(std::string first, std::string second, std::string third, std::string fourth,
                   Color colour = Color(1, 1, 1, 1));
  void ShowFeedMessage(std::string text);
  void ShowFeedMessageColoured(std::string text, Color colour);
  void AddFeedLineFromTable(std::string first, HitKind kind);
  void AddFeedLineFromTableColoured(std::string first, HitKind kind, Color colour);
  void AddFeedLineWithTable(std::string killer, HitKind kind, std::string victim, std::string weapon,
                            Color colour = Color(1, 1, 1, 1));
  // Each frame on the local player: a line fades once its time has run out.
  void RunDownFeedLines();

  void SendChatMessage(const std::string& message, bool selfOnly, const std::string& extra);
  void SendEventMessage(const std::string& actorName, const std::string& termKey, const std::string& targetName);
  void AddChatLine(MessageChat line);

  // The feed's sprite for each kind of hit.
  static const std::array<std::string_view, kHitKindCount> feedPhraseKeys;
  std::array<KillFeedLine, 3> feedLines;  // Newest first.
  std::array<float, 3> feedLineTimers{-1, -1, -1};
  std::vector<MessageChat> chatMessages;  // Oldest first.
  Event<> ChatChanged;

 private:
  // A player has joined, and has left.
  void ShowPlayerJoined(std::string playerName);
  void ShowPlayerLeft(std::string playerName);
  void ReceiveChatLine(std::string text, bool selfOnly, std::string clanLogoData, std::string senderId,
                       std::string clanName, std::string extra);
  void ReceiveEventLine(std::string actorName, std::string termKey, std::string targetName, bool selfOnly,
                        std::string clanLogoData, std::string senderId, std::string clanName);

  Ref<PlayerController> player;
};

}  // namespace quenzo
