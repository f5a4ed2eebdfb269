#pragma once

#include <map>

#include "engine/net/network_view.h"
#include "protocol/realtime/messages.h"

namespace quenzo {

class Session;

// Keeps the networked objects of a session alike on all clients: knows the views by id, creates and destroys
// objects, and carries calls and streamed states to and from them.
class Replicator {
 public:
  explicit Replicator(Session& owner) : session(owner) {}

  void Begin();
  // Takes the values of a call or a state from the message.
  void Handle(protocol::Message& message);

  Ref<NetworkView> Find(int id) const;
  void Register(const Ref<NetworkView>& view, int id);
  int AllocateViewID(int owner);

  Ref<GameObject> Spawn(int owner, const Ref<GameObject>& prefab, protocol::Spawn spawn);
  void Despawn(const Ref<GameObject>& object);
  // These two act on this client only.
  void DestroyObjectsOf(int player);
  void DestroyAllObjects();

  void SendCall(const NetworkView& view, protocol::Call call);
  void RunOwnCall(NetworkView& view, const protocol::Call& call);
  MessageInfo CurrentMessage() const { return current ? *current : OwnMessage(); }

  void SendStatesIfDue();
  // Makes the views that send only on change send again, for a newcomer.
  void ResendStates();

 private:
  void On(protocol::Call& call);
  void On(const protocol::Spawn& spawn);
  void On(const protocol::Despawn& despawn) { DestroyObject(despawn.view); }
  void On(protocol::States& states);
  void On(const auto&) {}

  Ref<GameObject> Build(const Ref<GameObject>& prefab, const protocol::Spawn& spawn, const MessageInfo& info);
  void DestroyObject(int view);
  std::vector<Ref<NetworkView>> LiveViews();
  MessageInfo OwnMessage() const;
  MessageInfo MessageFrom(int sender, double time) const;

  Session& session;
  std::map<int, Ref<NetworkView>> views;
  // Instantiated objects, by the id of their first view.
  std::map<int, Ref<GameObject>> spawned;
  std::map<int, int> allocationsByOwner;
  std::optional<MessageInfo> current;
  double nextStateTime = 0;
};

}  // namespace quenzo
