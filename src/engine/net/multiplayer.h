#pragma once

#include <string>
#include <vector>

#include "engine/net/network_view.h"

namespace quenzo {

// What is the same in a room and on the local network, over whichever of them is in use. Prefer it to asking which
// one that is.
class Multiplayer {
 public:
  // In a room (the offline one included) or a local-network game.
  static bool isActive();
  // The room's master client, or the local network's host.
  static bool isMaster();
  static NetworkPlayer localPlayer();
  static NetworkPlayer master();
  // In order of arrival.
  static std::vector<NetworkPlayer> players();
  static std::vector<NetworkPlayer> otherPlayers();
  // The shared clock in seconds; 0 outside a game.
  static double time();

  // The origin of the remote call, state or instantiation being handled; otherwise this client.
  static MessageInfo CurrentMessage();

  // Creates the prefab of that resource name on every client, later joiners included. It is this client's, and goes
  // when this client leaves. Outside a game it is a plain local object. Throws ArgumentError for a missing prefab, or
  // in a game for one without a view.
  static Ref<GameObject> Instantiate(const std::string& prefab, Vector3 position, Quaternion rotation);
  // The same for an object that belongs to whoever is master. In a game only the master can; others get nothing.
  static Ref<GameObject> InstantiateSceneObject(const std::string& prefab, Vector3 position, Quaternion rotation);
  // For a frame that builds something of this client's that costs as much as others' objects may in a frame, such as
  // his own body, whose Starts follow the messages: what comes for others' objects in this frame waits for the next.
  static void LeaveOthersSpawnsForNextFrame();

  // Destroys the object on every client, and drops its buffered calls. Only its owner or the master can. An object
  // that is not networked is simply destroyed.
  static void Destroy(const Ref<GameObject>& object);

  // Drops the buffered calls on a view. Only its owner or the master can.
  static void RemoveRPCs(NetworkViewID view);
  static NetworkViewID AllocateViewID();
};

// Inherited by a component of a prefab that wants to know who instantiated it. Follows Awake, on every client.
class InstantiationListener {
 public:
  virtual void OnNetworkInstantiate(const MessageInfo& info) = 0;

 protected:
  ~InstantiationListener() = default;
};

}  // namespace quenzo
