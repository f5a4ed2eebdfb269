#include "engine/net/network_view.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <deque>
#include <typeinfo>
#include <unordered_map>

#include "engine/base/guard.h"
#include "engine/net/session/session.h"
#include "engine/scene/scene.h"
#include "protocol/realtime/codec.h"

namespace quenzo {
namespace {

using protocol::Recipients;

constexpr size_t kLoggedNameBytes = 64;

std::any ToArgument(protocol::Value& value) {
  if (const auto player = FromWire<NetworkPlayer>(value)) return *player;
  return std::visit([](auto& held) { return std::any(std::move(held)); }, value);
}

// Lists lent to the calls in progress, so that a message allocates none once the first few have been handled. A call
// may send another, which runs before it returns, so each depth of nesting has a list of its own; a deque keeps the
// outer ones where they are as it grows, so each keeps the address of its own.
template <class T>
class Scratch {
 public:
  Scratch() : depth(Depth()++) {
    auto& lists = Lists();
    if (lists.size() <= depth) lists.emplace_back();
    list = &lists[depth];
  }
  ~Scratch() {
    list->clear();
    --Depth();
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  std::vector<T>& operator*() { return *list; }

 private:
  static std::deque<std::vector<T>>& Lists() {
    thread_local std::deque<std::vector<T>> lists;
    return lists;
  }
  static size_t& Depth() {
    thread_local size_t count = 0;
    return count;
  }

  size_t depth;
  std::vector<T>* list = nullptr;
};

// Each observer with its interface, cast once: a reference to an interface casts again each time it is followed, and
// every state sent or applied goes through all of a view's observers.
struct Observer {
  Ref<Component> component;
  StreamObserver* stream = nullptr;
};

// A component's StreamObserver interface, if it has one. Most of a view's components have none, and a cast that fails
// walks all their classes, for every state: where the interface lies in a class is kept, in a table of each thread with
// a place for each class number. The place is the same in every object of one class.
StreamObserver* StreamOf(Component& component) {
  static constexpr ptrdiff_t kNone = PTRDIFF_MIN;
  struct Known {
    const std::type_info* kind = nullptr;
    ptrdiff_t offset = kNone;
  };
  thread_local std::vector<Known> byClass;
  const auto castOffset = [&] {
    auto* stream = dynamic_cast<StreamObserver*>(&component);
    return stream ? reinterpret_cast<char*>(stream) - reinterpret_cast<char*>(&component) : kNone;
  };
  const std::type_info& kind = typeid(component);
  const unsigned number = component.classNumber();
  ptrdiff_t offset = kNone;
  if (number < byClass.size() && byClass[number].kind == &kind) {
    offset = byClass[number].offset;
  } else {
    offset = castOffset();
    if (number < Component::kClassNumbers) {
      if (byClass.size() <= number) byClass.resize(number + 1);
      byClass[number] = {&kind, offset};
    }
  }
  return offset == kNone ? nullptr : reinterpret_cast<StreamObserver*>(reinterpret_cast<char*>(&component) + offset);
}

void StreamObserversAmong(const std::vector<Ref<Component>>& components, std::vector<Observer>& observers) {
  for (const Ref<Component>& component : components) {
    if (!component) continue;
    if (auto* stream = StreamOf(*component)) observers.push_back({component, stream});
  }
}

// One bit of 64 for a method's name, so that a class whose remote methods have none of that bit is passed over
// without reading their names.
uint64_t NameBit(std::string_view name) {
  uint64_t hash = 0xcbf2'9ce4'8422'2325;
  for (const char letter : name) {
    hash = (hash ^ static_cast<uint8_t>(letter)) * 0x100'0000'01b3;
  }
  return uint64_t{1} << (hash % 64);
}

// The methods that a peer may call, of one class, in the order of its description, and the bits of their names.
struct RemoteMethods {
  std::vector<const MethodInfo*> methods;
  uint64_t nameBits = 0;
};

// The remote methods of each class of component that a call has been offered to. Most of a view's components have
// none, and the others have many more that only content calls. The lists are kept for good, as the descriptions are,
// and found by the component's class number.
class RemoteTable {
 public:
  static RemoteTable& OfThisThread() {
    thread_local RemoteTable table;
    return table;
  }

