#include "game/match/movement/follow_camera.h"

namespace quenzo {

QUENZO_REGISTER(FollowCamera);

}  // namespace quenzo
