// The frame that every exchange with the back-end shares:
//
//   const ServerRequest request = ServerForm::Signed(action::kSearch).With(key::kQuery, text).Post();
//   co_await request;
//   if (request.Succeeded()) Use(request.Parsed());
#pragma once

#include <functional>
#include <memory>

#include "engine/base/json.h"
#include "engine/net/http/www.h"
#include "engine/net/http/www_form.h"
#include "protocol/backend/wire_names.h"

namespace quenzo {

namespace action = protocol::action;
namespace key = protocol::key;

// A request under way, and then its outcome. One that was not sent is done at once. Copies name the same request.
class ServerRequest {
 public:
  ServerRequest(std::string description, WWW started);

  // Fetches a document; not sent from inside a match room.
  static ServerRequest Get(const std::string& url);

  bool isDone() const;
  bool WasSent() const;
  // A reply has arrived, even if it is the failure reply.
  bool WasAnswered() const;
  // A reply other than the failure reply has arrived; it may be empty. Development builds log why not.
  bool Succeeded() const;
  // Why it did not succeed: kNotSent, kTimedOut, the transport's error, or the reply.
  std::string Problem() const;
  // Logs the problem in every build.
  void Warn() const;

  // Empty without a reply.
  std::string Reply() const;
  // Null without a reply, or when that is not JSON.
  JsonValue Parsed() const;

  void Abandon() const;

  // A request tagged within the session `session`, which the server may send back for a new one: `again` then sends
  // it again, signed, and this request is done once that is. It is followed even when no copy of it is awaited.
  void SendAgainIfSentBack(std::string session, std::function<WWW()> again) const;
  // Follows the requests that may be sent back; each frame.
  static void FollowAll();

  static constexpr char kNotSent[] = "not sent during a match";
  static constexpr char kTimedOut[] = "timed out";

 private:
  struct State {
    WWW request;
    std::string session;
    std::function<WWW()> again;
  };
  // Sends the request again if it is done and was sent back. False while it may still be.
  static bool Follow(State& state);
  // The requests that the server may still send back, so that they are followed even when nobody awaits them.
  static inline std::vector<std::shared_ptr<State>> followed;
  const WWW& request() const;

  std::string name;
  std::shared_ptr<State> state;
};

// The wait before the retry that follows `attempt` failures in a row: `first`, doubled with each failure, up to `most`.
constexpr float GrowingWait(int attempt, float first, float most) {
  float wait = first;
  for (int i = 0; i < attempt && wait < most; ++i)
    wait *= 2;
  return wait < most ? wait : most;
}

// The fields of a request.
class ServerForm {
 public:
  // Only the fields that are added.
  ServerForm() = default;
  // With the action and the version.
  static ServerForm Unsigned(const std::string& action);
  // Also with the signer, by default the player's account; signed by the account's key when it is sent.
  static ServerForm Signed(const std::string& action);
  static ServerForm SignedBy(const std::string& action, const std::string& signer);
  // A post to a path other than the action path that acts for the player's account.
  static ServerForm SignedByPlayer();

  // "<store kind>:<game version>", except for the gift check.
  static std::string VersionText(std::string_view action = {});

  // Of a repeated name the first counts, as on the server.
  template <class Value>
  ServerForm& With(std::string_view field, const Value& value) {
    if constexpr (std::integral<Value>) {
      fields.try_emplace(std::string(field), std::to_string(value));
    } else {
      fields.try_emplace(std::string(field), std::string(std::string_view(value)));
    }
    return *this;
  }
  // Offers the account's public key, for a registration or sign-in that binds it.
  ServerForm& WithPublicKey();
  ServerForm& WithStoreKind();
  ServerForm& WithDeviceTier();
  ServerForm& WithLevelTier();
  // While a segment's settings are in force.
  ServerForm& WithSegment();
  // The cohort, and each experiment that the player takes part in.
  ServerForm& WithExperiments();

  // To the main address unless another is given. Only PostAlways sends from inside a match room. A signed form is
  // tagged within the account's session where one is open, and sent again signed should the server send it back.
  ServerRequest Post(const std::string& url = {}) const;
  ServerRequest PostAlways(const std::string& url = {}) const;

 private:
  // The fields in order of their names, signed if the form is, or tagged within the account's session.
  ServerRequest Send(const std::string& url, bool always) const;

  std::string name;
  bool isSigned = false;
  protocol::FormFields fields;
};

}  // namespace quenzo
