#include "engine/net/network_view.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/net/session/replicator.h"
#include "engine/net/session/session.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/scene.h"
#include "support/test_world.h"

namespace quenzo {
namespace {

// What the calls and states reached, in the order they came; while counting, only how many.
std::vector<std::string>& Heard() {
  static std::vector<std::string> heard;
  return heard;
}
bool counting = false;
size_t heardCount = 0;

template <class... Parts>
void Hear(fmt::format_string<Parts...> format, Parts&&... parts) {
  if (counting) {
    ++heardCount;
  } else {
    Heard().push_back(fmt::format(format, std::forward<Parts>(parts)...));
  }
}

class Gunner : public ScriptBehaviour, public StreamObserver {
 public:
  static void Describe(Schema<Gunner>& schema) {
    schema.Remote("Shot", &Gunner::Shot)
        .Remote("Hits", &Gunner::Hits)
        .Remote("Named", &Gunner::Named)
        .Remote("Named", &Gunner::NamedTwice)
        .Method("Local", &Gunner::Local);
  }

  void Shot(bool withFlash, int barrel) { Hear("shot {} {}", withFlash, barrel); }
  void Hits(std::vector<float> packed, int barrel) {
    Hear("hits {} {} {}", packed.size(), packed.empty() ? 0.f : packed.back(), barrel);
    // A call may add a component on its way; the one added does not hear this call.
    if (barrel == 9) gameObject()->AddComponent<Gunner>();
  }
  void Named(std::string name) { Hear("named {}", name); }
  void NamedTwice(std::string name, int times) { Hear("named {} {}", name, times); }
  void Local() { Hear("local"); }

  void OnSerializeView(NetworkStream& stream, const MessageInfo&) override {
    stream.Serialize(aim);
    stream.Serialize(health);
    Hear("state {} {}", aim, health);
  }

  float aim = 0;
  int health = 0;
};

QUENZO_REGISTER(Gunner);

// Takes the shot too, as a second component of one object does.
class Echo : public ScriptBehaviour {
 public:
  static void Describe(Schema<Echo>& schema) { schema.Remote("Shot", &Echo::Shot); }
  void Shot(bool, int barrel) { Hear("echo {}", barrel); }
};

QUENZO_REGISTER(Echo);

// Another player's networked object: a view, the parts that hear nothing and two that hear calls.
constexpr int kView = 7001;

Ref<GameObject> Copy() {
  const Ref<GameObject> object = SpawnObject(
      "NetworkView: {synchronization: \"Unreliable\"}\n"
      "BoxCollider: {}\n"
      "AudioSource: {}\n"
      "Gunner: {}\n"
      "Echo: {}\n");
  object->GetComponent<NetworkView>()->set_viewID(kView);
  Heard().clear();
  return object;
}

void Deliver(protocol::Message message) {
  Session::Get().replicator().Handle(message);
}

protocol::Call Call(std::string method, protocol::Values arguments) {
  return {.sender = 7, .time = 1, .view = kView, .method = std::move(method), .arguments = std::move(arguments)};
}

protocol::States State(float aim, int health) {
  return {.sender = 7, .time = 1, .states = {{kView, {aim, health}}}};
}

TEST(NetworkView, ACallReachesEachComponentWhoseMethodTakesItsArguments) {
  const Ref<GameObject> object = Copy();
  const std::vector<float> packed{1, 2, 3, 4, 5, 6, 7};
  Deliver(Call("Shot", {true, 2}));
  Deliver(Call("Hits", {packed, 3}));
  Deliver(Call("Named", {std::string("one")}));
  Deliver(Call("Named", {std::string("two"), 2}));
  // Not remote, wrong arguments, no such method, no such view: nothing runs.
  Deliver(Call("Local", {}));
  Deliver(Call("Shot", {std::string("x"), 2}));
  Deliver(Call("Missing", {1}));
  Deliver(protocol::Call{.view = kView + 1, .method = "Shot", .arguments = {true, 1}});
  Deliver(Call("Hits", {packed, 9}));
  Deliver(Call("Hits", {packed, 4}));
  EXPECT_EQ(Heard(), (std::vector<std::string>{"shot true 2", "echo 2", "hits 7 7 3", "named one", "named two 2",
                                               "hits 7 7 9", "hits 7 7 4", "hits 7 7 4"}));
  Destroy(object);
}

TEST(NetworkView, AStateReachesTheObserversAndAShortOneIsDropped) {
  const Ref<GameObject> object = Copy();
  Deliver(State(0.5f, 80));
  Deliver(protocol::States{.sender = 7, .time = 1, .states = {{kView, {0.25f}}}});
  Deliver(State(1.5f, 60));
  EXPECT_EQ(Heard(), (std::vector<std::string>{"state 0.5 80", "state 1.5 60"}));
  EXPECT_EQ(object->GetComponent<Gunner>()->health, 60);
  Destroy(object);
}

// The work of a match's messages on their way to their methods, for counting with an instruction counter:
// QUENZO_MESSAGE_ROUNDS sets how many rounds of a shot, a shot's pellets and a state are delivered.
TEST(NetworkView, RoundsOfCallsAndStatesEachRunTheirMethodsOnce) {
  const Ref<GameObject> object = Copy();
  const char* set = std::getenv("QUENZO_MESSAGE_ROUNDS");
  const int rounds = set ? std::atoi(set) : 50;
  const std::vector<float> packed(49, 0.5f);
  counting = true;
  heardCount = 0;
  for (int round = 0; round < rounds; ++round) {
    Deliver(Call("Shot", {true, 1}));
    Deliver(Call("Hits", {packed, 1}));
    Deliver(State(0.5f, round));
  }
  counting = false;
  EXPECT_EQ(heardCount, 4u * rounds);
  EXPECT_EQ(object->GetComponent<Gunner>()->health, rounds - 1);
  Destroy(object);
}

}  // namespace
}  // namespace quenzo
