// Several processes play together over real sockets: through the room service, and on the local network.

#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/base/clock.h"
#include "engine/base/text.h"
#include "engine/net/lan/datagram_socket.h"
#include "engine/net/lan/local_network.h"
#include "engine/net/network_settings.h"
#include "engine/net/rooms/realtime_network.h"
#include "engine/net/session/session.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/game_time.h"
#include "engine/scene/scene.h"
#include "server/rooms/room_directory.h"
#include "server/rooms/room_service.h"
#include "support/troupe.h"

namespace quenzo {
namespace {

using Lines = std::vector<std::string>;

// SetTheStage defines a prefab under this name in each game's process, so a spawn sent by one
// player can be built by the others.
constexpr char kPrefab[] = "test/puppet";
// The puppet with this view is made by each process for itself, not spawned over the network. It
// therefore gives every game a common target for calls from the moment it enters.
constexpr int kPlacedViewId = 7;
// The host counts as one of these, so a fourth player is turned away.
constexpr int kPlaces = 3;

// What has happened in this process, in order.
Lines diary;

template <class... Args>
void Note(fmt::format_string<Args...> format, Args&&... arguments) {
  diary.push_back(fmt::format(format, std::forward<Args>(arguments)...));
}

// Steps until the line has been noted; answers and forgets everything up to and including it.
Lines Await(const std::string& line) {
  // A line noted before the call satisfies the wait too, so a script may do other work first
  // without missing an event. The match is on the whole line.
  Troupe::StepUntil(line, [&] { return std::ranges::count(diary, line) > 0; });
  // The cut falls after the first match. From {"3: all", "3: end", "3 went"}, awaiting "3: end"
  // answers the first two lines and leaves "3 went" for the next wait.
  const auto end = std::ranges::find(diary, line) + 1;
  Lines before(diary.begin(), end);
  diary.erase(diary.begin(), end);
  return before;
}

// Turns the callbacks of both kinds of network into diary lines. Matching events share one
// wording: entering a room, starting a local server and connecting to one all read "entered", so a
// script can wait for the same line over either network.
class Witness : public ScriptBehaviour, public RoomListener, public LanListener {
 private:
  void Awake() override { RoomNetwork::AddCallbackTarget(gameObject()); }

  void OnConnectedToMaster() override { Note("connected"); }
  void OnJoinedLobby() override { Note("lobby"); }
  void OnFailedToConnectToService(DisconnectCause) override { Note("unreachable"); }
  void OnConnectionFail(DisconnectCause cause) override { Note("lost {}", static_cast<int>(cause)); }
  void OnDisconnected() override { Note("disconnected"); }
  void OnJoinedRoom() override { Note("entered"); }
  void OnLeftRoom() override { Note("left"); }
  void OnJoinRoomFailed(Refusal) override { Note("refused"); }
  void OnRandomJoinFailed() override { Note("no match"); }
  void OnPlayerJoined(NetworkPlayer player) override { Note("{} came", player.ID); }
  void OnPlayerLeft(NetworkPlayer player) override { Note("{} went", player.ID); }
  // Notes the name where the joining and leaving lines note the id, so the hand-over test expects
  // "Bo is master" beside "1 went".
  void OnMasterClientSwitched(NetworkPlayer player) override { Note("{} is master", player.name()); }

  void OnServerInitialized() override { Note("entered"); }
  void OnConnectedToServer() override { Note("entered"); }
  void OnFailedToConnect(NetworkConnectionError error) override { Note("error {}", static_cast<int>(error)); }
  void OnPlayerConnected(NetworkPlayer player) override { Note("{} came", player.ID); }
  void OnPlayerDisconnected(NetworkPlayer player) override { Note("{} went", player.ID); }
  void OnDisconnectedFromServer(NetworkDisconnection cause) override { Note("lost {}", static_cast<int>(cause)); }
};

// The networked object that the scripts act upon. Its remote methods write what they received into
// the diary, and its stream carries a single number, so tests can check calls, spawns and states
// by comparing lines and counts.
class Puppet : public ScriptBehaviour, public StreamObserver {
 public:
  static void Describe(Schema<Puppet>& schema) {
    // Say and Mix are open to calls from the network, while Secret is registered as a plain
    // method. A remote call to Secret must leave no "secret" line on the receiver.
    schema.Remote("Say", &Puppet::Say).Remote("Mix", &Puppet::Mix).Method("Secret", &Puppet::Secret);
  }

  Ref<NetworkView> view() const { return GetComponent<NetworkView>(); }

  void Say(const std::string& text) { Note("{}: {}", Multiplayer::CurrentMessage().sender.ID, text); }
  // Takes one argument of each less simple kind: a vector, a player, an enum and a block of bytes.
  // Called with (0, 2.5, 0), player 1, Off and 20,000 bytes it notes "2.5 1 Off 20000".
  void Mix(Vector3 where, NetworkPlayer who, ViewSynchronization mode, Bytes bytes) {
    Note("{} {} {} {}", where.y, who.ID, EnumName(mode), bytes.size());
  }
  void Secret(const std::string&) { Note("secret"); }

