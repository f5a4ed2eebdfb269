#pragma once

#include <string>

#include "engine/scene/routine.h"

namespace quenzo {

// Leaves a document in `*text`: its cached copy or, failing that, a download, which it caches. After a failure the text
// is empty and a warning has been logged. To be awaited, since `text` must outlive it.
Routine DownloadThroughCache(std::string url, std::string* text);

}  // namespace quenzo
