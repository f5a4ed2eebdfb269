#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/routine.h"

namespace quenzo {

class Texture2D;

// The pictures of news items, downloaded once and kept as files in the web cache.
class NewsPictures {
 public:
  // Calls `show` if the picture is to be had. Failures are warnings.
  static Routine Load(std::string url, std::function<void(Ref<Texture2D>)> show);

  // Detail pictures are listed, so that their files can go when no item uses them any more.
  static void Remember(const std::string& url);
  // Deletes one file a frame.
  static Routine CleanUp(std::vector<std::string> urlsInUse);
};

}  // namespace quenzo