  int pose = 0;
  // Counts states received, not those written, so on the sending side it stays at 0.
  int statesRead = 0;
  // The frames in which spawned puppets woke, and their views, in order.
  static inline std::vector<int> wokenInFrames;
  // Runs parallel to wokenInFrames: the same index in both lists speaks of the same puppet, so
  // Awake must add to both together.
  static inline std::vector<int> wokenViews;

 private:
  void Awake() override {
    // The placed puppet stays out of the diary and of the lists, or every game would begin with a
    // line and an entry that no spawn caused.
    if (view()->viewID() == kPlacedViewId) return;
    Note("woke {} at {}", view()->viewID(), transform()->position().x);
    wokenInFrames.push_back(Time::frameCount());
    wokenViews.push_back(view()->viewID());
  }
  void OnSerializeView(NetworkStream& stream, const MessageInfo&) override {
    // The same call writes the pose when the stream is sending and overwrites it when the stream
    // is reading.
    stream.Serialize(pose);
    if (stream.isReading()) ++statesRead;
  }
};
QUENZO_REGISTER(Puppet);

// Shares Puppet's names on the wire, as a modified game might.
class Impostor : public ScriptBehaviour {
 public:
  // Differs from Puppet in what lies behind the names: Say takes an int instead of text, Mix takes
  // an int for the enum, and Secret is declared remote, which lets the sender address it. The
  // bodies stay empty because the class serves just to form calls.
  static void Describe(Schema<Impostor>& schema) {
    schema.Remote("Say", &Impostor::Say).Remote("Secret", &Impostor::Secret).Remote("Mix", &Impostor::Mix);
  }
  void Say(int) {}
  void Secret(const std::string&) {}
  void Mix(Vector3, NetworkPlayer, int, Bytes) {}
};

// Answers null when no such view exists, so tests also use it to check that an object has gone.
Ref<Puppet> PuppetOf(int viewId) {
  const Ref<NetworkView> view = NetworkView::Find(viewId);
  return view ? view->GetComponent<Puppet>() : nullptr;
}

Ref<NetworkView> Placed() {
  return NetworkView::Find(kPlacedViewId);
}

// Runs at the start of each game's script, before it connects, so that the listener, the prefab
// and the placed puppet are there when the first network event comes.
void SetTheStage() {
  Resources::Define(kPrefab, "prefab", [] { return ContentNode::Parse("components: {NetworkView: {}, Puppet: {}}"); });
  GameObject::Create("Witness")->AddComponent<Witness>();
  const Ref<GameObject> placed = GameObject::Create("Placed");
  // The id is set before Puppet is added, because Puppet's Awake reads it to tell the placed
  // puppet from a spawned one.
  placed->AddComponent<NetworkView>()->set_viewID(kPlacedViewId);
  placed->AddComponent<Puppet>();
}

// The x position marks the puppet in the diary. Ids follow the spawning player: player 1's first
// two spawns are views 1001 and 1002 and player 2's first is 2001, while scene objects count from
// 400. "woke 1001 at 1" is thus player 1's Spawn(1).
Ref<NetworkView> Spawn(float x) {
  return Multiplayer::Instantiate(kPrefab, Vector3(x, 0, 0), Quaternion::identity)->GetComponent<NetworkView>();
}

void ServeRooms() {
  // Port 0 lets the system choose a free port, so runs side by side do not collide. The chosen
  // number goes to the games through the "port" cue, which they wait for before connecting.
  server::RoomService service({.port = 0});
  Troupe::Cue("port", std::to_string(service.port()));
  // Serves until some script cues "crash", then disappears without a farewell, so that the games
  // have to find out for themselves.
  while (!Troupe::IsCued("crash")) {
    service.Pump();
    Troupe::Step();
  }
  Troupe::Vanish();
}

void ConnectToRooms(const std::string& name) {
  NetworkSettings::roomHost = "127.0.0.1";
  NetworkSettings::roomPort = std::stoi(Troupe::AwaitCue("port"));
  // Without the automatic lobby the connection comes to rest at "connected", the line awaited
  // below. A script that wants the lobby turns this on after connecting, and the next call here
  // turns it off again.
  RoomNetwork::autoJoinLobby = false;
  RoomNetwork::set_playerName(name);
  RoomNetwork::ConnectUsingSettings("1.0");
  Await("connected");
}

// Gives each test a room service in a process of its own and one further process for each AddGame.
// Scripts share no memory, so they exchange order and values through cues alone.
class RoomJourney : public testing::Test {
 protected:
  void SetUp() override { troupe.AddBackground(ServeRooms); }

