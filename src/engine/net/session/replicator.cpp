#include "engine/net/session/replicator.h"

#include "engine/base/clock.h"
#include "engine/base/guard.h"
#include "engine/net/multiplayer.h"
#include "engine/net/session/session.h"
#include "engine/scene/class_answers.h"
#include "engine/scene/clones_ahead.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

using protocol::IsFinite;

constexpr double kStateIntervalSeconds = 0.1;
constexpr size_t kLoggedNameBytes = 64;

// Makes a message the current one while it is being handled. Handling may nest, when a call sends another.
class MessageScope {
 public:
  MessageScope(std::optional<MessageInfo>& current, const MessageInfo& info)
      : slot(current), outer(std::exchange(current, info)) {}
  ~MessageScope() { slot = outer; }

 private:
  std::optional<MessageInfo>& slot;
  std::optional<MessageInfo> outer;
};

void CollectViews(const GameObject& object, std::vector<Ref<NetworkView>>& views) {
  for (const Ref<Component>& component : object.components()) {
    if (component && IsOfClass<NetworkView>(*component)) views.emplace_back(static_cast<NetworkView*>(component.Get()));
  }
  for (const Ref<Transform>& child : object.transform()->liveChildren()) {
    CollectViews(*child->gameObject(), views);
  }
}

// The views of the object and of all below it, switched off or not, depth first.
std::vector<Ref<NetworkView>> ViewsOf(const Ref<GameObject>& object) {
  std::vector<Ref<NetworkView>> views;
  CollectViews(*object, views);
  return views;
}

}  // namespace

void Replicator::Begin() {
  // Whatever an earlier game left in the scene has ids that mean something else now.
  DestroyAllObjects();
  std::erase_if(views, [](const auto& entry) { return !protocol::IsPlacedView(entry.first); });
  allocationsByOwner.clear();
  nextStateTime = Clock::Seconds();
}

void Replicator::Handle(protocol::Message& message) {
  Guard(nullptr, "network message", [&] { std::visit([&](auto& held) { On(held); }, message); });
}

Ref<NetworkView> Replicator::Find(int id) const {
  const auto found = views.find(id);
  return found != views.end() && found->second ? found->second : nullptr;
}

void Replicator::Register(const Ref<NetworkView>& view, int id) {
  if (Find(view->id) == view) views.erase(view->id);
  if (id != 0) views[id] = view;
}

// Goes round the owner's ids, so that one is used again as late as can be.
int Replicator::AllocateViewID(int owner) {
  const int firstNumber = owner == protocol::kSceneOwner ? protocol::kFirstSpawnedSceneView : 1;
  const int count = protocol::kViewsPerOwner - firstNumber;
  for (int attempt = 0; attempt < count; ++attempt) {
    const int id = owner * protocol::kViewsPerOwner + firstNumber + allocationsByOwner[owner]++ % count;
    if (!Find(id)) return id;
  }
  throw InvalidOperation("there is no free view id");
}

Ref<GameObject> Replicator::Spawn(int owner, const Ref<GameObject>& prefab, protocol::Spawn spawn) {
  spawn.views.resize(ViewsOf(prefab).size());
  if (spawn.views.empty()) throw ArgumentError(fmt::format("the prefab '{}' has no NetworkView", spawn.prefab));
  for (int& id : spawn.views) {
    id = AllocateViewID(owner);
  }
  spawn.time = session.time();
  // Sent first, because the object may make calls as it wakes.
  session.Send(spawn);
  return Build(prefab, spawn, OwnMessage());
}

void Replicator::On(const protocol::Spawn& spawn) {
  const Ref<GameObject> prefab = Resources::Load<GameObject>(spawn.prefab);
  const bool fits = prefab && !spawn.views.empty() && ViewsOf(prefab).size() == spawn.views.size();
  if (!fits || !IsFinite({spawn.position, spawn.rotation, spawn.time})) {
    Log::Warning("Ignored player {}'s instantiation of {:?}", spawn.sender, spawn.prefab.substr(0, kLoggedNameBytes));
    return;
  }
  // The sender's copy of an earlier object with one of these ids is gone, or it would not have used them.
  for (const int id : spawn.views) {
    DestroyObject(id);
  }
  Build(prefab, spawn, MessageFrom(spawn.sender, spawn.time));
}

Ref<GameObject> Replicator::Build(const Ref<GameObject>& prefab, const protocol::Spawn& spawn,
                                  const MessageInfo& info) {
  // A clone made ahead (behind a loading screen) spares the frame that builds the object its copying.
  const Ref<GameObject> object = ClonesAhead::Take(prefab);
  object->transform()->set_position(spawn.position);
  object->transform()->set_rotation(spawn.rotation);
  auto id = spawn.views.begin();
  for (const Ref<NetworkView>& view : ViewsOf(object)) {
    view->set_viewID(*id++);
  }
  spawned[spawn.views.front()] = object;

  const MessageScope scope(current, info);
  object->EnterScene();
  if (!object) return object;
  for (const auto& listener : object->GetComponents<InstantiationListener>()) {
    Guard(object.Get(), "OnNetworkInstantiate", [&] { listener->OnNetworkInstantiate(info); });
  }
  return object;
}

