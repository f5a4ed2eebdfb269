/*
 * These waits look at `OnlineServices` again each time they are polled; a missing instance
 * prolongs the account wait but ends the touch wait.
 */
#include "game/online/services/online_service_part.h"

#include "game/online/services/online_services.h"

namespace quenzo {

Wait OnlineServicePart::WaitForAccountId() {
  return WaitWhile([] { return !OnlineServices::Instance || OnlineServices::Instance->AccountId.empty(); });
}

Wait OnlineServicePart::WaitWhileTouchHeld() {
  return WaitWhile([] { return OnlineServices::Instance && OnlineServices::Instance->touchHeld; });
}

}  // namespace quenzo