  const RemoteMethods& Of(const Component& component) {
    const TypeInfo& type = component.GetType();
    const unsigned number = component.classNumber();
    if (number < byClass.size() && byClass[number].type == &type) return *byClass[number].remotes;

    const auto [entry, added] = kept.try_emplace(&type);
    RemoteMethods& remotes = entry->second;
    if (added) {
      for (const MethodInfo& method : type.methods) {
        if (!method.isRemote) continue;
        remotes.methods.push_back(&method);
        remotes.nameBits |= NameBit(method.name);
      }
    }
    if (number < Component::kClassNumbers) {
      if (byClass.size() <= number) byClass.resize(number + 1);
      byClass[number] = {&type, &remotes};
    }
    return remotes;
  }

 private:
  struct Known {
    const TypeInfo* type = nullptr;
    const RemoteMethods* remotes = nullptr;
  };

  std::vector<Known> byClass;
  std::unordered_map<const TypeInfo*, RemoteMethods> kept;
};

// A component that takes a call, and the method that it takes it with.
struct Taker {
  Ref<Component> component;
  const MethodInfo* method = nullptr;
};

}  // namespace

QUENZO_REGISTER(NetworkView);

void NetworkView::Describe(Schema<NetworkView>& schema) {
  schema.Field("viewID", &NetworkView::id)
      .Field("observed", &NetworkView::observed)
      .Field("synchronization", &NetworkView::synchronization);
}

Ref<NetworkView> NetworkView::Find(NetworkViewID id) {
  return Session::Get().replicator().Find(id);
}

void NetworkView::Awake() {
  if (id == 0 || Find(id) == this) return;
  // A local clone of a networked object is not networked.
  if (!protocol::IsPlacedView(id)) {
    id = 0;
    return;
  }
  if (Find(id)) throw InvalidOperation(fmt::format("view id {} is taken by {}", id, Find(id)->Path()));
  set_viewID(id);
}

void NetworkView::set_viewID(NetworkViewID value) {
  Session::Get().replicator().Register(this, value);
  id = value;
}

bool NetworkView::isMine() const {
  return Session::Get().roster().Controls(id);
}

int NetworkView::ownerId() const {
  return protocol::OwnerOfView(id);
}

std::string NetworkView::RemoteName(const TypeInfo& type, MethodKey method) {
  const MethodInfo* described = type.FindMethod(method);
  if (!described || !described->isRemote) {
    throw InvalidOperation(fmt::format("{} does not describe this method as remote", type.name));
  }
  return std::string(described->name);
}

void NetworkView::Send(std::string method, RpcTarget target, protocol::Values arguments) {
  protocol::Call call{.method = std::move(method), .arguments = std::move(arguments)};
  if (target == RpcTarget::MasterClient) call.recipients = Recipients::Master;
  if (target == RpcTarget::AllBuffered || target == RpcTarget::OthersBuffered) {
    call.recipients = Recipients::OthersBuffered;
  }
  const bool toAll = target == RpcTarget::All || target == RpcTarget::AllBuffered;
  const bool toSelfOnly = target == RpcTarget::MasterClient && Session::Get().roster().isMaster();

  Replicator& replicator = Session::Get().replicator();
  if (!toSelfOnly) replicator.SendCall(*this, call);
  if (toAll || toSelfOnly) replicator.RunOwnCall(*this, call);
}

void NetworkView::Send(std::string method, NetworkPlayer player, protocol::Values arguments) {
  const protocol::Call call{.recipients = Recipients::Player,
                            .player = player.ID,
                            .method = std::move(method),
                            .arguments = std::move(arguments)};
  if (player.isLocal()) {
    Session::Get().replicator().RunOwnCall(*this, call);
  } else {
    Session::Get().replicator().SendCall(*this, call);
  }
}

void NetworkView::Execute(const std::string& method, protocol::Values arguments) {
  Scratch<std::any> convertedList;
  std::vector<std::any>& converted = *convertedList;
  std::ranges::transform(arguments, std::back_inserter(converted), ToArgument);

  // A method may add or destroy components on its way: those that take the call are found first, among the
  // components that the object has when it comes, and one destroyed by an earlier method is passed over.
  Scratch<Taker> takerList;
  std::vector<Taker>& takers = *takerList;
  RemoteTable& table = RemoteTable::OfThisThread();
  const uint64_t nameBit = NameBit(method);
  for (const Ref<Component>& component : gameObject()->components()) {
    if (!component) continue;
    const RemoteMethods& remotes = table.Of(*component);
    if (!(remotes.nameBits & nameBit)) continue;
    const auto taken = std::ranges::find_if(remotes.methods, [&](const MethodInfo* remote) {
      return remote->name == method && remote->Accepts(converted);
    });
    if (taken != remotes.methods.end()) takers.push_back({component, *taken});
  }
  if (takers.empty()) {
    Log::Warning("{}: no remote method {:?} takes these arguments", Path(), method.substr(0, kLoggedNameBytes));
    return;
  }
  for (const Taker& taker : takers) {
    if (!taker.component) continue;
    Guard(taker.component.Get(), taker.method->name, [&] { taker.method->call(*taker.component, converted); });
  }
}

std::vector<Ref<Component>> NetworkView::Observers() const {
  std::vector<Observer> found;
  StreamObserversAmong(observed.empty() ? gameObject()->components() : observed, found);
  std::vector<Ref<Component>> observers;
  observers.reserve(found.size());
  for (Observer& observer : found) {
    observers.push_back(std::move(observer.component));
  }
  return observers;
}

bool NetworkView::Observes(const Ref<Component>& component) const {
  return std::ranges::count(Observers(), component) > 0;
}

// Answers whether every observer got through.
bool NetworkView::Serialize(NetworkStream& stream, const MessageInfo& info) {
  const auto callback = Session::Get().kind() == Session::Kind::Lan ? &StreamObserver::OnSerializeNetworkView
                                                                    : &StreamObserver::OnSerializeRoomView;
  bool matches = true;
  const bool completed = Guard(this, "stream", [&] {
    try {
      // An observer may destroy another on its way.
      Scratch<Observer> observerList;
      std::vector<Observer>& observers = *observerList;
      StreamObserversAmong(observed.empty() ? gameObject()->components() : observed, observers);
      for (const Observer& observer : observers) {
        if (observer.component) (observer.stream->*callback)(stream, info);
      }
    } catch (const StreamMismatch& mismatch) {
      Log::Warning("{}: {}", Path(), mismatch.what());
      matches = false;
    }
  });
  return completed && matches;
}

std::optional<NetworkView::OutgoingState> NetworkView::TakeState(const MessageInfo& info) {
  if (synchronization == ViewSynchronization::Off || !isActiveAndEnabled()) return std::nullopt;
  NetworkStream stream;
  if (!Serialize(stream, info) || stream.written().empty()) return std::nullopt;
  if (synchronization == ViewSynchronization::Unreliable) return OutgoingState{stream.written(), false};

  // When a state stops changing it goes out once more, reliably, so that a lost packet cannot leave a copy behind.
  Bytes encoded = protocol::Encode(stream.written());
  const bool changed = encoded != lastSentState;
  if (!changed && lastStateWasReliable) return std::nullopt;
  lastSentState = std::move(encoded);
  lastStateWasReliable = !changed || synchronization == ViewSynchronization::ReliableDeltaCompressed;
  return OutgoingState{stream.written(), lastStateWasReliable};
}

}  // namespace quenzo
