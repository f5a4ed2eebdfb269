#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class MatchNetworkPlayer;

// The armoury that the table offers between two matches, beside the local participant's MatchNetworkPlayer: whether
// it may be opened now, opening it over the table and closing it again.
class InMatchArmoury : public ScriptBehaviour {
 public:
  static void Describe(Schema<InMatchArmoury>& schema);

  void OpenInMatchLobby();
  void CloseInMatchLobby(bool hideLobby);
  void OnInMatchLobbyClosed();
  // Whether the table may offer the armoury now.
  bool CanOpenInMatchLobby() const;

 private:
  Ref<MatchNetworkPlayer> participant;
};

}  // namespace quenzo
