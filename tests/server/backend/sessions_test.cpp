#include "server/backend/sessions.h"

#include <gtest/gtest.h>

#include "engine/base/crypto.h"

namespace quenzo::server {
namespace {

constexpr std::int64_t kNow = 1'000'000;
constexpr char kText[] = "the canonical text";

struct Opened {
  std::string id;
  Bytes key;
};

// Opens a session as the game does, and finds its key from the server's half.
Opened Open(RequestSessions& sessions, std::int64_t account, std::int64_t now) {
  const X25519Key exchange = X25519Key::Generate();
  const std::string signer = std::to_string(account);
  const RequestSessions::Opened opened = sessions.Open(account, signer, exchange.PublicKey(), now);
  return {opened.id, protocol::SessionKey(exchange.Agree(opened.serverHalf), signer, opened.id, exchange.PublicKey(),
                                          opened.serverHalf)};
}

RequestSessions::Verdict Check(const RequestSessions& sessions, const Opened& session, std::int64_t account,
                               std::int64_t now) {
  return sessions.Check(session.id, account, kText, protocol::TagRequest(session.key, kText), now);
}

// An account holds its last three sessions, each for its lifetime; past the capacity, the account that opened one
// longest ago loses its own, and an account whose sessions have all expired is let go first.
TEST(RequestSessions, AnAccountKeepsItsLatestSessionsAndAFloodPushesOutTheOldestAccountsFirst) {
  using enum RequestSessions::Verdict;
  RequestSessions sessions(3);
  std::vector<Opened> own;
  for (int i = 0; i < 4; ++i)
    own.push_back(Open(sessions, 1, kNow + i));
  EXPECT_EQ(Check(sessions, own[0], 1, kNow + 4), Unheld) << "the earliest of four";
  for (int i = 1; i < 4; ++i)
    EXPECT_EQ(Check(sessions, own[i], 1, kNow + 4), Good) << i;
  EXPECT_EQ(Check(sessions, own[3], 2, kNow + 4), Unheld) << "another account's";
  EXPECT_EQ(Check(sessions, own[1], 1, kNow + 1 + protocol::kSessionSeconds), Unheld) << "expired";
  EXPECT_EQ(Check(sessions, own[3], 1, kNow + 3 + protocol::kSessionSeconds - 1), Good) << "in its last second";
  EXPECT_EQ(sessions.Check(own[3].id, 1, kText, protocol::TagRequest(own[2].key, kText), kNow + 4), WrongTag);

  const Opened second = Open(sessions, 2, kNow + 10);
  const Opened third = Open(sessions, 3, kNow + 11);
  EXPECT_EQ(sessions.size(), 3u);
  // Account 1 opened last at kNow + 3, before the others.
  const Opened fourth = Open(sessions, 4, kNow + 12);
  EXPECT_EQ(sessions.size(), 3u);
  EXPECT_EQ(Check(sessions, own[3], 1, kNow + 12), Unheld);
  EXPECT_EQ(Check(sessions, second, 2, kNow + 12), Good);
  // Once the others' sessions have expired, they go before a live one.
  const Opened renewed = Open(sessions, 2, kNow + protocol::kSessionSeconds + 10);
  const Opened fifth = Open(sessions, 5, kNow + protocol::kSessionSeconds + 11);
  EXPECT_EQ(sessions.size(), 3u);
  EXPECT_EQ(Check(sessions, renewed, 2, kNow + protocol::kSessionSeconds + 11), Good);
  EXPECT_EQ(Check(sessions, fourth, 4, kNow + protocol::kSessionSeconds + 11), Good);
  EXPECT_EQ(Check(sessions, fifth, 5, kNow + protocol::kSessionSeconds + 11), Good);
  EXPECT_EQ(Check(sessions, third, 3, kNow + 12), Unheld);

  sessions.Clear();
  EXPECT_EQ(sessions.size(), 0u);
  EXPECT_EQ(Check(sessions, fifth, 5, kNow + protocol::kSessionSeconds + 11), Unheld) << "forgotten, as in a restart";
  EXPECT_THROW(sessions.Open(6, "6", Bytes(X25519Key::kKeySize, 0), kNow), CryptoError) << "a half of small order";
}

}  // namespace
}  // namespace quenzo::server
