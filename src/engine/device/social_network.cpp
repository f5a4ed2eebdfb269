/*
 * Plays a social network and a microblog on this machine, with dialogs for the player's consent
 * and notes in the analytics log. For the network, Init and a login together open Graph, which
 * makes up its replies from the granted permissions and the stored id. The microblog keeps a
 * separate login and reports through events instead of callbacks. Both sessions live in memory;
 * the user id is kept in the profile.
 */
#include "engine/device/social_network.h"

#include <fmt/ranges.h>

#include <algorithm>

#include "engine/base/guid.h"
#include "engine/base/main_thread.h"
#include "engine/device/analytics_log.h"
#include "engine/device/key_value_file.h"
#include "engine/device/profile.h"
#include "engine/device/system_dialogs.h"

namespace quenzo {
namespace {

constexpr char kStoreName[] = "social-network";
constexpr char kUserIdEntry[] = "userId";
constexpr char kPlayerName[] = "Local Player";
constexpr char kTitle[] = "Social network";

struct NetworkState {
  // Kept apart from loggedIn: a login before Init has finished is remembered, but IsLoggedIn stays
  // false until then.
  bool initialized = false;
  bool loggedIn = false;
  std::vector<std::string> granted;
};

NetworkState& State() {
  static NetworkState state;
  return state;
}

void Answer(const SocialNetwork::Callback& callback, SocialNetworkResult result) {
  if (!callback) return;
  MainThread::Post([callback, result = std::move(result)] { callback(result); });
}

// Grants the permissions asked for as a whole or not at all. The kind is held as a bare pointer
// until the dialog is answered, so it must live that long, as the literals passed here do. The
// callback runs straight from the dialog's handler, not through Answer.
void LogIn(const char* kind, std::vector<std::string> permissions, SocialNetwork::Callback callback) {
  const std::string message = fmt::format(
      "This is the local stand-in of the social network: nothing leaves this machine.\nSign in as {} and allow: {}?",
      kPlayerName,
      permissions.empty() ? std::string("your public profile") : fmt::format("{}", fmt::join(permissions, ", ")));
  SystemDialogs::Show({kTitle, message, {"Cancel", "Sign in"}},
                      [kind, permissions = std::move(permissions), callback = std::move(callback)](int button) {
                        SocialNetworkResult result;
                        // Button 1 is "Sign in", counted from 0; another number counts as
                        // cancelling, which leaves an earlier login and its permissions as they
                        // were.
                        if (button != 1) {
                          result.cancelled = true;
                          result.rawResult = "{\"cancelled\":true}";
                        } else {
                          State().loggedIn = true;
                          for (const std::string& permission : permissions) {
                            // Permissions add up over logins without duplicates: with "email"
                            // granted, asking for "email" and "friends" adds "friends" alone.
                            if (std::ranges::find(State().granted, permission) == State().granted.end()) {
                              State().granted.push_back(permission);
                            }
                          }
                          result.dictionary.emplace(SocialNetwork::kUserIdKey, JsonValue(SocialNetwork::UserId()));
                          result.rawResult = JsonValue(result.dictionary).ToString();
                          AnalyticsLog::Write("socialNetwork", kind, JsonValue::ListOf(permissions));
                        }
                        if (callback) callback(result);
                      });
}

JsonObject Reply(const std::string& path) {
  JsonObject reply;
  if (path == "me") {
    reply.emplace("id", JsonValue(SocialNetwork::UserId()));
    reply.emplace("name", JsonValue(kPlayerName));
  } else if (path == "me/permissions") {
    JsonList list;
    for (const std::string& permission : State().granted) {
      list.push_back(JsonObject{{"permission", JsonValue(permission)}, {"status", JsonValue(SocialNetwork::kGranted)}});
    }
    reply.emplace("data", JsonValue(std::move(list)));
  } else if (path == "me/friends") {
    reply.emplace("data", JsonValue(JsonList()));
  } else {
    // Another path gets a fresh id, as if something had been created there; nothing is stored, so
    // asking twice gives two ids. Paths are compared whole.
    reply.emplace("id", JsonValue(Guid::NewGuid().ToString()));
  }
  return reply;
}

}  // namespace

void SocialNetwork::Init(std::function<void()> onInitComplete, std::function<void(bool)>) {
  MainThread::Post([onInitComplete = std::move(onInitComplete)] {
    // Set before the callback, which may then rely on IsInitialized. The second callback of Init
    // is ignored.
    State().initialized = true;
    if (onInitComplete) onInitComplete();
  });
}

bool SocialNetwork::IsInitialized() {
  return State().initialized;
}

bool SocialNetwork::IsLoggedIn() {
  return State().initialized && State().loggedIn;
}

void SocialNetwork::ActivateApp() {
  AnalyticsLog::Write("socialNetwork", "activateApp");
}

void SocialNetwork::LogInWithReadPermissions(std::vector<std::string> permissions, Callback callback) {
  LogIn("logInForReading", std::move(permissions), std::move(callback));
}

void SocialNetwork::LogInWithPublishPermissions(std::vector<std::string> permissions, Callback callback) {
  LogIn("logInForPublishing", std::move(permissions), std::move(callback));
}

void SocialNetwork::LogOut() {
  State().loggedIn = false;
  // Permissions go with the login, so the next one starts from none; the user id stays.
  State().granted.clear();
}

void SocialNetwork::Graph(std::string path, bool post, JsonObject form, Callback callback) {
  SocialNetworkResult result;
  if (!IsLoggedIn()) {
    result.error = "not logged in";
    result.rawResult = "{\"error\":\"not logged in\"}";
  } else {
    // The reply is fixed at the call, so a LogOut before the callback runs does not change it. The
    // form goes to the log of a post and does not affect the reply.
    result.dictionary = Reply(path);
    result.rawResult = JsonValue(result.dictionary).ToString();
    if (post)
      AnalyticsLog::Write("socialNetwork", "graphPost",
                          JsonObject{{"path", JsonValue(path)}, {"form", JsonValue(form)}});
  }
  Answer(callback, std::move(result));
}

void SocialNetwork::AppRequest(std::string message, std::string title, Callback callback) {
  SystemDialogs::Show({title, message + "\n(The local stand-in sends no invitation.)", {"Cancel", "Send"}},
                      [callback = std::move(callback)](int button) {
                        SocialNetworkResult result;
                        result.cancelled = button != 1;
                        if (callback) callback(result);
                      });
}

void SocialNetwork::FeedShare(std::string link, std::string name, std::string caption, std::string description) {
  AnalyticsLog::Write("socialNetwork", "feedShare", JsonObject{{"link", JsonValue(link)}, {"name", JsonValue(name)}});
  SystemDialogs::Show(
      {name, fmt::format("{}\n{}\n{}\n(The local stand-in shares nothing.)", caption, description, link), {"Close"}},
      nullptr);
}

void SocialNetwork::LogAppEvent(std::string name, std::optional<float> valueToSum, JsonObject parameters) {
  // An absent value adds no parameter, so the log tells it from a value of 0.
  if (valueToSum) parameters.emplace("valueToSum", JsonValue(*valueToSum));
  AnalyticsLog::Write("socialNetwork", name, JsonValue(std::move(parameters)));
}

std::string SocialNetwork::UserId() {
  KeyValueFile& store = Profile::Store(kStoreName);
  // Made at the first use, or when the entry is not a text, and then read back from the profile,
  // so it stays the same from run to run.
  if (!store.Get(kUserIdEntry).IsString()) {
    // A positive decimal id, as the network gives them.
    const Guid guid = Guid::NewGuid();
    std::uint64_t number = 0;
    // Seven bytes make a number below 2^56, which fits the 64 bits. If the first two bytes are 1
    // and 2, the number is 1 * 256 + 2 = 258 after two rounds.
    for (int i = 0; i < 7; ++i)
      number = number << 8 | guid.bytes[i];
    // The sum lies between 100000000000 and 1099999999999, so the id has 12 or 13 digits and no
    // leading zero; a remainder of 5 gives "100000000005".
    store.Set(kUserIdEntry, JsonValue(std::to_string(number % 1'000'000'000'000ULL + 100'000'000'000ULL)));
  }
  return store.Get(kUserIdEntry).AsString();
}

const std::vector<std::string>& SocialNetwork::GrantedPermissions() {
  // A reference to the live list: later logins and LogOut change what the caller sees.
  return State().granted;
}

namespace {

struct MicroblogState {
  bool loggedIn = false;
  std::vector<std::string> posted;
  Event<std::string> loginSucceeded;
  Event<std::string> loginFailed;
  Event<JsonValue> requestFinished;
  Event<std::string> requestFailed;
};

MicroblogState& Blog() {
  static MicroblogState state;
  return state;
}

}  // namespace

void Microblog::Init(std::string, std::string) {}

bool Microblog::IsLoggedIn() {
  return Blog().loggedIn;
}

void Microblog::ShowLoginDialog() {
  SystemDialogs::Show({"Microblog",
                       fmt::format("This is the local stand-in of the microblogging service: nothing leaves this "
                                   "machine.\nSign in as {}?",
                                   kPlayerName),
                       {"Cancel", "Sign in"}},
                      [](int button) {
                        if (button == 1) {
                          // Set before the event, so a handler may post at once. Cancelling raises
                          // loginFailed but keeps an earlier login.
                          Blog().loggedIn = true;
                          AnalyticsLog::Write("microblog", "logIn");
                          Blog().loginSucceeded.Raise(kPlayerName);
                        } else {
                          Blog().loginFailed.Raise("cancelled");
                        }
                      });
}

void Microblog::Logout() {
  Blog().loggedIn = false;
}

void Microblog::PostStatusUpdate(std::string text) {
  MainThread::Post([text = std::move(text)] {
    // Checked when the task runs, so the login state at that moment counts, and a handler added
    // right after the call still hears the outcome.
    if (!Blog().loggedIn) {
      Blog().requestFailed.Raise("not logged in");
      return;
    }
    Blog().posted.push_back(text);
    AnalyticsLog::Write("microblog", "statusUpdate", JsonValue(text));
    Blog().requestFinished.Raise(JsonValue(JsonObject{{"text", JsonValue(text)}}));
  });
}

Event<std::string>& Microblog::LoginSucceeded() {
  return Blog().loginSucceeded;
}
Event<std::string>& Microblog::LoginFailed() {
  return Blog().loginFailed;
}
Event<JsonValue>& Microblog::RequestFinished() {
  return Blog().requestFinished;
}
Event<std::string>& Microblog::RequestFailed() {
  return Blog().requestFailed;
}
const std::vector<std::string>& Microblog::Posted() {
  return Blog().posted;
}

}  // namespace quenzo
