// The session that spares the player's account a signature on each request to the back-end. It is opened with one
// signed request, over an exchange of keys whose secret never crosses the wire, and opened again before it expires;
// a request that the server sends back for a new session is sent again signed (`ServerRequest`), so that the player
// never sees it. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "protocol/backend/request_frame.h"

namespace quenzo {

class BackendSession {
 public:
  // Adds the stamp, the nonce, the session's id and tag and the game's seal to the fields of a post to `path` signed
  // by the player's account, and answers the session's id. Answers empty, adding nothing, when no session of that
  // account is open (and starts to open one), or for a request that only a signature may carry: one that offers the
  // account's key, or opens a session.
  static std::string Tag(std::string_view path, protocol::FormFields& fields, std::string_view gameKey,
                         std::int64_t stamp);
  // The server sent back a request within the session `id`: it holds it no longer. A session sent back soon after it
  // opened (where servers that do not share their sessions take turns) is opened again only after a while; the
  // requests are signed meanwhile.
  static void SentBack(const std::string& id);
  // Takes up the answer to an opening under way; each frame.
  static void Step();

  // The open session's id, or empty.
  static std::string get_Id();
  // Forgets the session, as a new run would.
  static void Reset();

  // The session is opened again this long before it expires, and counted as expired this long before the server says.
  static constexpr float kRenewSeconds = 60;
  static constexpr float kMarginSeconds = 20;
  // A session sent back within this many seconds of its opening is followed by as many of signed requests.
  static constexpr float kSignedSecondsAfterQuickLoss = 60;
  // The first wait after an opening that failed, doubled with each failure in a row up to the longest.
  static constexpr float kFirstRetrySeconds = 15;
  static constexpr float kLongestRetrySeconds = 600;
};

}  // namespace quenzo
