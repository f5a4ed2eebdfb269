// The social network's SDK, done on this machine. Signing in asks the player through a system dialog that says it is
// a local stand-in; graph requests are answered from what this device knows (the player, the permissions granted,
// no friends); shares and invitations are a dialog; app events go to the analytics log. Answers come in a later frame.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/event.h"
#include "engine/base/json.h"

namespace quenzo {

struct SocialNetworkResult {
  std::string error;  // Empty on success.
  bool cancelled = false;
  JsonObject dictionary;
  std::string rawResult;
};

class SocialNetwork {
 public:
  using Callback = std::function<void(const SocialNetworkResult&)>;
  static constexpr char kUserIdKey[] = "user_id";
  static constexpr char kGranted[] = "granted";

  static void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame);
  static bool IsInitialized();
  static bool IsLoggedIn();
  static void ActivateApp();

  // A dialog asks the player; the callback runs once, after success, cancellation or failure. Permissions are granted
  // as asked.
  static void LogInWithReadPermissions(std::vector<std::string> permissions, Callback callback);
  static void LogInWithPublishPermissions(std::vector<std::string> permissions, Callback callback);
  static void LogOut();

  // "me", "me/permissions", "me/friends", or a post of a story under "me/...".
  static void Graph(std::string path, bool post, JsonObject form, Callback callback);
  static void AppRequest(std::string message, std::string title, Callback callback);
  static void FeedShare(std::string link, std::string name, std::string caption, std::string description);
  static void LogAppEvent(std::string name, std::optional<float> valueToSum, JsonObject parameters);

  // The id under which this device's player is known; made once for each profile.
  static std::string UserId();
  static const std::vector<std::string>& GrantedPermissions();
};

// The microblogging service's plugin, done the same way.
class Microblog {
 public:
  static void Init(std::string consumerKey, std::string consumerSecret);
  static bool IsLoggedIn();
  // Ends in exactly one of the two log-in events.
  static void ShowLoginDialog();
  static void Logout();
  // Ends in exactly one of the two request events. It fails while not logged in.
  static void PostStatusUpdate(std::string text);

  static Event<std::string>& LoginSucceeded();  // The user name.
  static Event<std::string>& LoginFailed();     // The error.
  static Event<JsonValue>& RequestFinished();
  static Event<std::string>& RequestFailed();
  // What was posted in this run, oldest first.
  static const std::vector<std::string>& Posted();
};

}  // namespace quenzo