// Other networked objects that have been attached below this one go with it.
void Replicator::Despawn(const Ref<GameObject>& object) {
  std::vector<int> ids;
  for (const Ref<NetworkView>& view : ViewsOf(object)) {
    if (Find(view->id) == view && (ids.empty() || spawned.contains(view->id))) ids.push_back(view->id);
  }
  for (const int id : ids) {
    session.Send(protocol::Despawn{id});
    DestroyObject(id);
  }
  Destroy(object);
}

// The object lasts until the end of the frame, but messages no longer find it.
void Replicator::DestroyObject(int view) {
  Ref<GameObject> object = Find(view) ? Find(view)->gameObject() : nullptr;
  if (const auto entry = spawned.extract(view); entry && entry.mapped()) object = entry.mapped();
  if (!object) return;
  for (const Ref<NetworkView>& part : ViewsOf(object)) {
    Register(part, 0);
  }
  Destroy(object);
}

void Replicator::DestroyObjectsOf(int player) {
  for (const Ref<NetworkView>& view : LiveViews()) {
    if (view->ownerId() == player) DestroyObject(view->id);
  }
}

void Replicator::DestroyAllObjects() {
  while (!spawned.empty()) {
    DestroyObject(spawned.begin()->first);
  }
}

void Replicator::SendCall(const NetworkView& view, protocol::Call call) {
  if (Find(view.id) != &view) return;
  call.view = view.id;
  call.time = session.time();
  session.Send(call);
}

void Replicator::RunOwnCall(NetworkView& view, const protocol::Call& call) {
  const MessageScope scope(current, OwnMessage());
  view.Execute(call.method, protocol::Values(call.arguments));
}

// A call often crosses the destruction of its view, so a missing view is no fault.
void Replicator::On(protocol::Call& call) {
  const Ref<NetworkView> view = Find(call.view);
  if (!view || !IsFinite(call.arguments) || !IsFinite(call.time)) return;
  const MessageScope scope(current, {{call.sender}, call.senderWasMaster, call.time});
  view->Execute(call.method, std::move(call.arguments));
}

void Replicator::SendStatesIfDue() {
  const double now = Clock::Seconds();
  if (session.kind() == Session::Kind::None || now < nextStateTime) return;
  nextStateTime = std::max(nextStateTime + kStateIntervalSeconds, now);
  if (session.roster().Present().size() < 2) return;

  const MessageInfo info = OwnMessage();
  protocol::States reliable{.reliable = true, .time = info.timestamp};
  protocol::States unreliable{.reliable = false, .time = info.timestamp};
  for (const Ref<NetworkView>& view : LiveViews()) {
    if (!view || !view->isMine()) continue;
    const int id = view->id;
    if (auto state = view->TakeState(info)) {
      (state->reliable ? reliable : unreliable).states.push_back({id, std::move(state->values)});
    }
  }
  if (!reliable.states.empty()) session.Send(reliable);
  if (!unreliable.states.empty()) session.Send(unreliable);
}

void Replicator::On(protocol::States& states) {
  const MessageInfo info = MessageFrom(states.sender, states.time);
  const MessageScope scope(current, info);
  for (protocol::ViewState& state : states.states) {
    const Ref<NetworkView> view = Find(state.view);
    if (!view || view->isMine() || !view->isActiveAndEnabled()) continue;
    if (!IsFinite(state.values) || !IsFinite(states.time)) continue;
    NetworkStream stream(std::move(state.values));
    view->Serialize(stream, info);
  }
}

void Replicator::ResendStates() {
  for (const Ref<NetworkView>& view : LiveViews()) {
    view->lastSentState.clear();
  }
}

std::vector<Ref<NetworkView>> Replicator::LiveViews() {
  std::erase_if(views, [](const auto& entry) { return !entry.second; });
  std::vector<Ref<NetworkView>> live;
  for (const auto& [id, view] : views) {
    live.push_back(view);
  }
  return live;
}

// Playing alone, this client is its own authority.
MessageInfo Replicator::OwnMessage() const {
  const Roster& roster = session.roster();
  return {{roster.localId()}, roster.isMaster() || session.kind() == Session::Kind::None, session.time()};
}

MessageInfo Replicator::MessageFrom(int sender, double time) const {
  return {{sender}, sender == session.roster().masterId(), time};
}

}  // namespace quenzo