  void AddGame(std::function<void()> script) {
    // The script is copied into the closure, since it runs later, when the test calls Run.
    troupe.Add([script] {
      SetTheStage();
      script();
    });
  }

  Troupe troupe;
};

enum class Over { Rooms, Lan };

// Runs each test twice, over the room service and over the local network, with the differences
// kept in the helpers below. The room service is started for the local runs too, which make no use
// of it.
class RoomJourneyOver : public RoomJourney, public testing::WithParamInterface<Over> {
 protected:
  static bool IsLan() { return GetParam() == Over::Lan; }

  // The players enter in the order of their numbers, which become their ids.
  static void Enter(int number) {
    // Player n waits for "in" followed by n - 1, which that player cues once he has entered.
    // Without the chain the processes would race, and expectations such as "3: all" or view 2001
    // would not hold.
    if (number > 1) Troupe::AwaitCue(fmt::format("in{}", number - 1));
    if (!IsLan()) ConnectToRooms(fmt::format("P{}", number));
    if (number == 1) {
      Host();
    } else {
      Join();
    }
    Await("entered");
    Troupe::Cue(fmt::format("in{}", number));
  }

  static void Host() {
    if (!IsLan()) return void(RoomNetwork::CreateRoom("Yard", {.maxPlayers = kPlaces}));
    // The server's limit counts the others alone: with 3 places it takes 2 connections, and the
    // host himself fills the third.
    Network::InitializeServer(kPlaces - 1, NetworkSettings::lanPort);
    // Cued after the server has been started, so a player who has the address also has something
    // to connect to.
    Troupe::Cue("address", Network::ipAddress());
  }

  // Asks to enter but does not wait for the outcome, so a test can also use it where a refusal or
  // an error is expected.
  static void Join() {
    if (!IsLan()) return void(RoomNetwork::JoinRoom("Yard"));
    Network::Connect(Troupe::AwaitCue("address"), NetworkSettings::lanPort);
  }

  static void RunQueue(bool running) {
    IsLan() ? Network::set_isMessageQueueRunning(running) : RoomNetwork::set_isMessageQueueRunning(running);
  }

  // Player 1 stays until the others have finished: on the local network the game ends with its host.
  static void StayUntilAlone() {
    Troupe::StepUntil("solitude", [] { return Multiplayer::players().size() == 1; });
  }

