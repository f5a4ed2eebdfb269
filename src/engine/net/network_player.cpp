/*
 * Looks the id up in the current session's roster at each call, so the answers follow the session
 * and are not stored in the value.
 */
#include "engine/net/network_player.h"

#include "engine/net/session/session.h"

namespace quenzo {

std::string NetworkPlayer::name() const {
  return Session::Get().roster().Find(ID).name;
}

const CustomProperties& NetworkPlayer::customProperties() const {
  return Session::Get().roster().Find(ID).properties;
}

bool NetworkPlayer::isLocal() const {
  // Id 0 names nobody and must not match a roster whose own id is 0.
  return ID != 0 && ID == Session::Get().roster().localId();
}

bool NetworkPlayer::isMasterClient() const {
  return ID != 0 && ID == Session::Get().roster().masterId();
}

bool NetworkPlayer::isPresent() const {
  return Session::Get().roster().Find(ID).present;
}

}  // namespace quenzo
