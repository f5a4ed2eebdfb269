// What the games report for the operator to read: ratings, link offers and the steps of a first run.
#include "engine/base/utf.h"
#include "server/backend/players/accounts.h"

namespace quenzo::server {
namespace {

constexpr int kMostStars = 5;
constexpr int kMaxCommentLength = 2000;
constexpr int kMaxDetailLength = 256;
constexpr int kHighestStep = 1000;

const Migration kTables("reports", 1, R"(
  CREATE TABLE ratings (
    account INTEGER PRIMARY KEY REFERENCES accounts,
    stars INTEGER NOT NULL,
    comment TEXT NOT NULL,
    version TEXT NOT NULL);
  CREATE TABLE link_offers (
    account INTEGER PRIMARY KEY REFERENCES accounts,
    first_shown INTEGER NOT NULL,
    shown INTEGER NOT NULL,
    opened INTEGER NOT NULL);
  CREATE TABLE funnel (device TEXT, step INTEGER, detail TEXT NOT NULL, time INTEGER NOT NULL, PRIMARY KEY (device, step)))");

// A game forgets a refused rating, so a long comment is cut short instead.
Reply RateGame(Call& call) {
  call.database.Execute(
      "INSERT OR REPLACE INTO ratings VALUES (?, ?, ?, ?)", Signer(call), NumberField(call, key::kStars, 1, kMostStars),
      Utf::Substring(call.request.Field(key::kComment), 0, kMaxCommentLength), TextField(call, key::kAppVersion));
  return protocol::kNoDataReply;
}

Reply ReportLinkOffer(Call& call) {
  const Request& request = call.request;
  call.database.Execute(R"(
      INSERT INTO link_offers VALUES (?1, ?2, ?3, ?4)
      ON CONFLICT DO UPDATE SET first_shown = first_shown + ?2, shown = shown + ?3, opened = opened + ?4)",
                        Signer(call), request.Has(key::kFirstShown), request.Has(key::kShown),
                        request.Has(key::kOpened));
  return protocol::kNoDataReply;
}

Reply ReportStep(Call& call) {
  call.database.Execute("INSERT OR IGNORE INTO funnel VALUES (?, ?, ?, ?)", NameField(call, key::kDevice),
                        NumberField(call, key::kStep, 0, kHighestStep), TextField(call, key::kDetail, kMaxDetailLength),
                        call.now.ToUnixSeconds());
  return protocol::kNoDataReply;
}

const Action kRateGame(action::kRateGame, &RateGame);
const Action kReportLinkOffer(action::kReportLinkOffer, &ReportLinkOffer);
const Route kReportStep(Method::Post, protocol::path::kFunnel, &ReportStep);

}  // namespace
}  // namespace quenzo::server
