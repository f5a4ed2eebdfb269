#pragma once

// What nearly every component needs of the engine.

#include "engine/base/errors.h"
#include "engine/base/event.h"
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/base/ref.h"
#include "engine/scene/game_object.h"
#include "engine/scene/game_time.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/lifetime.h"
#include "engine/scene/resources.h"
#include "engine/scene/routine.h"
#include "engine/scene/schema.h"
#include "engine/scene/script_behaviour.h"
#include "engine/scene/transform.h"
