/*
 * Serves a document from the response cache and downloads it only on a miss, keeping the download
 * for the next caller.
 */
#include "game/online/services/cached_download.h"

#include "game/online/services/server_request.h"
#include "game/online/web/response_cache.h"

namespace quenzo {

Routine DownloadThroughCache(std::string url, std::string* text) {
  co_await ResponseCache::get_Instance()->get_Ready();
  *text = ResponseCache::get_Instance()->TryGetCached(url);
  if (!text->empty()) co_return;

  const ServerRequest request = ServerRequest::Get(url);
  co_await request;
  *text = request.Reply();
  // An empty reply counts as a failure, so no empty text is stored.
  if (text->empty()) {
    request.Warn();
  } else {
    ResponseCache::get_Instance()->Store(url, *text);
  }
}

}  // namespace quenzo
