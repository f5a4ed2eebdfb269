// What every exchange between the game and the back-end has in common: addresses, shared fields, the signature and the
// fixed replies. An area's own action and field names go in a header of its own beside this one.
#pragma once

#include <string>
#include <string_view>

namespace quenzo::protocol {

inline constexpr int kDefaultBackendPort = 5080;

// Actions are form posts to this path.
inline constexpr const char* kActionPath = "/action";
// A document is fetched from this prefix followed by its name, as in "/docs/news.json".
inline constexpr const char* kDocumentPath = "/docs/";
inline constexpr const char* kHealthPath = "/health";

inline constexpr const char* kActionField = "action";
inline constexpr const char* kVersionField = "version";
inline constexpr const char* kSignerField = "signer";
inline constexpr const char* kSignatureField = "signature";

inline constexpr const char* kFailureReply = "fail";
inline constexpr const char* kNoDataReply = "ok";

// Lower-case hexadecimal HMAC-SHA1 of version + signer + action.
std::string SignAction(std::string_view key, std::string_view version, std::string_view signer,
                       std::string_view action);

}  // namespace quenzo::protocol
