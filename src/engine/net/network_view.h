#pragma once

#include <vector>

#include "engine/base/enum_names.h"
#include "engine/net/network_stream.h"
#include "engine/scene/component.h"
#include "engine/scene/schema.h"

namespace quenzo {

// The buffered targets also reach whoever joins later.
enum class RpcTarget { All, Others, MasterClient, AllBuffered, OthersBuffered, Server = MasterClient };

QUENZO_ENUM(ViewSynchronization, Off, ReliableDeltaCompressed, Unreliable, UnreliableOnChange);

// Unique in the room or local-network game and equal on all its clients; 0 for a view that is not networked.
using NetworkViewID = int;

// Ties an object to its copies on the other clients, over whichever transport is in use: one view serves both rooms
// and the local network, so a call is written once.
//
//   view->RPC(&Door::RpcOpen, RpcTarget::AllBuffered, seconds);   // Door's Describe says .Remote("RpcOpen", ...)
//
// An instantiated view gets its id before anything on the object wakes. A view placed in a scene sets `viewID` in
// content (1 to 399, unique in the scene), belongs to the master, and must have been active once to be found.
class NetworkView : public Behaviour {
 public:
  static void Describe(Schema<NetworkView>& schema);
  static Ref<NetworkView> Find(NetworkViewID id);

  NetworkViewID viewID() const { return id; }
  // For objects that each client builds for itself, with an id from Multiplayer::AllocateViewID.
  void set_viewID(NetworkViewID value);

  // Whether this client controls the view. False for an object that is not networked.
  bool isMine() const;
  bool isSceneView() const { return ownerId() == 0; }
  // 0 and nobody for a scene view.
  int ownerId() const;
  NetworkPlayer owner() const { return {ownerId()}; }

  // Calls a `Remote` method on the components of this view's object, reliably and in order. The sender's own copy,
  // if it is among the targets, runs before this returns. Outside any game only All and AllBuffered do anything.
  // Multiplayer::CurrentMessage tells the method who called.
  template <class Result, class Owner, class... Parameters>
  void RPC(Result (Owner::*method)(Parameters...), RpcTarget target, std::decay_t<Parameters>... arguments) {
    Send(RemoteName(TypeOf<Owner>(), method), target, {ToWire(std::move(arguments))...});
  }

  template <class Result, class Owner, class... Parameters>
  void RPC(Result (Owner::*method)(Parameters...), NetworkPlayer player, std::decay_t<Parameters>... arguments) {
    Send(RemoteName(TypeOf<Owner>(), method), player, {ToWire(std::move(arguments))...});
  }

  // The StreamObservers whose state the controlling client sends, ten times a second. If there are none, all those
  // on the view's own object are observed.
  std::vector<Ref<Component>> observed;
  ViewSynchronization synchronization = ViewSynchronization::Unreliable;

  bool Observes(const Ref<Component>& component) const;

 private:
  friend class Replicator;

  struct OutgoingState {
    protocol::Values values;
    bool reliable = false;
  };

  void Awake() override;

  static std::string RemoteName(const TypeInfo& type, MethodKey method);
  void Send(std::string method, RpcTarget target, protocol::Values arguments);
  void Send(std::string method, NetworkPlayer player, protocol::Values arguments);
  void Execute(const std::string& method, protocol::Values arguments);

  std::vector<Ref<Component>> Observers() const;
  bool Serialize(NetworkStream& stream, const MessageInfo& info);
  std::optional<OutgoingState> TakeState(const MessageInfo& info);

  NetworkViewID id = 0;
  Bytes lastSentState;
  bool lastStateWasReliable = false;
};

using RPCMode = RpcTarget;

}  // namespace quenzo
