#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

// The number by which every client of a match names this object, as the attacker of a hit for instance.
class NetworkIdentity : public ScriptBehaviour {
 public:
  static void Describe(Schema<NetworkIdentity>& schema);

  // 0 offline, and the view's id in a room. On the local network the host hands it out, and until then it is -1.
  int get_Id() const;

 private:
  static constexpr int kUnassigned = -1;

  void Start() override;
  void AssignId(int newId);

  static inline int nextId = 1000;
  int id = kUnassigned;
};

}  // namespace quenzo
