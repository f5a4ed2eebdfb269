#pragma once

#include "game/match/deployables/networked_deployable.h"

namespace quenzo {

// Spins and wails on every client while it sees a foe in range.
class AlarmDeployable : public NetworkedDeployable {
 public:
  static void Describe(Schema<AlarmDeployable>& schema);

  Ref<AudioClip> loopClip;
  Ref<Transform> sightHead;  // Spun about its local z axis; its sight rays begin there.
  Ref<Transform> beacon;     // Spun about its local x axis.
  bool active = false;

  void SetAlarmActive(bool on);

 protected:
  Routine CreateSearchRoutine() override;
  void UpdateWithoutTarget() override;
  void UpdateWithTarget() override;
  void UpdateActive() override;
  void SendStateTo(NetworkPlayer player) override;

 private:
  void SetAlarmRemote(bool on);
  void Switch(bool on);
};

}  // namespace quenzo
