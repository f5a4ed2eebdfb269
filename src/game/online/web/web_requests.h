#pragma once

#include <optional>
#include <string>

#include "engine/base/log.h"
#include "engine/device/application.h"
#include "engine/net/http/www.h"
#include "engine/scene/json_utility.h"

namespace quenzo {

// Starts the game's web requests. So that they never compete with a match, `Get` and `Post` start nothing while the
// player is in a room, and answer a request that tests false.
class WebRequests {
 public:
  static RuntimePlatform get_RuntimePlatform() { return Application::platform(); }
  // An offline room counts too.
  static bool get_IsInMatchRoom();

  static WWW Get(const std::string& url);
  static WWW GetAlways(const std::string& url);

  // Headers, when given, replace the form's own.
  static WWW Post(const std::string& url, const WWWForm& form, const std::string& logTag = {},
                  const std::optional<HttpHeaders>& headers = {});
  static WWW PostAlways(const std::string& url, const WWWForm& form, const std::string& logTag = {});
  static WWW PostCore(bool send, const std::string& url, const WWWForm& form, const std::string& logTag,
                      const std::optional<HttpHeaders>& headers);

  // A form that tells the server which store and version this client is of.
  static WWWForm ClientIdentityForm(int storeKind);

  // A default record for an empty text and, with a warning, for a malformed one.
  template <class T>
  static T FromJsonOrDefault(std::string_view text) {
    if (text.empty()) return T{};
    try {
      return JsonUtility::FromJson<T>(text);
    } catch (const Error& error) {
      Log::Warning("A record could not be read: {}", error.what());
      return T{};
    }
  }

  static bool IsBackKeyUp();
};

}  // namespace quenzo
