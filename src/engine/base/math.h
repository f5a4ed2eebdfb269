// All of the maths in one include.
#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/mathf.h"
#include "engine/base/matrix.h"
#include "engine/base/quaternion.h"
#include "engine/base/vector.h"
