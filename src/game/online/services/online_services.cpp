#include "game/online/services/online_services.h"

#include "engine/base/unbuilt.h"

namespace quenzo {

std::string OnlineServices::get_ServerUrl() {
  Unbuilt();
  return {};
}

}  // namespace quenzo
