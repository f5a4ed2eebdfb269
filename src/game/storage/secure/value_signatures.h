#pragma once

#include <string>

#include "engine/base/bytes.h"

namespace quenzo {

// Keyed signatures that show when a saved value has been edited outside the game. Only the signatures are kept here,
// in the preferences. Without a stored signature nothing verifies.
class ValueSignatures {
 public:
  // Keyed by the setting `storage.signatureKey`.
  static ValueSignatures& get_Default();

  void SignInt(const std::string& name, int value) const;
  void SignString(const std::string& name, const std::string& value) const { SignBytes(name, value); }
  void SignBytes(const std::string& name, ByteView value) const;

  bool VerifyInt(const std::string& name, int value) const;
  bool VerifyString(const std::string& name, const std::string& value) const { return VerifyBytes(name, value); }
  bool VerifyBytes(const std::string& name, ByteView value) const;

  static bool HasSignature(const std::string& name);
  static void DeleteSignature(const std::string& name);
  static std::string MakeStoredKey(const std::string& name);

 private:
  explicit ValueSignatures(Bytes signatureKey) : key(std::move(signatureKey)) {}

  Bytes ComputeSignature(const std::string& name, ByteView value) const;

  Bytes key;
};

}  // namespace quenzo
