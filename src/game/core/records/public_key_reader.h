#pragma once

#include <string_view>

#include "engine/base/bytes.h"

namespace quenzo {

// Takes an RSA public key apart.
class PublicKeyReader {
 public:
  // Both big-endian, as encoded: a leading zero byte is kept.
  struct Key {
    Bytes modulus;
    Bytes exponent;
  };

  // From an X.509 SubjectPublicKeyInfo in Base64; anything else is a `FormatError`.
  static Key Read(std::string_view base64Text);
};

}  // namespace quenzo
