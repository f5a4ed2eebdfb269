/*
 * Opens the web library on demand through `Get`, or early through `OpenAhead`, whose detached
 * thread starts at most once and swallows the failure.
 */
#include "engine/net/http/web_library.h"

#include <mutex>
#include <thread>

#include "engine/base/shared_library.h"

namespace quenzo {

QUENZO_LIBRARY_GET(WebLibrary, QUENZO_WEB_FUNCTIONS, "libcurl.so.4",
                   "the game needs it to reach its server and the web")

void WebLibrary::OpenAhead() {
  static std::once_flag started;
  std::call_once(started, [] {
    std::thread([] {
      try {
        Get();
      } catch (const std::exception&) {
      }
    }).detach();
  });
}

}  // namespace quenzo
