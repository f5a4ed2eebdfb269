/*
 * Checks that a signed store notices values changed behind its back, that a public key is read
 * into modulus and exponent, and that a mail link is escaped. The store writes through MemoryStore
 * into a map that the test also holds, so the test can edit a value or its signature directly and
 * then ask Verify.
 */
#include "engine/device/settings.h"
#include "game/core/records/mail_link.h"
#include "game/core/records/public_key_reader.h"
#include "game/core/records/signed_store.h"

namespace quenzo {
namespace {

using Entries = std::map<std::string, std::string>;

class MemoryStore : public DictionaryAdapter {
 public:
  explicit MemoryStore(Entries& entries) : entries(entries) {}

  void Set(const std::string& key, const std::string& value) override { entries[key] = value; }
  bool Remove(const std::string& key) override { return entries.erase(key) > 0; }
  std::optional<std::string> TryGetValue(const std::string& key) const override {
    return entries.contains(key) ? std::optional(entries.at(key)) : std::nullopt;
  }
  void Clear() override { entries.clear(); }
  int get_Count() const override { return static_cast<int>(entries.size()); }

 private:
  // Borrowed, not owned: the map must outlive the store, and the test's direct edits reach the
  // store through it.
  Entries& entries;
};

TEST(SignedStore, DetectsEditsAndCopies) {
  const RsaKey key = RsaKey::FromPrivateBlob(Base64::Decode(Settings::GetString("storage.recordKey")));
  Entries entries;
  SignedStore store(std::make_unique<MemoryStore>(entries), key, "this device");
  store.Set("coins", "15");
  EXPECT_TRUE(store.Verify("coins"));
  // The signature depends on the device text too, so the same entries fail under another one.
  EXPECT_FALSE(SignedStore(std::make_unique<MemoryStore>(entries), key, "another device").Verify("coins"));

  entries["coins"] = "9999";
  EXPECT_FALSE(store.Verify("coins"));
  entries[store.SignatureKey("coins")] = "not base64!";
  EXPECT_FALSE(store.Verify("coins"));
  EXPECT_THROW(store.Set(store.SignatureKey("coins"), "forged"), ArgumentError);

  store.Remove("coins");
  // Remove takes the signature entry along, or the map would still hold one.
  EXPECT_TRUE(entries.empty());
  EXPECT_THROW(store.Verify("coins"), KeyNotFound);
}

TEST(PublicKeyReader, ReadsModulusAndExponent) {
  const std::string text =
      "MIGfMA0GCSqGSIb3DQEBAQUAA4GNADCBiQKBgQDVyJkYaK8vhZLs3rA9jhjDtat/t9DLdXQ5vJAsboKgvgJaN8d+lXJivdhSqc5h8uTvKJBt"
      "vIOJPe3Q5cNYve/65o0IUr62i3kln5jqAC4TkYE+bmeT5eZ6Yy0sf4Ib8qqBYM8wg1jwG+mmMXDooN1fiHxodcZmqyosCLC7GV7G+QIDAQAB";
  const PublicKeyReader::Key key = PublicKeyReader::Read(text);
  EXPECT_EQ(key.modulus.size(), 129u);
  EXPECT_EQ(key.exponent, (Bytes{1, 0, 1}));
  // A hundred characters are 25 whole base64 groups, so the text still decodes; it is the key
  // inside that ends too early.
  EXPECT_THROW(PublicKeyReader::Read(text.substr(0, 100)), FormatError);
}

TEST(MailLink, EscapesSubjectAndBody) {
  EXPECT_EQ((MailLink{"a@example.org", "You & me", "é"}.ToUrl()),
            "mailto:a@example.org?subject=You%20%26%20me&body=%C3%A9");
}

}  // namespace
}  // namespace quenzo
