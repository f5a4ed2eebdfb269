#include "protocol/backend/request_frame.h"

#include <fmt/format.h>

#include "engine/base/crypto.h"

namespace quenzo::protocol {

std::string SignAction(std::string_view key, std::string_view version, std::string_view signer,
                       std::string_view action) {
  return Hex::Encode(Crypto::HmacSha1(key, fmt::format("{}{}{}", version, signer, action)));
}

}  // namespace quenzo::protocol