  // Drops arrivals and departures, whose place among the other lines is not what these tests
  // compare. {"3 came", "3: all"} becomes {"3: all"}.
  static Lines Said(Lines lines) {
    std::erase_if(lines, [](const std::string& line) { return line.ends_with("came") || line.ends_with("went"); });
    return lines;
  }
};

INSTANTIATE_TEST_SUITE_P(Both, RoomJourneyOver, testing::Values(Over::Rooms, Over::Lan),
                         [](const auto& info) { return info.param == Over::Lan ? "Lan" : "Rooms"; });

TEST_P(RoomJourneyOver, CallsReachEachTargetInOrderWithTheirSender) {
  AddGame([] {
    Enter(1);
    // Player 1 is the master, so he hears the call to the master as well. The call to player 2 and
    // the sender's call to himself must not appear, nor any trace of the malformed ones.
    EXPECT_EQ(Said(Await("3: end")), (Lines{"3: all", "3: others", "3: master", "3: end"}));
    // Each game takes the shared time less its own clock. The two differences may lie at most 0.1
    // seconds apart, which shows that the players agree on the time.
    EXPECT_NEAR(Multiplayer::time() - Clock::Seconds(), std::stod(Troupe::AwaitCue("offset")), 0.1);
    StayUntilAlone();
  });
  AddGame([] {
    Enter(2);
    EXPECT_EQ(Said(Await("3: end")), (Lines{"3: all", "3: others", "2.5 1 Off 20000", "3: end"}));
  });
  AddGame([] {
    Enter(3);
    Troupe::Cue("offset", std::to_string(Multiplayer::time() - Clock::Seconds()));
    Placed()->RPC(&Puppet::Say, RpcTarget::All, "all");
    Placed()->RPC(&Puppet::Say, RpcTarget::Others, "others");
    Placed()->RPC(&Puppet::Say, RpcTarget::MasterClient, "master");
    Placed()->RPC(&Puppet::Mix, NetworkPlayer{2}, Vector3(0, 2.5f, 0), Multiplayer::master(), ViewSynchronization::Off,
                  Bytes(20'000));
    Placed()->RPC(&Puppet::Say, Multiplayer::localPlayer(), "self");
    // No step has run since the calls, so these two lines can come from direct local calls alone.
    // The calls to the others and to the master, who is player 1, leave nothing here.
    EXPECT_EQ(diary, (Lines{"3: all", "3: self"})) << "the sender's own copy runs at once";

    // Three calls that the receivers must drop: an int where Say expects text, a method not open
    // to the network, and a vector that is not a number with an int for the enum. The "end" that
    // follows must still arrive, so a bad call may not stop the ones after it.
    Placed()->RPC(&Impostor::Say, RpcTarget::Others, 5);
    Placed()->RPC(&Impostor::Secret, RpcTarget::Others, "");
    Placed()->RPC(&Impostor::Mix, RpcTarget::Others, Vector3(NAN, 0, 0), NetworkPlayer{}, 0, Bytes());
    Placed()->RPC(&Puppet::Say, RpcTarget::Others, "end");
    Troupe::StepFor(1);
    EXPECT_EQ(Said(diary).size(), 2u) << "and does not come back";
  });
  troupe.Run();
}

TEST_P(RoomJourneyOver, ALateJoinerGetsWhatIsLeftOfTheBufferInOrder) {
  AddGame([] {
    Enter(1);
    const Ref<NetworkView> kept = Spawn(1);
    kept->RPC(&Puppet::Say, RpcTarget::AllBuffered, "first");
    kept->RPC(&Puppet::Say, RpcTarget::All, "unbuffered");
    // View 1002 is destroyed before anyone joins late, and its spawn and its buffered call must
    // leave the buffer with it.
    const Ref<NetworkView> doomed = Spawn(2);
    doomed->RPC(&Puppet::Say, RpcTarget::AllBuffered, "doomed");
    Multiplayer::InstantiateSceneObject(kPrefab, Vector3(3, 0, 0), Quaternion::identity);
    kept->RPC(&Puppet::Say, RpcTarget::OthersBuffered, "second");
    Multiplayer::Destroy(doomed->gameObject());

    Await("2 went");
    // One more frame passes before the leaver's object is looked for.
    Troupe::Step();
    EXPECT_FALSE(PuppetOf(2001)) << "a leaver's objects go";
    Troupe::Cue("gone");
    Await("3 went");
  });
  AddGame([] {
    Enter(2);
    Await("1: second");
    // Player 2 does not own view 1001, so this must not reach the others: player 3 is still
    // expected to build it. The scene object asked for next is refused because he is not the
    // master.
    Multiplayer::Destroy(PuppetOf(1001)->gameObject());
    EXPECT_FALSE(Multiplayer::InstantiateSceneObject(kPrefab, Vector3::zero, Quaternion::identity));
    Spawn(4)->RPC(&Puppet::Say, RpcTarget::AllBuffered, "leaver's");
    // Buffered on the placed view, which is not his, so it outlasts his leaving, while his own
    // view 2001 and the call on it go.
    Placed()->RPC(&Puppet::Say, RpcTarget::AllBuffered, "last");
    Troupe::StepFor(1);
  });
  AddGame([] {
    Troupe::AwaitCue("gone");
    Enter(3);
    // What remains keeps the order in which it was sent, with calls between the spawns. The
    // unbuffered call, view 1002 and everything on view 2001 are missing.
    EXPECT_EQ(Await("2: last"), (Lines{"woke 1001 at 1", "1: first", "woke 400 at 3", "1: second", "2: last"}));
    EXPECT_FALSE(NetworkView::Find(1001)->isMine());
    EXPECT_TRUE(NetworkView::Find(400)->isSceneView());
  });
  troupe.Run();
}

constexpr int kWaiting = 4;

TEST_P(RoomJourneyOver, ALateJoinerBuildsTheObjectsWaitingForHimOverSeveralFramesInOrder) {
  AddGame([] {
    Enter(1);
    for (int puppet = 1; puppet <= kWaiting; ++puppet) {
      Spawn(static_cast<float>(puppet))->RPC(&Puppet::Say, RpcTarget::AllBuffered, fmt::format("hi {}", puppet));
    }
    Troupe::Cue("waiting");
    Await("2 came");
    Await("2 went");
  });
  AddGame([] {
    Troupe::AwaitCue("waiting");
    // Every frame builds the one object that it must and no more.
    Session::spawnBudgetMilliseconds = 0;
    Enter(2);
    const Lines seen = Await(fmt::format("1: hi {}", kWaiting));
    // A call waits for the object it is addressed to and is not overtaken by later spawns: "1: hi
    // 1" comes before view 1002 wakes, although the whole buffer was waiting when he entered.
    EXPECT_EQ(Said(seen), (Lines{"woke 1001 at 1", "1: hi 1", "woke 1002 at 2", "1: hi 2", "woke 1003 at 3", "1: hi 3",
                                 "woke 1004 at 4", "1: hi 4"}));
    ASSERT_EQ(Puppet::wokenInFrames.size(), size_t{kWaiting});
    for (size_t i = 1; i < Puppet::wokenInFrames.size(); ++i) {
      EXPECT_EQ(Puppet::wokenInFrames[i], Puppet::wokenInFrames[i - 1] + 1) << "one object a frame, with no frame lost";
    }
  });
  troupe.Run();
}

// Builds a puppet of this player's own before the frame's messages, as the tap that brings his body into the match
// does, once asked.
bool buildOwnPuppet = false;

void BuildOwnPuppetWhenAsked() {
  // The exchange clears the request as it reads it, so one request builds one puppet however many
  // frames follow.
  if (!std::exchange(buildOwnPuppet, false)) return;
  Spawn(9);
  Multiplayer::LeaveOthersSpawnsForNextFrame();
}

// Runs in the input phase, ahead of the frame's messages. The hook stands for every test in this
// program and does nothing until the flag is set.
const FrameHook kOwnPuppet(FramePhase::Input, &BuildOwnPuppetWhenAsked, 1);

TEST_P(RoomJourneyOver, AFrameThatBuildsHisOwnBodyLeavesTheOthersWaitingForTheFramesAfterIt) {
  AddGame([] {
    Enter(1);
    for (int puppet = 1; puppet <= kWaiting; ++puppet)
      Spawn(static_cast<float>(puppet));
    Troupe::Cue("waiting");
    Await("2 came");
    Await("2 went");
  });
  AddGame([] {
    Troupe::AwaitCue("waiting");
    // One a frame while he enters, so that the others still wait as his own is built; then as many as wait, unless
    // his own was built in the frame.
    Session::spawnBudgetMilliseconds = 0;
    Enter(2);
    const size_t builtBefore = Puppet::wokenViews.size();
    // If all four had been built on entering, none would be left to show the delay.
    ASSERT_LT(builtBefore, size_t{kWaiting});
    // A budget this large would let all the waiting puppets be built in one frame, so what holds
    // them back in the frame of his own is the request to leave them and not the time limit.
    Session::spawnBudgetMilliseconds = 1e9;
    buildOwnPuppet = true;
    Troupe::StepUntil("every puppet", [] { return Puppet::wokenViews.size() == size_t{kWaiting} + 1; });
    const auto own = std::ranges::find(Puppet::wokenViews, 2001);
    ASSERT_NE(own, Puppet::wokenViews.end());
    // The position in wokenViews is used as the index into wokenInFrames. If his own woke in frame
    // 80, each puppet that was still waiting must have woken in frame 81.
    const int ownFrame = Puppet::wokenInFrames[own - Puppet::wokenViews.begin()];
    for (size_t i = builtBefore; i < Puppet::wokenViews.size(); ++i) {
      if (Puppet::wokenViews[i] == 2001) continue;
      EXPECT_EQ(Puppet::wokenInFrames[i], ownFrame + 1) << "view " << Puppet::wokenViews[i];
    }
  });
  troupe.Run();
}

TEST_P(RoomJourneyOver, StatesFlowTenTimesASecondOrOnChange) {
  AddGame([] {
    Enter(1);
    Spawn(1);
    Placed()->synchronization = ViewSynchronization::UnreliableOnChange;
    PuppetOf(kPlacedViewId)->pose = 5;
    Troupe::AwaitCue("counted");
    PuppetOf(kPlacedViewId)->pose = 6;
    Await("3 went");
  });
  AddGame([] {
    Enter(2);
    Troupe::StepFor(5);
    // Five seconds at ten states a second make 50, with two either way for where the interval
    // begins and ends.
    EXPECT_NEAR(PuppetOf(1001)->statesRead, 50, 2);
    EXPECT_EQ(PuppetOf(kPlacedViewId)->statesRead, 2) << "the change, and its reliable repeat";
    Troupe::Cue("counted");
    Troupe::StepUntil("the new pose", [] { return PuppetOf(kPlacedViewId)->pose == 6; });
    Troupe::StepFor(1);
    // Cued after a quiet second, so player 3 enters when the pose no longer changes. He must be
    // given the present state, as no further change will bring it to him.
    Troupe::Cue("settled");
    Troupe::StepFor(2);
  });
  AddGame([] {
    Troupe::AwaitCue("settled");
    Enter(3);
    Troupe::StepUntil("the settled pose", [] { return PuppetOf(kPlacedViewId)->pose == 6; });
  });
  troupe.Run();
}

TEST_P(RoomJourneyOver, APausedQueueOnABadLineLosesNothing) {
  static constexpr size_t kCalls = 600;
  AddGame([] {
    Enter(1);
    Troupe::AwaitCue("paused");
    for (size_t i = 0; i < kCalls; ++i) {
      Placed()->RPC(&Puppet::Say, RpcTarget::Others, std::to_string(i));
      Troupe::Step();
    }
    StayUntilAlone();
  });
  AddGame([] {
    // Set before entering, so joining goes over the slow and lossy line as well.
    NetworkSettings::conditions = {.delaySeconds = 0.1, .lossRate = 0.05};
    Enter(2);
    // The sender waits for the "paused" cue, so no call can slip through before the queue stands
    // still.
    RunQueue(false);
    Troupe::Cue("paused");
    Troupe::StepFor(60);
    EXPECT_TRUE(diary.empty());

    RunQueue(true);
    // A single step has to deliver all the calls held back, in order and without gaps or repeats,
    // which the loop below checks by number.
    Troupe::Step();
    ASSERT_EQ(diary.size(), kCalls);
    for (size_t i = 0; i < kCalls; ++i) {
      ASSERT_EQ(diary[i], fmt::format("1: {}", i));
    }
  });
  troupe.Run();
}

TEST_P(RoomJourneyOver, AFullGameRefusesAndACrashedPlayerIsNoticed) {
  AddGame([] {
    Enter(1);
    Await("2 went");
    EXPECT_EQ(Multiplayer::otherPlayers(), std::vector{NetworkPlayer{3}});
    Troupe::Cue("noticed");
  });
  AddGame([] {
    Enter(2);
    // Keeps his place until the fourth player has been turned away. Vanishing earlier would free
    // it, and the game would no longer be full.
    Troupe::AwaitCue("refused");
    Troupe::Vanish();
  });
  AddGame([] {
    Enter(3);
    Troupe::AwaitCue("noticed");
  });
  AddGame([] {
    Troupe::AwaitCue("in3");
    // Does not use Enter, which would wait for an "entered" that must not come.
    if (!IsLan()) ConnectToRooms("P4");
    Join();
    Await(IsLan() ? "error 18" : "refused");
    Troupe::Cue("refused");
  });
  troupe.Run();
}

TEST_P(RoomJourneyOver, AKilledServerIsReportedAndCannotBeReachedAgain) {
  AddGame([] {
    Enter(1);
    // Over the room service the same cue also ends the service's process, so in both runs the side
    // that holds the game disappears.
    Troupe::AwaitCue("crash");
    Troupe::Vanish();
  });
  AddGame([] {
    Enter(2);
    Troupe::Cue("crash");
    const double start = Clock::Seconds();
    if (IsLan()) {
      Await("lost 20");
      Join();
      Await("error 15");
    } else {
      EXPECT_EQ(Await("disconnected"), (Lines{"lost 1040", "left", "disconnected"}));
      EXPECT_FALSE(RoomNetwork::Instantiate(kPrefab, Vector3::zero, Quaternion::identity));
      RoomNetwork::ConnectUsingSettings("1.0");
      Await("unreachable");
    }
    EXPECT_FALSE(Multiplayer::isActive());
    // Covers both waits together: noticing that the other side is silent, and giving up on the new
    // attempt to connect.
    EXPECT_NEAR(Clock::Seconds() - start, 15, 1.5);
  });
  troupe.Run();
}

TEST_F(RoomJourney, PlayersMeetByFilterAndByNameWithAPassword) {
  const TypedLobby lobby = {"filtered", LobbyType::SqlLobby};
  // Builds the script of one host. The room's name doubles as the cue that it is open, and the
  // host stays until "done" so that his room remains to be found.
  const auto host = [=](std::string name, int map, std::string password) {
    return [=] {
      ConnectToRooms("Host");
      RoomNetwork::CreateRoom(
          name, {.customRoomProperties = {{"map", map}}, .customRoomPropertiesForLobby = {"map"}, .password = password},
          lobby);
      Await("entered");
      Troupe::Cue(name);
      Troupe::AwaitCue("done");
    };
  };
  AddGame(host("Locked", 3, "sesame"));
  AddGame(host("Other", 4, ""));
  AddGame(host("Wanted", 3, ""));
  AddGame([=] {
    Troupe::AwaitCue("Wanted");
    RoomNetwork::lobby = lobby;
    ConnectToRooms("Guest");
    RoomNetwork::JoinRandomRoom({}, 0, lobby, "map = 9");
    Await("no match");
    // In this lobby the filter decides and not the properties passed beside it: map 4 would mean
    // "Other", yet the filter admits map 3. Of the two rooms with map 3, "Locked" has a password
    // and is passed over, which leaves "Wanted".
    RoomNetwork::JoinRandomRoom({{"map", 4}}, 0, lobby, "(map = 9 OR map = 3)");
    Await("entered");
    EXPECT_EQ(RoomNetwork::room()->name(), "Wanted");
    EXPECT_EQ(RoomNetwork::masterClient().name(), "Host");

    RoomNetwork::autoJoinLobby = true;
    RoomNetwork::LeaveRoom();
    EXPECT_EQ(Await("lobby"), (Lines{"left", "lobby"}));
    // The room with a password is listed like the others, though a random join does not lead
    // there.
    EXPECT_EQ(RoomNetwork::GetRoomList().size(), 3u);
    RoomNetwork::JoinRoom("Locked", "guess");
    Await("refused");
    RoomNetwork::JoinRoom("Locked", "sesame");
    Await("entered");

    RoomNetwork::Disconnect();
    EXPECT_EQ(Await("disconnected"), (Lines{"left", "disconnected"}));
    ConnectToRooms("Guest");
    RoomNetwork::JoinRoom("Locked");
    Await("entered");
    Troupe::Cue("done");
  });
  troupe.Run();
}

// Two room services that share their rooms, and a third that is named among them but does not answer.
void ServeRoomsTogether() {
  server::RoomDirectory directory;
  server::RoomService near({.port = 0, .directory = &directory});
  server::RoomService far({.port = 0, .directory = &directory});
  // The temporary service obtains a free port and is destroyed at the end of this statement, which
  // leaves a port number where nothing answers.
  const int gone = server::RoomService({.port = 0}).port();
  Troupe::Cue("ports", fmt::format("{} {}", near.port(), far.port()));
  while (true) {
    // Entered anew in each round with the current time, so the directory goes on naming the silent
    // service and its room "Ghost".
    directory.PutOthers("gone",
                        {{.port = static_cast<uint16_t>(gone),
                          .rooms = {{.gameVersion = "1.0", .room = {.name = "Ghost", .maxPlayers = 10}}}}},
                        server::SteadySeconds());
    near.Pump();
    far.Pump();
    Troupe::Step();
  }
}

// A request for a room that another service holds takes the game there, with the events of that request alone: the
// random join and the join by name each end in the room on the other service, which the game is then connected to.
// A service that cannot be reached sends the request back, to be answered where it began.
TEST(RoomJourneyOverTwoServices, ARequestIsSentOnToTheServiceThatHoldsItsRoom) {
  // Brings its own troupe instead of the fixture, whose single service does not share its rooms.
  // Each script therefore has to set the stage itself.
  Troupe troupe;
  troupe.AddBackground(ServeRoomsTogether);
  const TypedLobby lobby = {"filtered", LobbyType::SqlLobby};
  const auto ports = [] {
    const std::vector<std::string> both = Text::Split(Troupe::AwaitCue("ports"), ' ');
    return std::pair(std::stoi(both.at(0)), std::stoi(both.at(1)));
  };
  const auto connect = [](const std::string& name, int port) {
    NetworkSettings::roomHost = "127.0.0.1";
    NetworkSettings::roomPort = port;
    RoomNetwork::autoJoinLobby = false;
    RoomNetwork::set_playerName(name);
    RoomNetwork::ConnectUsingSettings("1.0");
    Await("connected");
  };
  troupe.Add([=] {
    SetTheStage();
    // The host goes to the second port, the far service, while the guest starts at the near one,
    // so each join has to cross over.
    connect("Host", ports().second);
    RoomNetwork::CreateRoom("Yard", {.customRoomProperties = {{"map", 3}}, .customRoomPropertiesForLobby = {"map"}},
                            lobby);
    Await("entered");
    Troupe::Cue("hosting");
    Troupe::AwaitCue("done");
  });
  troupe.Add([=] {
    SetTheStage();
    Troupe::AwaitCue("hosting");
    const auto [near, far] = ports();
    RoomNetwork::lobby = lobby;
    connect("Guest", near);
    // The lobby lists the other service's room.
    RoomNetwork::JoinLobby();
    Await("lobby");
    Troupe::StepUntil("the far room listed", [] {
      return std::ranges::count_if(RoomNetwork::GetRoomList(),
                                   [](const RoomInfo& room) { return room.name == "Yard"; }) == 1;
    });
    RoomNetwork::JoinRandomRoom({}, 0, lobby, "map = 3");
    // The change of service must stay silent: a "disconnected", "left" or second "connected" on
    // the way would show up in this list.
    EXPECT_EQ(Await("entered"), (Lines{"entered"}));
    EXPECT_EQ(RoomNetwork::room()->name(), "Yard");
    EXPECT_EQ(RoomNetwork::masterClient().name(), "Host");
    EXPECT_EQ(RoomNetwork::connectedRoomPort(), far);
    EXPECT_EQ(RoomNetwork::givenRoomPort, far);

    RoomNetwork::Disconnect();
    Await("disconnected");
    // Cleared before connecting again, so that the port given during the last join plays no part
    // in the next attempt, which must begin at the near service.
    RoomNetwork::givenRoomPort = 0;
    connect("Guest", near);
    RoomNetwork::JoinRoom("Yard");
    EXPECT_EQ(Await("entered"), (Lines{"entered"}));
    EXPECT_EQ(RoomNetwork::connectedRoomPort(), far);

    RoomNetwork::Disconnect();
    Await("disconnected");
    RoomNetwork::givenRoomPort = 0;
    connect("Guest", near);
    RoomNetwork::JoinRoom("Ghost");
    EXPECT_EQ(Await("refused"), (Lines{"refused"}));
    EXPECT_EQ(RoomNetwork::connectedRoomPort(), near);
    EXPECT_EQ(RoomNetwork::connectionStateDetailed(), ClientState::ConnectedToMaster);
    Troupe::Cue("done");
  });
  troupe.Run();
}

TEST_F(RoomJourney, TheMasterHandsOverAndPropertiesConverge) {
  // Both write in the same frame; each must see its own value at once, and both the same one in the end.
  const auto contend = [](int value) {
    // Both games wait for the same moment on the clock, so that neither write has arrived at the
    // other player when he makes his own.
    Troupe::StepUntil("the starting gun", [] { return Clock::Seconds() > 5; });
    RoomNetwork::room()->SetCustomProperties({{"phase", value}});
    EXPECT_EQ(RoomNetwork::room()->customProperties().Get<double>("phase"), value);
    Troupe::StepFor(1);
    return std::to_string(RoomNetwork::room()->customProperties().Get<int>("phase"));
  };
  AddGame([=] {
    ConnectToRooms("Ada");
    RoomNetwork::CreateRoom("Yard", {});
    Await("entered");
    Troupe::Cue("open");
    Spawn(1);
    RoomNetwork::InstantiateSceneObject(kPrefab, Vector3::zero, Quaternion::identity);
    // Passes on the value that Ada ended with. Which of 1 and 2 wins is left open; Bo's game
    // checks that he ended with the same one.
    Troupe::Cue("phase", contend(1));
    RoomNetwork::LeaveRoom();
    Await("connected");
    Troupe::Step();
    // Leaving takes away her own puppet and the scene object alike, as both belonged to the room.
    EXPECT_EQ(FindObjectsOfType<Puppet>().size(), 1u) << "only the placed one is left";
  });
  AddGame([=] {
    Troupe::AwaitCue("open");
    ConnectToRooms("Bo");
    RoomNetwork::JoinRoom("Yard");
    Await("woke 400 at 0");
    EXPECT_FALSE(Placed()->isMine());
    const std::string phase = contend(2);
    EXPECT_EQ(phase, Troupe::AwaitCue("phase"));

    // The new master is announced before the old one's departure, so a listener told that a player
    // went already has a master to turn to.
    EXPECT_EQ(Await("1 went"), (Lines{"Bo is master", "1 went"}));
    EXPECT_TRUE(Placed()->isMine());
    EXPECT_TRUE(NetworkView::Find(400)->isMine());
    EXPECT_FALSE(PuppetOf(1001));
    // The new master goes on counting scene views where the old one stopped, so his first is 401
    // and does not clash with the 400 that remains.
    RoomNetwork::InstantiateSceneObject(kPrefab, Vector3::zero, Quaternion::identity);
    Await("woke 401 at 0");
  });
  troupe.Run();
}

TEST_F(RoomJourney, OfflineModeHasARoomOfOne) {
  AddGame([] {
    RoomNetwork::autoJoinLobby = false;
    RoomNetwork::set_offlineMode(true);
    Await("connected");
    RoomNetwork::JoinRandomRoom();
    Await("entered");
    const Ref<NetworkView> view = Spawn(1);
    view->RPC(&Puppet::Say, RpcTarget::MasterClient, "alone");
    // Alone in the room the player is also its master, so the call runs in his own process at
    // once, without a step in between.
    EXPECT_EQ(diary, (Lines{"woke 1001 at 1", "1: alone"}));
    EXPECT_TRUE(view->isMine());

    RoomNetwork::set_offlineMode(false);
    Await("disconnected");
    EXPECT_FALSE(view);
  });
  troupe.Run();
}

TEST_F(RoomJourney, TwoGamesOnOneMachineHearEachOtherButNotThemselves) {
  // Worked out before the games start, so both use the same port. It lies between 10,000 and
  // 19,999 and depends on the process: 23456 gives 13456, which keeps separate runs apart.
  const uint16_t port = 10'000 + getpid() % 10'000;
  for (const auto& [me, other] : {std::pair{"a", "b"}, std::pair{"b", "a"}}) {
    AddGame([=] {
      // Opened before the cue, so a game that has received the other's address can broadcast
      // knowing that the other's socket is open.
      DatagramSocket socket(port);
      Troupe::Cue(me, Network::ipAddress());
      const std::string address = Troupe::AwaitCue(other);
      socket.Broadcast(ByteView(me));
      Troupe::StepFor(0.2f);

      const Datagram heard = socket.Receive().value();
      EXPECT_EQ(heard.senderAddress, address);
      EXPECT_NE(heard.senderAddress, Network::ipAddress());
      EXPECT_EQ(BytesToText(heard.bytes), other);
      // One datagram was waiting, the other game's. A second would be this game's own broadcast
      // coming back.
      EXPECT_FALSE(socket.Receive());
    });
  }
  troupe.Run();
}

}  // namespace
}  // namespace quenzo
