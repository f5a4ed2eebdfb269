#pragma once

#include <functional>
#include <string>

#include "engine/art/script/script.h"
#include "engine/art/shapes/blueprint.h"

namespace quenzo::art {

// Answers the script of the model that a `put` line names, or null.
using ScriptLibrary = std::function<const Script*(const std::string& name)>;

// Runs a shape script. Throws FormatError, quoting the line at fault and the lines that led to it.
Blueprint RunShapeScript(const Script& script, const ScriptLibrary& library);

}  // namespace quenzo::art
