/*
 * Checks encodings, hashes, ciphers and keys, mostly against published vectors and by round trips
 * in which one call must take back what another made. It also pins down how failure is reported:
 * TryDecode and the Verify calls answer with a false result, while bad padding, a malformed key or
 * a missing private half throws CryptoError.
 */
#include "engine/base/crypto.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quenzo {
namespace {

TEST(Base64, MatchesRfc4648) {
  const std::pair<std::string, std::string> cases[] = {{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(Base64::Encode(plain), encoded);
    EXPECT_EQ(BytesToText(Base64::Decode(encoded)), plain);
  }
  // Decoding is strict. The first two lack padding, "Z===" has too few bits for a byte, the fourth
  // goes on after its padding, and the last has a character outside the alphabet.
  for (const char* bad : {"Zg", "Zg=", "Z===", "Zg==Zg==", "Zm9*"})
    EXPECT_FALSE(Base64::TryDecode(bad)) << bad;
}

TEST(Crypto, HashesMatchThePublishedVectors) {
  const char* question = "what do ya want for nothing?";
  const std::pair<Bytes, std::string> cases[] = {
      {Crypto::Md5("abc"), "900150983cd24fb0d6963f7d28e17f72"},
      {Crypto::Sha1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {Crypto::Sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {Crypto::HmacSha1("Jefe", question), "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
      {Crypto::HmacSha1(Bytes(), Bytes()), "fbdb1d1b18aa6c08324b7d64b71fb76370690e1d"},
      {Crypto::HmacSha256("Jefe", question), "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
      {Crypto::Pbkdf2HmacSha1("password", "salt", 2, 20), "ea600e44311f192490414fa62d3027f05da0c066"},
  };
  for (const auto& [digest, expected] : cases)
    EXPECT_EQ(Hex::Encode(digest), expected);
  // SHA-1 gives 20 bytes at a time, so 64 takes four rounds of output, the last cut to 4 bytes. An
  // empty password is accepted.
  EXPECT_EQ(Crypto::Pbkdf2HmacSha1(Bytes(), "saltsalt", 1, 64).size(), 64u);
}

TEST(Crypto, AesMatchesSp80038aAndPadsAWholeBlock) {
  const Bytes key = Hex::Decode("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
  const Bytes iv = Hex::Decode("000102030405060708090a0b0c0d0e0f");
  const Bytes plain = Hex::Decode("6bc1bee22e409f96e93d7e117393172a");
  Bytes cipher = Crypto::AesCfbEncrypt(key, iv, plain);
  // The text fills its block of 16, so a whole block of padding follows. The vector covers only
  // the first block, which is the first 32 hex digits.
  ASSERT_EQ(cipher.size(), 32u);
  EXPECT_EQ(Hex::Encode(cipher).substr(0, 32), "dc7e84bfda79164b7ecd8486985d3860");
  EXPECT_EQ(Crypto::AesCfbDecrypt(key, iv, cipher), plain);
  // In CFB, a flipped bit in the last cipher byte flips the same bit of the last deciphered byte.
  // That byte is padding, so it is the padding check that throws.
  cipher.back() ^= 1;
  EXPECT_THROW(Crypto::AesCfbDecrypt(key, iv, cipher), CryptoError);
}

// Deciphering into a caller's buffer leaves no padding behind, and leaves nothing at all when the padding is bad.
TEST(Crypto, DecipheringIntoABufferLeavesOnlyTheText) {
  const Bytes key(32, 3);
  const Bytes iv(16, 4);
  const std::string text = "a secret phrase";
  Bytes cipher = Crypto::AesCfbEncrypt(key, iv, text);
  // The text is 15 bytes, so one byte of padding makes 16. Byte 15 of the buffer is where that
  // padding falls and must be cleared, while the 0xee from byte 16 on must stay untouched.
  ASSERT_EQ(cipher.size(), 16u);
  Bytes buffer(24, 0xee);
  ASSERT_EQ(Crypto::AesCfbDecrypt(key, iv, cipher, buffer), text.size());
  EXPECT_EQ(BytesToText(ByteView(buffer).first(text.size())), text);
  EXPECT_EQ(buffer[15], 0);
  EXPECT_EQ(buffer[16], 0xee);

  const auto zeroed = [&] { return std::all_of(buffer.begin(), buffer.begin() + 16, [](auto b) { return b == 0; }); };
  cipher.back() ^= 1;
  EXPECT_THROW(Crypto::AesCfbDecrypt(key, iv, cipher, buffer), CryptoError);
  // The buffer held the phrase from the call before, so zeros here show that a failed call wipes
  // it.
  EXPECT_TRUE(zeroed());
  // Eight bytes cannot hold the text. The call is refused, and the buffer is cleared all the same.
  Bytes small(8, 0xee);
  EXPECT_THROW(Crypto::AesCfbDecrypt(key, iv, cipher, small), CryptoError);
  EXPECT_TRUE(std::all_of(small.begin(), small.end(), [](auto b) { return b == 0; }));
}

TEST(Crypto, AnRsaKeySurvivesItsBlobAndDetectsChanges) {
  const RsaKey key = RsaKey::Generate(512);
  const Bytes blob = key.ToPrivateBlob();
  ASSERT_EQ(blob.size(), 308u);
  // The key read back from the blob signs and the one that wrote it verifies, so the private half
  // must come through the blob intact.
  const Bytes signature = RsaKey::FromPrivateBlob(blob).SignSha1("score=10");
  EXPECT_TRUE(key.VerifySha1("score=10", signature));
  EXPECT_FALSE(key.VerifySha1("score=11", signature));
  EXPECT_FALSE(key.VerifySha1("score=10", "short"));
  EXPECT_THROW(RsaKey::FromPrivateBlob(ByteView(blob).first(200)), CryptoError);
}

TEST(Crypto, AnEd25519KeyMatchesRfc8032AndDetectsChanges) {
  const Ed25519Key key =
      Ed25519Key::FromSeed(Hex::Decode("9d61b19deffd5a60ba844af492ec2cc44449c5697b326919703bac031cae7f60"));
  EXPECT_EQ(Hex::Encode(key.PublicKey()), "d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
  // Ed25519 signing is deterministic: one seed and one message, here an empty one, give the same
  // bytes each time, so they can be compared whole.
  EXPECT_EQ(Hex::Encode(key.Sign(Bytes())),
            "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5f059"
            "5bbe24655141438e7a100b");

  const Ed25519Key made = Ed25519Key::Generate();
  const Ed25519Key verifier = Ed25519Key::FromPublicKey(made.PublicKey());
  // A key rebuilt from the seed signs, and one holding only the public half verifies, which tests
  // both exports at once.
  const Bytes signature = Ed25519Key::FromSeed(made.Seed()).Sign("score=10");
  EXPECT_TRUE(verifier.Verify("score=10", signature));
  EXPECT_FALSE(verifier.Verify("score=11", signature));
  EXPECT_FALSE(key.Verify("score=10", signature));
  // A signature one byte short is merely a failed check, but a public key one byte short, below,
  // is an error.
  EXPECT_FALSE(verifier.Verify("score=10", ByteView(signature).first(63)));
  EXPECT_FALSE(verifier.HasPrivateKey());
  EXPECT_THROW(verifier.Sign("score=10"), CryptoError);
  EXPECT_THROW(Ed25519Key::FromPublicKey(ByteView(signature).first(31)), CryptoError);
}

// The pair of RFC 7748's example, a pair made here, and a peer's key of small order, which would make the secret all
// zeros and so known to whoever sent it.
TEST(Crypto, AnX25519AgreementMatchesRfc7748AndRefusesAKeyOfSmallOrder) {
  const X25519Key alice =
      X25519Key::FromPrivateKey(Hex::Decode("7707424a079a42c75475c4f8a03391df5bd0a774af47a81c34a6d18b90bf13eb"));
  const X25519Key bob =
      X25519Key::FromPrivateKey(Hex::Decode("5dafade0eaed6963904de9d7bc9a6208e7f665b912b9747ce6c2049c571ebee6"));
  EXPECT_EQ(Hex::Encode(alice.PublicKey()), "8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a");
  EXPECT_EQ(Hex::Encode(bob.PublicKey()), "de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f");
  EXPECT_EQ(Hex::Encode(alice.Agree(bob.PublicKey())),
            "4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742");
  EXPECT_EQ(bob.Agree(alice.PublicKey()), alice.Agree(bob.PublicKey()));

  const X25519Key made = X25519Key::Generate();
  const X25519Key other = X25519Key::Generate();
  EXPECT_EQ(made.Agree(other.PublicKey()), other.Agree(made.PublicKey()));
  // The line above would also hold if Agree gave everyone the same answer; this rules that out.
  EXPECT_NE(made.Agree(other.PublicKey()), made.Agree(bob.PublicKey()));
  // Every point of small order, and the same points written as numbers at or above the field's prime.
  for (const char* small : {"0000000000000000000000000000000000000000000000000000000000000000",
                            "0100000000000000000000000000000000000000000000000000000000000000",
                            "e0eb7a7c3b41b8ae1656e3faf19fc46ada098deb9c32b1fd866205165f49b800",
                            "5f9c95bca3508c24b1d0b1559c83ef5b04445cc4581c8e86d8224eddd09f1157",
                            "ecffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
                            "edffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f",
                            "eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f"}) {
    EXPECT_THROW(made.Agree(Hex::Decode(small)), CryptoError) << small;
  }
  // A peer's key must be 32 bytes long, and a key built from a public half alone cannot agree on a
  // secret.
  EXPECT_THROW(made.Agree(Bytes(31, 9)), CryptoError);
  EXPECT_THROW(X25519Key::FromPublicKey(made.PublicKey()).Agree(bob.PublicKey()), CryptoError);
}

}  // namespace
}  // namespace quenzo
