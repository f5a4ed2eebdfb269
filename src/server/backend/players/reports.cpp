// What the games report for the operator to read: ratings, link offers and the steps of a first run.
#include "engine/base/utf.h"
#include "server/backend/players/accounts.h"

namespace quenzo::server {
namespace {

constexpr int kMostStars = 5;
constexpr int kMaxCommentLength = 2000;
constexpr int kMaxDetailLength = 256;
constexpr int kHighestStep = 1000;
// The steps beyond these are forgotten, the oldest first.
constexpr int kMostSteps = 1'000'000;

// A device has one row for each step, and link_offers holds running counts for each account.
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
  // The comment is read with no real limit, so its length cannot get the rating refused, and then
  // cut to 2000 characters. A later rating replaces the account's earlier one.
  call.database.Execute(
      "INSERT OR REPLACE INTO ratings VALUES (?, ?, ?, ?)", Signer(call), NumberField(call, key::kStars, 1, kMostStars),
      Utf::Substring(TextField(call, key::kComment, std::numeric_limits<int>::max()), 0, kMaxCommentLength),
      TextField(call, key::kAppVersion));
  return protocol::kNoDataReply;
}

Reply ReportLinkOffer(Call& call) {
  const Request& request = call.request;
  // Each field counts as 1 when present and 0 when not, so a request with shown and opened adds 0,
  // 1 and 1. The old counts are named with their table because PostgreSQL finds a bare column name
  // ambiguous here.
  call.database.Execute(R"(
      INSERT INTO link_offers VALUES (?1, ?2, ?3, ?4)
      ON CONFLICT DO UPDATE SET first_shown = link_offers.first_shown + ?2, shown = link_offers.shown + ?3,
        opened = link_offers.opened + ?4)",
                        Signer(call), request.Has(key::kFirstShown), request.Has(key::kShown),
                        request.Has(key::kOpened));
  return protocol::kNoDataReply;
}

Reply ReportStep(Call& call) {
  const std::string device = NameField(call, key::kDevice);
  const std::int64_t step = NumberField(call, key::kStep, 0, kHighestStep);
  const std::string detail = TextField(call, key::kDetail, kMaxDetailLength);
  ChargeStranger(call);
  // A repeated step changes nothing and keeps its first time.
  if (call.database.Execute("INSERT OR IGNORE INTO funnel VALUES (?, ?, ?, ?)", device, step, detail,
                            call.now.ToUnixSeconds()) > 0) {
    // Runs only after a row was added, for otherwise last_insert_rowid() would be that of some
    // earlier insert. With 1,000,010 as the newest row, those up to 10 go.
    call.database.Execute("DELETE FROM funnel WHERE rowid <= last_insert_rowid() - ?", kMostSteps);
  }
  return protocol::kNoDataReply;
}

const Action kRateGame(action::kRateGame, &RateGame);
const Action kReportLinkOffer(action::kReportLinkOffer, &ReportLinkOffer);
const Route kReportStep(Method::Post, protocol::path::kFunnel, &ReportStep);

}  // namespace
}  // namespace quenzo::server
