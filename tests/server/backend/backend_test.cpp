#include "server/backend/backend.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <ranges>
#include <thread>

#include "engine/base/clock.h"
#include "protocol/backend/configuration.h"
#include "protocol/backend/request_frame.h"
#include "protocol/backend/wire_names.h"
#include "server/backend/http_listener.h"
#include "server/backend/players/accounts.h"
#include "server/backend/room_registry.h"
#include "support/log_watch.h"
#include "support/signed_requests.h"
#include "support/test_stores.h"

namespace quenzo::server {
namespace {

constexpr const char* kKey = "test key";

const Migration kSecondStep("test_notes", 2, "ALTER TABLE test_notes ADD COLUMN written INTEGER");
const Migration kFirstStep("test_notes", 1, "CREATE TABLE test_notes (author TEXT, text TEXT)");

// Writes before it checks, to show that a refusal undoes the write.
Reply AddNote(Call& call) {
  const std::string& text = call.request.Field("text");
  call.database.Insert("INSERT INTO test_notes VALUES (?, ?, ?)", call.signer, text, call.now.ToUnixSeconds());
  if (text.empty()) throw Refusal("an empty note");
  return protocol::kNoDataReply;
}

Reply ListNotes(Call& call) {
  return call.database.Query("SELECT * FROM test_notes");
}

// Writes, then holds its transaction open until the test lets it go.
struct Gate {
  std::mutex mutex;
  std::condition_variable changed;
  bool inside = false;
  bool open = false;
};
Gate gate;

Reply AddHeldNote(Call& call) {
  call.database.Insert("INSERT INTO test_notes VALUES (?, 'held', ?)", call.signer, call.now.ToUnixSeconds());
  std::unique_lock lock(gate.mutex);
  gate.inside = true;
  gate.changed.notify_all();
  gate.changed.wait_for(lock, std::chrono::seconds(10), [] { return gate.open; });
  return protocol::kNoDataReply;
}

// Reads the count and writes it again one higher: two writers that both read the same count would lose one.
const Migration kCounter("test_counter", 1, R"(
  CREATE TABLE test_counter (n INTEGER NOT NULL);
  INSERT INTO test_counter VALUES (0))");

Reply Count(Call& call) {
  const std::int64_t count = call.database.QueryValue("SELECT n FROM test_counter").AsInt64();
  call.database.Execute("UPDATE test_counter SET n = ?", count + 1);
  return protocol::kNoDataReply;
}

// A row for no account, such as a push token.
Reply AddStrangersNote(Call& call) {
  ChargeStranger(call);
  call.database.Insert("INSERT INTO test_notes VALUES ('', 'stranger', ?)", call.now.ToUnixSeconds());
  return protocol::kNoDataReply;
}

// Writes its note, then fails while `failing` holds, as a store that is lost midway would.
std::atomic<bool> failing = false;
Reply AddNoteOrFail(Call& call) {
  call.database.Insert("INSERT INTO test_notes VALUES (?, 'tried', ?)", call.signer, call.now.ToUnixSeconds());
  if (failing) throw DatabaseError("the store failed on purpose");
  return protocol::kNoDataReply;
}

const Action kCount("test_count", &Count, Action::Access::Open);
const Action kAddNoteOrFail("test_add_note_or_fail", &AddNoteOrFail);
const Action kAddStrangersNote("test_add_strangers_note", &AddStrangersNote, Action::Access::Open);
const Action kAddNote("test_add_note", &AddNote);
const Action kAddHeldNote("test_add_held_note", &AddHeldNote);
const Action kListNotes("test_list_notes", &ListNotes, Action::Access::Open);

class BackendFrame : public testing::TestWithParam<TestStore> {
 protected:
  void SetUp() override {
    const std::optional<std::string> found = TestStores::Database(GetParam());
    if (!found) GTEST_SKIP() << "no PostgreSQL cluster is named: scripts/test starts one";
    database = *found;
    backend.emplace(data.path(), kKey, false, database);
    signer.Bind(*backend, "7");
  }
  bool postgresql() const { return GetParam() == TestStore::Postgresql; }

