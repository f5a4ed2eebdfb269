#pragma once

#include <memory>
#include <string>

#include "engine/base/crypto.h"
#include "game/core/records/dictionary_adapter.h"

namespace quenzo {

// Lies over another store and keeps a signature beside each value, so that edits made outside the game show. With
// the device's identifier as the salt, values copied to another device do not verify either.
class SignedStore : public DictionaryAdapter {
 public:
  SignedStore(std::unique_ptr<DictionaryAdapter> inner, RsaKey signer, std::string salt);

  // Keys that begin with '|' are kept for the signatures, and are an `ArgumentError`.
  void Set(const std::string& key, const std::string& value) override;
  bool Remove(const std::string& key) override;
  // Does not verify.
  std::optional<std::string> TryGetValue(const std::string& key) const override { return inner->TryGetValue(key); }
  void Clear() override { inner->Clear(); }
  // The signatures count too.
  int get_Count() const override { return inner->get_Count(); }

  // Whether the value is still the one that was set; `KeyNotFound` when there is none.
  bool Verify(const std::string& key) const;

  std::string SignatureKey(const std::string& key) const;
  std::string Sign(const std::string& key, const std::string& value) const;
  DictionaryAdapter& get_Inner() { return *inner; }

 private:
  std::string SignedText(const std::string& key, const std::string& value) const;

  std::unique_ptr<DictionaryAdapter> inner;
  RsaKey signer;
  std::string salt;
};

}  // namespace quenzo
