#pragma once

#include <string>

#include "engine/base/bytes.h"

namespace quenzo {

// Signs data with a key, and under an identifier, that both derive from the settings `signer.*`.
class KeyedHashSigner {
 public:
  KeyedHashSigner();
  ~KeyedHashSigner();

  const std::string& get_Identifier() const { return identifier; }
  Bytes Sign(ByteView data) const;

 private:
  std::string identifier;
  Bytes key;
};

}  // namespace quenzo