  // Signed by account 7 at the back-end's time, or `ahead` seconds after it.
  Request Note(const std::string& text, std::int64_t ahead = 0) {
    const std::int64_t now = (backend ? backend->Now() : DateTime::UtcNow()).ToUnixSeconds();
    return signer.Sign("7",
                       {{protocol::kActionField, "test_add_note"}, {protocol::kVersionField, "0:1.0"}, {"text", text}},
                       protocol::kActionPath, now + ahead);
  }

  std::string Notes() {
    return backend->Handle({.path = protocol::kActionPath, .fields = {{protocol::kActionField, "test_list_notes"}}})
        .body;
  }
  Reply Get(const std::string& path) { return backend->Handle({.method = Method::Get, .path = path}); }
  void Restart() { backend.emplace(data.path(), kKey, false, database); }

  TemporaryFolder data;
  std::string database;
  std::optional<Backend> backend;
  RequestSigner signer{kKey};
};

TEST_P(BackendFrame, ASignedActionIsStoredAtTheServersTimeAndSurvivesARestart) {
  Clock::Simulate(DateTime(2025, 1, 1));
  backend->SetTime(DateTime::FromUnixSeconds(1000));
  Clock::Advance(5);
  EXPECT_EQ(backend->Handle(Note("'); DROP TABLE test_notes; --")).body, protocol::kNoDataReply);
  Restart();
  EXPECT_EQ(Notes(), R"([{"author":"7","text":"'); DROP TABLE test_notes; --","written":1005}])");
}

// The server is killed the moment it has answered: no destructor runs and the database is never closed. The server
// that follows at once keeps what was answered, and refuses the same request sent again.
TEST_P(BackendFrame, AnAnsweredActionSurvivesTheServerBeingKilled) {
  // Stamped ahead: a server on SQLite refuses what is stamped before the second it started in, and the one that
  // follows may start a second or more later on a slow machine.
  const Request kept = Note("kept", 30);
  backend.reset();
  std::fflush(nullptr);
  int answered[2];
  ASSERT_EQ(pipe(answered), 0);
  const pid_t child = fork();
  if (child == 0) {
    Backend killed(data.path(), kKey, false, database);
    const bool stored = killed.Handle(kept).body == protocol::kNoDataReply;
    const char mark = stored ? '1' : '0';
    if (write(answered[1], &mark, 1) != 1) _exit(2);
    raise(SIGKILL);
  }
  close(answered[1]);
  char mark = 0;
  EXPECT_EQ(read(answered[0], &mark, 1), 1);
  close(answered[0]);
  int status = 0;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(mark, '1');
  Restart();
  EXPECT_NE(Notes().find(R"("author":"7","text":"kept")"), std::string::npos) << Notes();
  EXPECT_EQ(backend->Handle(kept).body, protocol::kFailureReply) << "replayed after the kill";
}

TEST_P(BackendFrame, TamperedIncompleteAndRefusedRequestsChangeNothing) {
  for (const char* field :
       {protocol::kActionField, protocol::kVersionField, protocol::kSignerField, protocol::kSignatureField,
        protocol::kSealField, protocol::kStampField, protocol::kNonceField, "text"}) {
    Request request = Note("hello");
    request.fields[field] += "1";
    EXPECT_EQ(backend->Handle(request).body, protocol::kFailureReply) << field;
    request.fields.erase(field);
    EXPECT_EQ(backend->Handle(request).body, protocol::kFailureReply) << field;
  }
  EXPECT_EQ(backend->Handle(Note("")).body, protocol::kFailureReply);
  EXPECT_EQ(Notes(), "[]");
}

TEST_P(BackendFrame, AnOlderDatabaseIsUpgradedAndANewerOneRefused) {
  backend->Handle(Note("kept"));
  backend->With([](Call& call) {
    call.database.Execute("ALTER TABLE test_notes DROP COLUMN written");
    call.database.Execute("UPDATE schema_versions SET version = 1 WHERE area = 'test_notes'");
  });
  Restart();
  EXPECT_EQ(Notes(), R"([{"author":"7","text":"kept","written":null}])");

  backend->With([](Call& call) { call.database.Execute("UPDATE schema_versions SET version = version + 1"); });
  EXPECT_THROW(Restart(), DatabaseError);
}

// The game's own server must not keep the game from starting: a damaged database is kept aside and begun anew.
TEST_P(BackendFrame, ADamagedDatabaseIsRefusedOrKeptAsideAndBegunAnew) {
  if (postgresql()) GTEST_SKIP() << "a damaged file is SQLite's alone";
  backend->Handle(Note("lost"));
  backend.reset();
  const std::filesystem::path file = data.path() / "backend.sqlite";
  for (const std::string& damage : {std::string("not a database at all"), std::string(4096, '\x5a')}) {
    Files::WriteAtomically(file, damage);
    EXPECT_THROW(Backend(data.path(), kKey), DamagedDatabase);
    backend.emplace(data.path(), kKey, true);
    EXPECT_EQ(Notes(), "[]");
    signer.Bind(*backend, "7");
    EXPECT_EQ(backend->Handle(Note("new")).body, protocol::kNoDataReply);
    backend.reset();
  }
  EXPECT_EQ(Files::ReadText(data.path() / "backend.sqlite.damaged-1"), "not a database at all");
  EXPECT_EQ(Files::ReadText(data.path() / "backend.sqlite.damaged-2"), std::string(4096, '\x5a'));
}

TEST_P(BackendFrame, DocumentsFollowTheirFilesAndNamesCannotEscape) {
  const auto markerAfterWriting = [&](const char* yaml) {
    Files::WriteAtomically(data.path() / "documents/sale.yaml", yaml);
    std::string marker;
    backend->With([&](Call& call) { marker = call.documents.Marker("sale.json").value(); });
    return marker;
  };
  const std::string before = markerAfterWriting("percent: 10");
  EXPECT_NE(markerAfterWriting("{percent: 25, code: '007'}"), before);
  EXPECT_EQ(Get("/docs/sale.json").body, R"({"percent":25,"code":"007"})");

  for (const char* path : {"/docs/", "/docs/none.json", "/docs/../settings.yaml", "/docs//etc/passwd", "/action"}) {
    EXPECT_EQ(Get(path).status, 404) << path;
  }
}

// A read neither waits for a writer nor sees what it has not kept yet; a second writer waits its turn, and each write
// is kept once, though a handler that comes to write is begun again as the writer.
TEST_P(BackendFrame, ReadsGoOnBesideAWriterAndWritersTakeTurns) {
  const std::int64_t writtenFrom = backend->Now().ToUnixSeconds();
  ASSERT_EQ(backend->Handle(Note("first")).body, protocol::kNoDataReply);
  const std::int64_t writtenBy = backend->Now().ToUnixSeconds();
  std::jthread holder([&] {
    backend->Handle(signer.Sign("7",
                                {{protocol::kActionField, "test_add_held_note"}, {protocol::kVersionField, "0:1.0"}},
                                protocol::kActionPath, backend->Now().ToUnixSeconds()));
  });
  {
    std::unique_lock lock(gate.mutex);
    ASSERT_TRUE(gate.changed.wait_for(lock, std::chrono::seconds(5), [] { return gate.inside; }));
  }
  const auto reading = std::chrono::steady_clock::now();
  const std::string firstNotes = Notes();
  EXPECT_LT(std::chrono::steady_clock::now() - reading, std::chrono::milliseconds(500));
  // The note is stamped with the second it was written in, which may be the one after the clock was read before it.
  bool stampedWhenWritten = false;
  for (std::int64_t second = writtenFrom; second <= writtenBy; ++second) {
    stampedWhenWritten |= firstNotes == R"([{"author":"7","text":"first","written":)" + std::to_string(second) + "}]";
  }
  EXPECT_TRUE(stampedWhenWritten) << firstNotes << " was not written between " << writtenFrom << " and " << writtenBy;

  std::atomic<bool> secondDone = false;
  std::jthread second([&] {
    backend->Handle(Note("second"));
    secondDone = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_FALSE(secondDone) << "a second writer wrote beside the first";
  {
    const std::lock_guard lock(gate.mutex);
    gate.open = true;
  }
  gate.changed.notify_all();
  holder.join();
  second.join();
  const JsonValue notes = JsonValue::Parse(Notes()).value();
  ASSERT_EQ(notes.AsList().size(), 3);
  EXPECT_EQ(notes.AsList()[1].Get("text"), "held");
  EXPECT_EQ(notes.AsList()[2].Get("text"), "second");
}

TEST_P(BackendFrame, ASecondServerGetsNeitherTheFolderNorThePort) {
  EXPECT_THROW(Backend(data.path(), kKey, false, database), IoError);
  const auto answer = [](const Request&) { return Reply(); };
  const HttpListener first("127.0.0.1", 0, answer);
  EXPECT_THROW(HttpListener("127.0.0.1", first.port(), answer), IoError);
}

// A picture is drawn from its recipe once and kept: a manifest that names it as often as it may costs a small part of
// what drawing it that often would.
TEST_P(BackendFrame, APictureIsDrawnOnceHoweverOftenAManifestNamesIt) {
  constexpr const char* kPicture = "promo/arena_cup_large.png";
  const auto seconds = [](const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  const double drawing =
      seconds([&] { backend->With([&](Call& call) { ASSERT_TRUE(call.documents.Marker(kPicture)); }); });
  JsonList names;
  for (int i = 0; i < 64; ++i)
    names.emplace_back(kPicture);
  Reply reply;
  const double manifest = seconds([&] {
    reply = backend->Handle({.path = protocol::kManifestPath,
                             .fields = {{protocol::kEndpointsField, JsonValue(std::move(names)).ToString()}}});
  });
  EXPECT_NE(reply.body.find(kPicture), std::string::npos) << reply.body;
  EXPECT_LT(manifest, 8 * drawing) << "one drawing took " << drawing << " s";
}

// A room server's report reaches the back-end's list only sealed with the secret that they share, unchanged, and once;
// the back-end's answer, sealed for that report, tells the rooms of the other room servers.
TEST_P(BackendFrame, ARoomServersReportIsTakenOnlySealedWithTheSharedSecretAndOnce) {
  const Bytes secret = {'a', ' ', 's', 'e', 'c', 'r', 'e', 't', ' ', 'o', 'f', ' ',
                        't', 'h', 'e', ' ', 's', 'e', 'r', 'v', 'e', 'r', 's'};
  const auto stamp = static_cast<std::int64_t>((DateTime::UtcNow() - DateTime::UnixEpoch).TotalMilliseconds());
  RoomServers::Report report{.id = "room server", .ports = {7000}, .peers = {0}, .capacity = 10, .stamp = stamp};
  const auto post = [&](const std::map<std::string, std::string>& fields) {
    return backend
        ->Handle(
            {.path = protocol::path::kRoomServers, .fields = {fields.begin(), fields.end()}, .address = "127.0.0.9"})
        .body;
  };
  const auto answer = [&](const std::map<std::string, std::string>& fields, std::int64_t stamped = 0) {
    return RoomServers::OpenAnswer(post(fields), stamped ? stamped : stamp, secret);
  };
  const auto heard = [&] { return backend->roomServers().remoteServers(SteadySeconds()); };
  EXPECT_FALSE(answer(RoomServers::Seal(report, secret))) << "a back-end that shares its rooms with nobody";
  backend->ShareRooms(secret);
  std::map<std::string, std::string> changed = RoomServers::Seal(report, secret);
  changed["host"] = "10.9.9.9";
  const Bytes other = {'a', 'n', 'o', 't', 'h', 'e', 'r', ' ', 's', 'e', 'c', 'r', 'e', 't', '!', '!'};
  for (const auto& refused : {RoomServers::Seal(report, other), changed}) {
    EXPECT_FALSE(answer(refused));
  }
  EXPECT_EQ(heard(), 0);
  const std::optional<RoomServers::Answer> first = answer(RoomServers::Seal(report, secret));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->host, "127.0.0.9") << "where the players reach it";
  EXPECT_EQ(heard(), 1);
  EXPECT_FALSE(answer(RoomServers::Seal(report, secret))) << "the same report again";
  const std::optional<RoomServers::Address> given = backend->roomServers().Assign(std::nullopt, SteadySeconds());
  ASSERT_TRUE(given);
  EXPECT_EQ(given->host, "127.0.0.9") << "a report without a host is where it came from";

  // Another room server's rooms come in its report, and go out in the answer to the first one's next.
  const RoomServers::Report another{
      .id = "another",
      .host = "10.0.0.2",
      .ports = {7100},
      .peers = {1},
      .capacity = 10,
      .stamp = stamp,
      .rooms = {{.port = 7100, .rooms = {{.gameVersion = "12.0", .room = {.name = "Yard", .maxPlayers = 10}}}}}};
  const std::optional<RoomServers::Answer> toAnother = answer(RoomServers::Seal(another, secret));
  ASSERT_TRUE(toAnother);
  EXPECT_EQ(toAnother->rooms.size(), 1u) << "the first server's service, with no rooms";
  report.stamp = stamp + 1;
  const std::optional<RoomServers::Answer> next = answer(RoomServers::Seal(report, secret), stamp + 1);
  ASSERT_TRUE(next);
  ASSERT_EQ(next->rooms.size(), 1u);
  EXPECT_EQ(next->rooms[0].host, "10.0.0.2");
  EXPECT_EQ(next->rooms[0].port, 7100);
  ASSERT_EQ(next->rooms[0].rooms.size(), 1u);
  EXPECT_EQ(next->rooms[0].rooms[0].room.name, "Yard");
}

// The room servers are kept in the store: a back-end that did not hear a room server's report, another one on the
// store or this one after a restart, gives its matches to it all the same, refuses a copy of that report, and
// forgets the server once it is silent.
TEST_P(BackendFrame, ARoomServerThatReportedToOneServerOfTheStoreIsGivenByEveryOne) {
  const Bytes secret = ToBytes("the secret that the servers share");
  const auto stamp = static_cast<std::int64_t>((DateTime::UtcNow() - DateTime::UnixEpoch).TotalMilliseconds());
  const RoomServers::Report report{
      .id = "room server", .host = "10.0.0.5", .ports = {7000, 7001}, .peers = {10, 3}, .capacity = 10, .stamp = stamp};
  const auto post = [&](Backend& to, const RoomServers::Report& sent) {
    const auto fields = RoomServers::Seal(sent, secret);
    return RoomServers::OpenAnswer(
               to.Handle({.path = protocol::path::kRoomServers, .fields = {fields.begin(), fields.end()}}).body,
               sent.stamp, secret)
        .has_value();
  };
  backend->ShareRooms(secret);
  ASSERT_TRUE(post(*backend, report));

  // On SQLite the store outlives the server; on PostgreSQL another server shares it.
  const TemporaryFolder otherData;
  std::optional<Backend> other;
  if (postgresql()) {
    other.emplace(otherData.path(), kKey, false, database);
  } else {
    backend.reset();
    other.emplace(data.path(), kKey, false, database);
  }
  other->ShareRooms(secret);
  std::string account;
  other->With([&](Call& call) { account = std::to_string(CreateAccount(call)); });
  RequestSigner players(kKey);
  players.Bind(*other, account);
  const auto ticket = [&] {
    const std::string reply = other
                                  ->Handle(players.Sign(account,
                                                        {{protocol::kActionField, protocol::action::kRoomTicket},
                                                         {protocol::kVersionField, "0:1.0"},
                                                         {protocol::key::kId, account}},
                                                        protocol::kActionPath, other->Now().ToUnixSeconds()))
                                  .body;
    const JsonValue parsed = JsonValue::Parse(reply).value_or(JsonValue());
    EXPECT_TRUE(parsed.Has(protocol::key::kTicket)) << reply;
    return parsed;
  };
  const JsonValue given = ticket();
  EXPECT_EQ(given.Get(protocol::key::kRoomHost), JsonValue("10.0.0.5"));
  EXPECT_EQ(given.Get(protocol::key::kRoomPort), JsonValue(7001)) << "the first of its services with room";
  EXPECT_EQ(other->roomServers().remoteServers(SteadySeconds()), 1);
  EXPECT_FALSE(post(*other, report)) << "a copy of the report that the first server took";

  RoomServers::Report later = report;
  later.stamp = stamp + 1000;
  later.peers = {10, 10};
  ASSERT_TRUE(post(*other, later));
  EXPECT_FALSE(ticket().Has(protocol::key::kRoomPort)) << "every service full";
  later.stamp += 1000;
  later.peers = {0, 10};
  ASSERT_TRUE(post(*other, later));
  EXPECT_EQ(ticket().Get(protocol::key::kRoomPort), JsonValue(7000));
  std::this_thread::sleep_for(std::chrono::duration<double>(RoomServers::kSilenceSeconds + 0.3));
  EXPECT_FALSE(ticket().Has(protocol::key::kRoomPort)) << "a silent server is given no more matches";
  EXPECT_EQ(other->roomServers().remoteServers(SteadySeconds()), 0);
  EXPECT_FALSE(post(*other, later)) << "nor is it brought back by a copy of its last report";
}

// A request is carried out once, however often it is sent, and a server that has restarted since does not take it
// again either, though the stamp is still within the tolerance: one stamped before the restart's second, one in it,
// and one stamped as far ahead as is taken, which a restart in the next minutes would otherwise take again.
TEST_P(BackendFrame, ARequestCarriedOutBeforeARestartIsRefusedAfterIt) {
  const Request note = Note("once");
  const Request ahead = Note("once", protocol::kStampToleranceSeconds - 5);
  EXPECT_EQ(backend->Handle(note).body, protocol::kNoDataReply);
  EXPECT_EQ(backend->Handle(note).body, protocol::kFailureReply);
  EXPECT_EQ(backend->Handle(ahead).body, protocol::kNoDataReply);
  backend.reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  backend.emplace(data.path(), kKey, false, database);
  const Request inTheRestartsSecond = Note("once");
  EXPECT_EQ(backend->Handle(inTheRestartsSecond).body, protocol::kNoDataReply);
  Restart();
  for (const Request* sent : {&note, &ahead, &inTheRestartsSecond})
    EXPECT_EQ(backend->Handle(*sent).body, protocol::kFailureReply) << "replayed after a restart";
  EXPECT_EQ(backend->Handle(Note("after")).body, protocol::kNoDataReply);
  const std::string notes = Notes();
  EXPECT_EQ(std::ranges::distance(std::views::split(notes, std::string_view(R"("text":"once")"))) - 1, 3) << notes;
}

// A session stands for its account's key and for nothing more: a request within it is carried out once, while the
// session lasts, and only for the account that opened it. Each attempt below would be kept as a note if its check were
// skipped. A session that the server does not hold for the signer (another account's, unknown, expired, forgotten in a
// restart, or not the key that tagged the request) is sent back for a new one, which a signed request opens.
TEST_P(BackendFrame, ARequestWithinASessionIsCarriedOutOnceForItsOwnAccountWhileTheSessionLasts) {
  signer.Bind(*backend, "8");
  const auto within = [&](const std::string& account, const RequestSigner::Session& session, const std::string& text,
                          std::int64_t ahead = 0) {
    return signer.Tag(account, session,
                      {{protocol::kActionField, "test_add_note"}, {protocol::kVersionField, "0:1.0"}, {"text", text}},
                      protocol::kActionPath, backend->Now().ToUnixSeconds() + ahead);
  };
  const std::int64_t openedAt = backend->Now().ToUnixSeconds();
  RequestSigner::Session own = signer.OpenSession(*backend, "7");
  const RequestSigner::Session others = signer.OpenSession(*backend, "8");
  ASSERT_EQ(own.key.size(), protocol::kSessionKeyBytes);
  const Request kept = within("7", own, "kept");
  EXPECT_EQ(backend->Handle(kept).body, protocol::kNoDataReply);
  EXPECT_EQ(backend->Handle(kept).body, protocol::kFailureReply) << "replayed";

  std::vector<std::pair<const char*, Request>> sentBack;
  sentBack.emplace_back("another account's session", within("7", others, "another account's session"));
  sentBack.emplace_back("a session lent to another account", within("8", own, "lent"));
  sentBack.emplace_back("an unknown session", within("7", {std::string(32, '0'), own.key}, "unknown"));
  sentBack.emplace_back("a forged tag", within("7", own, "forged"));
  sentBack.back().second.fields[protocol::kTagField] = std::string(64, '0');
  sentBack.emplace_back("a truncated tag", within("7", own, "truncated"));
  sentBack.back().second.fields[protocol::kTagField].resize(62);
  sentBack.emplace_back("no tag", within("7", own, "untagged"));
  sentBack.back().second.fields.erase(protocol::kTagField);
  sentBack.emplace_back("a field changed after it was tagged", within("7", own, "changed"));
  sentBack.back().second.fields["text"] = "changed after";
  // The seal only shows that the game made a request, and its key is in every copy of the game.
  sentBack.back().second.fields[protocol::kSealField] = protocol::SealRequest(
      kKey, protocol::CanonicalRequest("POST", protocol::kActionPath, sentBack.back().second.fields));
  sentBack.emplace_back("a key that is not the session's", within("7", {own.id, others.key}, "another key"));
  for (const auto& [attempt, request] : sentBack)
    EXPECT_EQ(backend->Handle(request).body, protocol::kNewSessionReply) << attempt;
  EXPECT_EQ(backend->Handle(within("7", own, "stale", -2 * protocol::kStampToleranceSeconds)).body,
            protocol::kFailureReply);
  EXPECT_EQ(backend
                ->Handle(signer.Tag("7", own, RequestSigner::SessionOffer(X25519Key::Generate()), protocol::kActionPath,
                                    backend->Now().ToUnixSeconds()))
                .body,
            protocol::kFailureReply)
      << "a session that opens the next would last for ever";
  const Request unsignedOpening{
      .path = protocol::kActionPath,
      .fields = {{protocol::kActionField, protocol::kOpenSessionAction},
                 {protocol::kSignerField, "7"},
                 {protocol::kExchangeKeyField, Hex::Encode(X25519Key::Generate().PublicKey())}}};
  EXPECT_EQ(backend->Handle(unsignedOpening).body, protocol::kFailureReply);

  backend->SetTime(DateTime::FromUnixSeconds(openedAt + protocol::kSessionSeconds - 5));
  EXPECT_EQ(backend->Handle(within("7", own, "late")).body, protocol::kNoDataReply);
  backend->SetTime(DateTime::FromUnixSeconds(openedAt + protocol::kSessionSeconds + 1));
  EXPECT_EQ(backend->Handle(within("7", own, "expired")).body, protocol::kNewSessionReply);
  own = signer.OpenSession(*backend, "7");
  EXPECT_EQ(backend->Handle(within("7", own, "renewed")).body, protocol::kNoDataReply);

  Restart();
  EXPECT_EQ(backend->Handle(within("7", own, "after the restart")).body, protocol::kNewSessionReply);
  own = signer.OpenSession(*backend, "7");
  EXPECT_EQ(backend->Handle(within("7", own, "in a new session")).body, protocol::kNoDataReply);
  std::vector<std::string> notes;
  const std::optional<JsonValue> stored = JsonValue::Parse(Notes());
  for (const JsonValue& note : stored->AsList())
    notes.push_back(note.Get("author").ToText() + ":" + note.Get("text").ToText());
  EXPECT_EQ(notes, (std::vector<std::string>{"7:kept", "7:late", "7:renewed", "7:in a new session"}));
}

// A failed statement is logged with the store's message and the statement, never with the values it was given: a key
// that is taken already may be a token.
TEST_P(BackendFrame, AFailedStatementsMessageHoldsNoneOfItsValues) {
  const std::string token = "a-registration-token";
  backend->With([&](Call& call) {
    call.database.Execute("CREATE TABLE test_tokens (token TEXT PRIMARY KEY)");
    call.database.Execute("INSERT INTO test_tokens VALUES (?)", token);
  });
  std::string message;
  try {
    backend->With([&](Call& call) { call.database.Execute("INSERT INTO test_tokens VALUES (?)", token); });
  } catch (const DatabaseError& error) {
    message = error.what();
  }
  EXPECT_NE(message.find("test_tokens"), std::string::npos) << message;
  EXPECT_EQ(message.find(token), std::string::npos) << message;
}

// A request that failed changed nothing, and its nonce stays spent: the game signs each attempt anew, so the next
// attempt is carried out, and a listener who kept the failed one cannot have it carried out as well, later, when it
// would no longer fail.
TEST_P(BackendFrame, AFailedRequestIsCarriedOutByTheGamesNextAttemptAndNeverByItsCopy) {
  const ExpectedErrors failure("failed on purpose");
  const auto attempt = [&] {
    return signer.Sign("7", {{protocol::kActionField, "test_add_note_or_fail"}, {protocol::kVersionField, "0:1.0"}},
                       protocol::kActionPath, backend->Now().ToUnixSeconds());
  };
  failing = true;
  const Request failed = attempt();
  EXPECT_EQ(backend->Handle(failed).status, 500);
  EXPECT_EQ(Notes(), "[]");
  failing = false;
  EXPECT_EQ(backend->Handle(attempt()).body, protocol::kNoDataReply);
  EXPECT_EQ(backend->Handle(failed).body, protocol::kFailureReply);
  const std::string notes = Notes();
  EXPECT_EQ(std::ranges::distance(std::views::split(notes, std::string_view("tried"))) - 1, 1) << notes;
}

// Two servers, as on two machines, share one PostgreSQL store and nothing else: what one keeps the other sees, a
// request that one has carried out is refused by the other as a replay, and a stranger's allowance is spent on both
// together.
TEST_P(BackendFrame, ServersThatShareAStoreShareItsRowsNoncesAndAllowances) {
  if (!postgresql()) GTEST_SKIP() << "a SQLite file has one server";
  Clock::Simulate(DateTime(2025, 1, 1));
  const TemporaryFolder otherData;
  Backend other(otherData.path(), kKey, false, database);
  const Request note = Note("once");
  EXPECT_EQ(other.Handle(note).body, protocol::kNoDataReply);
  EXPECT_EQ(backend->Handle(note).body, protocol::kFailureReply);
  EXPECT_EQ(other.Handle(note).body, protocol::kFailureReply);
  EXPECT_NE(Notes().find(R"("text":"once")"), std::string::npos) << Notes();

  const Request stranger{.path = protocol::kActionPath,
                         .fields = {{protocol::kActionField, "test_add_strangers_note"}},
                         .address = "10.1.2.3"};
  int kept = 0;
  for (int sent = 0; sent < Allowances::kBurst + 20; ++sent)
    kept += (sent % 2 == 0 ? other : *backend).Handle(stranger).body == protocol::kNoDataReply;
  EXPECT_EQ(kept, Allowances::kBurst);
}

// Writers on two servers run beside one another: a write that conflicts with another server's is begun again, so
// that none is lost.
TEST_P(BackendFrame, ConflictingWritesOnTwoServersAreEachKept) {
  if (!postgresql()) GTEST_SKIP() << "a SQLite file has one server";
  const TemporaryFolder otherData;
  Backend other(otherData.path(), kKey, false, database);
  constexpr int kThreads = 4;
  constexpr int kEach = 25;
  const Request count{.path = protocol::kActionPath, .fields = {{protocol::kActionField, "test_count"}}};
  std::atomic<int> done = 0;
  {
    std::vector<std::jthread> writers;
    for (int thread = 0; thread < 2 * kThreads; ++thread) {
      writers.emplace_back([&, thread] {
        Backend& server = thread % 2 == 0 ? other : *backend;
        for (int i = 0; i < kEach; ++i)
          done += server.Handle(count).body == protocol::kNoDataReply;
      });
    }
  }
  EXPECT_EQ(done, 2 * kThreads * kEach);
  std::int64_t counted = 0;
  backend->With([&](Call& call) { counted = call.database.QueryValue("SELECT n FROM test_counter").AsInt64(); });
  EXPECT_EQ(counted, 2 * kThreads * kEach);
}

// The database drops a connection that the server keeps for its next request, as a restart of the database does.
TEST_P(BackendFrame, AConnectionThatTheDatabaseDroppedIsMadeAgain) {
  if (!postgresql()) GTEST_SKIP() << "a SQLite file is opened, not reached";
  std::int64_t connection = 0;
  backend->With([&](Call& call) { connection = call.database.QueryValue("SELECT pg_backend_pid()").AsInt64(); });
  TestStores::OnCluster(fmt::format("SELECT pg_terminate_backend({}, 5000)", connection));
  EXPECT_EQ(backend->Handle(Note("after")).body, protocol::kNoDataReply);
  EXPECT_NE(Notes().find(R"("text":"after")"), std::string::npos) << Notes();
}

INSTANTIATE_TEST_SUITE_P(BackendStores, BackendFrame, testing::ValuesIn(kEveryStore), &TestStores::Name);

}  // namespace
}  // namespace quenzo::server
