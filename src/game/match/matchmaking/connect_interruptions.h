#pragma once

#include <string>

#include "engine/scene/scene.h"

namespace quenzo {

class ConnectScreenController;

// What may interrupt the connect screen: an advert or the promotional picture as it opens, when either is due, and
// the return from the background.
class ConnectInterruptions : public ScriptBehaviour {
 public:
  static void Describe(Schema<ConnectInterruptions>& schema);

  static constexpr float kOfferWaitSeconds = 5.2f;
  // How long the start-up waits for an offer that the end of a match asked for.
  static double OfferWaitSeconds();
  // On opening: restarts the match counter, and shows the promotional picture or an ad when either is due.
  void RunEventCheck();
  Routine OfferFlowRoutine();
  Routine EventPanelRoutine(bool refreshFirst, std::string panelText);
  Routine PauseRoutine(bool paused);

  bool offerFlowBusy = false;  // One offer flow at a time.
  bool offerPending = false;   // The screen's start began one, and it has not finished.
  float lastOfferTime = 0;     // Real seconds since start-up.
  bool eventPanelBusy = false;

 private:
  void OnApplicationPause(bool paused) override;

  Ref<ConnectScreenController> screen;
};

}  // namespace quenzo
