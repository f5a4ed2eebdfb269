#pragma once

#include "engine/scene/scene.h"

namespace quenzo {

class Texture2D;

// A clan's logo from its Base64 PNG. The data may be a peer's: whatever is not a small picture gives nothing.
Ref<Texture2D> DecodeClanLogo(const std::string& data);

}  // namespace quenzo
