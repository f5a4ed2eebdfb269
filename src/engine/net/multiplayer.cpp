/*
 * Answers the same questions and requests for a room and a local-network game by forwarding them
 * to the current Session: its roster for who is who, its replicator for objects and view ids.
 * Outside a game, creating and destroying fall back to plain local objects.
 */
#include "engine/net/multiplayer.h"

#include "engine/net/session/session.h"
#include "engine/scene/scene.h"

namespace quenzo {
namespace {

Ref<GameObject> InstantiateFor(int owner, const std::string& name, Vector3 position, Quaternion rotation) {
  // Looked up before the session is consulted, so an unknown name throws in a game and outside
  // one.
  const Ref<GameObject> prefab = Resources::Load<GameObject>(name);
  if (!prefab) throw ArgumentError(fmt::format("there is no prefab '{}'", name));
  if (!Multiplayer::isActive()) return Instantiate(prefab, position, rotation);
  return Session::Get().replicator().Spawn(owner, prefab, {.prefab = name, .position = position, .rotation = rotation});
}

}  // namespace

bool Multiplayer::isActive() {
  return Session::Get().kind() != Session::Kind::None;
}

bool Multiplayer::isMaster() {
  return Session::Get().roster().isMaster();
}

NetworkPlayer Multiplayer::localPlayer() {
  return {Session::Get().roster().localId()};
}

NetworkPlayer Multiplayer::master() {
  return {Session::Get().roster().masterId()};
}

std::vector<NetworkPlayer> Multiplayer::players() {
  return Session::Get().roster().Present();
}

std::vector<NetworkPlayer> Multiplayer::otherPlayers() {
  std::vector<NetworkPlayer> others = players();
  std::erase(others, localPlayer());
  return others;
}

double Multiplayer::time() {
  return Session::Get().time();
}

MessageInfo Multiplayer::CurrentMessage() {
  return Session::Get().replicator().CurrentMessage();
}

Ref<GameObject> Multiplayer::Instantiate(const std::string& prefab, Vector3 position, Quaternion rotation) {
  return InstantiateFor(localPlayer().ID, prefab, position, rotation);
}

void Multiplayer::LeaveOthersSpawnsForNextFrame() {
  if (isActive()) Session::Get().SpendSpawnBudget();
}

Ref<GameObject> Multiplayer::InstantiateSceneObject(const std::string& prefab, Vector3 position, Quaternion rotation) {
  // Comes before the prefab is loaded, so for a client that is not master even an unknown name
  // gives null rather than an error.
  if (isActive() && !isMaster()) return nullptr;
  return InstantiateFor(protocol::kSceneOwner, prefab, position, rotation);
}

void Multiplayer::Destroy(const Ref<GameObject>& object) {
  if (!object) return;
  const Ref<NetworkView> view = object->GetComponentInChildren<NetworkView>(true);
  // A view id of 0 means not networked, so there is no copy elsewhere to despawn.
  if (!isActive() || !view || view->viewID() == 0) return quenzo::Destroy(object);
  // The master may destroy what others own; anyone else gets a warning and the object stays.
  if (!view->isMine() && !isMaster()) return Log::Warning("{} is not this client's to destroy", object->Path());
  Session::Get().replicator().Despawn(object);
}

void Multiplayer::RemoveRPCs(NetworkViewID view) {
  if (view != 0) Session::Get().Send(protocol::ForgetCalls{.view = view});
}

NetworkViewID Multiplayer::AllocateViewID() {
  // The 0 given outside a game is the same id that Destroy and RemoveRPCs treat as not networked.
  return isActive() ? Session::Get().replicator().AllocateViewID(localPlayer().ID) : 0;
}

}  // namespace quenzo
