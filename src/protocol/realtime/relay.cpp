/*
 * Runs one room: it holds the members, the room's description and a buffer of calls, spawns and
 * despawns that a late joiner is sent in order. Handle passes a member's message to the On for its
 * type, which checks it, writes in the true sender and delivers it to whom it concerns. False
 * means that the message was refused as invalid or over a limit; a request that the sender merely
 * has no right to is ignored with true. Buffer entries come and go through Remember and Forget
 * alone, which keep the byte counts in step.
 */
#include "protocol/realtime/relay.h"

#include <algorithm>
#include <limits>

#include "protocol/realtime/codec.h"

namespace quenzo::protocol {
namespace {

// 4 MiB for each sender, which makes the room's own limit 2 * 10 * 4 MiB = 80 MiB.
constexpr size_t kMaxBufferedBytesPerMember = 4 << 20;
// What leavers left behind counts towards this one too.
constexpr size_t kMaxBufferedBytes = 2 * kMaxPlayersPerRoom * kMaxBufferedBytesPerMember;
// Charged for each entry besides its encoded size, so that many tiny messages still count for the
// memory they take.
constexpr size_t kBufferEntryOverhead = sizeof(Message);
constexpr size_t kMaxViewsPerObject = 64;
// Keeps view ids within an int: 2147483647 / 1000 - 1 = 2147482, whose highest view is 2147482999.
constexpr int kLastPlayerId = std::numeric_limits<int>::max() / kViewsPerOwner - 1;

// The view that a buffered message is about.
int ViewOf(const Message& message) {
  // Only these three types are ever remembered; std::get would throw on another. A remembered
  // spawn has at least one view, as its On refuses an empty list.
  if (const auto* call = std::get_if<Call>(&message)) return call->view;
  if (const auto* spawn = std::get_if<Spawn>(&message)) return spawn->views.front();
  return std::get<Despawn>(message).view;
}

bool Contains(const std::vector<int>& views, int view) {
  return std::ranges::find(views, view) != views.end();
}

}  // namespace

bool IsAcceptable(const PlayerDescription& player) {
  return player.name.size() <= kMaxNameBytes && AreAcceptable(player.properties);
}

Relay::Relay(RoomDescription room, Deliver deliver, DeliverToMany deliverToMany,
             std::optional<std::vector<std::string>> sharedKeys)
    : description(std::move(room)),
      deliver(std::move(deliver)),
      deliverToMany(std::move(deliverToMany)),
      sharedKeys(std::move(sharedKeys)) {
  // Join does the counting, so whatever count the given description carries is dropped.
  description.playerCount = 0;
}

// Join checks nothing itself, so this has to come first. A room that is both closed and full
// answers RoomClosed, and so does one that has run out of player ids.
std::optional<Refusal> Relay::CheckEntry(const PlayerDescription& player) const {
  if (!IsAcceptable(player)) return Refusal::InvalidRequest;
  if (!description.open || lastPlayerId == kLastPlayerId) return Refusal::RoomClosed;
  if (description.playerCount >= description.maxPlayers) return Refusal::RoomFull;
  return std::nullopt;
}

// Ids only go up, so one that a leaver had is not given again in this room. The newcomer is added
// before JoinedRoom is built, so the count and the list include him, and he gets it ahead of the
// buffered messages that build on it.
void Relay::Join(PlayerDescription player) {
  player.id = ++lastPlayerId;
  members[player.id] = player;
  ++description.playerCount;

  JoinedRoom joined{.room = description, .localPlayer = player.id, .master = master()};
  for (const auto& [id, member] : members) {
    joined.players.push_back(member);
  }
  deliver(player.id, joined);
  for (const Buffered& entry : buffer) {
    deliver(player.id, entry.message);
  }
  SendToOthers(player.id, PlayerJoined{player});
}

// Leaving twice does nothing. For player 3, whatever is buffered on views 3000 to 3999 goes. The
// master is asked for after the removal, so that PlayerLeft names one who is still here.
void Relay::Leave(int player) {
  if (members.erase(player) == 0) return;
  --description.playerCount;
  // The leaver's calls on other views stay: they are part of the state that a late joiner must see.
  ForgetViews([&](int view) { return OwnerOfView(view) == player; });
  SendToOthers(player, PlayerLeft{player, master()});
}

bool Relay::Handle(int sender, Message message) {
  if (!members.contains(sender)) return false;
  return std::visit([&](auto& held) { return On(sender, held); }, message);
}

// The account that the service proved stays the player's, whatever he sends.
bool Relay::On(int sender, UpdatePlayer& update) {
  if (!IsAcceptable(update.player)) return false;
  update.player.id = sender;
  Properties& properties = update.player.properties;
  // Erased first because insert does not replace a key that is there; a player who holds no
  // account thus ends up without the property.
  properties.erase(kAccountProperty);
  const Properties& held = members[sender].properties;
  if (const auto account = held.find(kAccountProperty); account != held.end()) properties.insert(*account);
  members[sender] = update.player;
  SendToOthers(sender, update);
  return true;
}

// A member other than the master changes only the shared properties. The rest of his write is set right on his side
// alone, by the values the room holds, so that he reads them again.
bool Relay::On(int sender, SetRoomProperties& update) {
  if (!AreAcceptable(update.properties)) return false;
  // Without a list of shared keys every member may write everything. With only "score" shared, a
  // member who writes score 5 and map "b" while the room holds map "a" is sent map "a" back, and
  // score 5 goes to all. A key that is neither shared nor held is dropped without an answer.
  if (sharedKeys && sender != master()) {
    SetRoomProperties refused{.sender = sender};
    std::erase_if(update.properties, [&](const auto& property) {
      if (std::ranges::count(*sharedKeys, property.first) > 0) return false;
      const auto held = description.customProperties.find(property.first);
      if (held != description.customProperties.end()) refused.properties.insert(*held);
      return true;
    });
    if (!refused.properties.empty()) deliver(sender, refused);
    if (update.properties.empty()) return true;
  }
  // insert keeps keys that are already there, so the new values win over the held ones. The merged
  // whole is checked again, since writes that pass one by one can add up; until then the room is
  // unchanged.
  Properties merged = update.properties;
  merged.insert(description.customProperties.begin(), description.customProperties.end());
  if (!AreAcceptable(merged)) return false;
  description.customProperties = std::move(merged);
  update.sender = sender;
  deliver(sender, update);
  SendToOthers(sender, update);
  return true;
}

bool Relay::On(int sender, SetRoomAccess& access) {
  if (sender != master()) return true;
  description.open = access.open;
  description.visible = access.visible;
  SendToOthers(sender, access);
  return true;
}

bool Relay::On(int sender, Call& call) {
  call.sender = sender;
  // Settled now, because a buffered call may be replayed after the room has another master.
  call.senderWasMaster = sender == master();
  if (call.recipients == Recipients::Master || call.recipients == Recipients::Player) {
    const int recipient = call.recipients == Recipients::Master ? master() : call.player;
    if (members.contains(recipient)) deliver(recipient, call);
    return true;
  }
  // A call on a view whose owner has left is passed on but not remembered: Leave has already
  // cleared that owner's views, and the entry would outlast it. A call that does not fit in the
  // buffer is not sent at all.
  if (call.recipients == Recipients::OthersBuffered && HasOwner(call.view) && !Remember(sender, call)) return false;
  SendToOthers(sender, call);
  return true;
}

bool Relay::On(int sender, Spawn& spawn) {
  if (spawn.views.empty() || spawn.views.size() > kMaxViewsPerObject) return false;
  // All views must share the first one's owner. Player 3 may use 3001 and 3002, and the master
  // also 400 to 999 for the scene, but not 3001 and 400 together.
  const int owner = OwnerOfView(spawn.views.front());
  const auto isGrantable = [&](int view) {
    return Controls(sender, view) && !IsPlacedView(view) && OwnerOfView(view) == owner;
  };
  if (!std::ranges::all_of(spawn.views, isGrantable)) return false;

  // Ids are used again in time: nothing meant for their former holder may reach the new one.
  ForgetViews([&](int view) { return Contains(spawn.views, view); });
  spawn.sender = sender;
  if (!Remember(sender, spawn)) return false;
  SendToOthers(sender, spawn);
  return true;
}

// Naming the first view of a buffered spawn removes everything on all its views: with 3001 to
// 3003, despawning 3001 clears the three, while 3002 clears only the calls on 3002. The ids are
// copied, since forgetting destroys the spawn they came from. Old entries go before a placed
// view's despawn is remembered, so repeating it keeps one entry.
bool Relay::On(int sender, Despawn& despawn) {
  if (!MayRemove(sender, despawn.view)) return true;
  std::vector<int> views = {despawn.view};
  for (const Buffered& entry : buffer) {
    const auto* spawn = std::get_if<Spawn>(&entry.message);
    if (spawn && spawn->views.front() == despawn.view) views = spawn->views;
  }
  ForgetViews([&](int view) { return Contains(views, view); });
  // A late joiner loads a placed object with the scene, so has to be told that it is gone.
  if (IsPlacedView(despawn.view) && !Remember(sender, despawn)) return false;
  SendToOthers(sender, despawn);
  return true;
}

bool Relay::On(int sender, ForgetCalls& forget) {
  const bool byView = forget.view != 0;
  const bool allowed = byView ? MayRemove(sender, forget.view) : sender == forget.player || sender == master();
  if (!allowed) return true;
  // Only calls are dropped; spawns and despawns stay for late joiners.
  Forget([&](const Buffered& entry) {
    const auto* call = std::get_if<Call>(&entry.message);
    return call && (byView ? call->view == forget.view : call->sender == forget.player);
  });
  return true;
}

bool Relay::On(int sender, States& states) {
  // States of views that the sender does not control are taken out one by one, and the rest still
  // go. None are buffered.
  std::erase_if(states.states, [&](const ViewState& state) { return !Controls(sender, state.view); });
  states.sender = sender;
  if (!states.states.empty()) SendToOthers(sender, states);
  return true;
}

bool Relay::Controls(int player, int view) const {
  const int owner = OwnerOfView(view);
  // The check for a positive id matters: 0 and small negative ids divide to owner 0 and would
  // otherwise count as the master's.
  return view > 0 && player == (owner == kSceneOwner ? master() : owner);
}

bool Relay::MayRemove(int player, int view) const {
  return Controls(player, view) || player == master();
}

bool Relay::HasOwner(int view) const {
  return view > 0 && (OwnerOfView(view) == kSceneOwner || members.contains(OwnerOfView(view)));
}

void Relay::SendToOthers(int sender, const Message& message) {
  if (!deliverToMany) {
    for (const auto& [id, member] : members) {
      if (id != sender) deliver(id, message);
    }
    return;
  }
  // Kept between calls to reuse its storage, so the list holds only until the next send.
  recipients.clear();
  for (const auto& [id, member] : members) {
    if (id != sender) recipients.push_back(id);
  }
  if (!recipients.empty()) deliverToMany(recipients, message);
}

// Changes no total when it returns false, and an entry that just reaches a limit still fits. The
// size is stored with the entry so that Forget takes off exactly what was added.
bool Relay::Remember(int sender, const Message& message) {
  const size_t bytes = Encode(message).size() + kBufferEntryOverhead;
  size_t& sendersBytes = bufferedBytesBySender[sender];
  if (sendersBytes + bytes > kMaxBufferedBytesPerMember || bufferedBytes + bytes > kMaxBufferedBytes) return false;
  sendersBytes += bytes;
  bufferedBytes += bytes;
  buffer.push_back({message, sender, bytes});
  return true;
}

void Relay::Forget(const std::function<bool(const Buffered&)>& condition) {
  buffer.remove_if([&](const Buffered& entry) {
    if (!condition(entry)) return false;
    // Credited to the one who sent the entry, whoever caused it to be forgotten.
    bufferedBytesBySender[entry.sender] -= entry.bytes;
    bufferedBytes -= entry.bytes;
    return true;
  });
}

void Relay::ForgetViews(const std::function<bool(int view)>& condition) {
  Forget([&](const Buffered& entry) { return condition(ViewOf(entry.message)); });
}

}  // namespace quenzo::protocol
