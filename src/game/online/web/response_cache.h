#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/task.h"
#include "game/core/generic/singleton_behaviour.h"

namespace quenzo {

class SecurePrefs;

// Keeps the last text of each document, encrypted, for as long as the server's manifest gives the document the same
// marker. Wait for `get_Ready`, ask `TryGetCached`, and download and `Store` only when that is empty.
class ResponseCache : public SingletonBehaviour<ResponseCache> {
 public:
  using Markers = std::map<std::string, std::string>;

  static std::string ManifestUrl();

  // Completes when the first marker pass has ended, however it went.
  Task<Markers> get_Ready() const { return ready.task(); }
  // Starts the periodic marker passes anew.
  Task<Markers> Refresh();

  // Empty unless a text is stored under the document's current marker.
  std::string TryGetCached(const std::string& url);
  // False, and nothing is stored, when the document has no marker.
  bool Store(const std::string& url, const std::string& text);

  // The document's name: its path without the documents' folder. Empty for what is no absolute address.
  static std::string NormalizeUrl(const std::string& url);
  static std::string MakeKey(const std::string& endpoint);

  static void LogCacheHit(const std::string& url);
  static void LogCacheMiss(const std::string& url);

 private:
  Routine RefreshLoop(CancellationToken cancellation);
  Routine MarkerPass(int pass, CancellationToken cancellation);
  void DropEverything(const std::vector<std::string>& endpoints);
  void Drop(const std::string& endpoint);
  // Null when the key is unusable, which disables the cache.
  SecurePrefs* Prefs();

  Markers markers;
  TaskCompletionSource<Markers> ready;
  CancellationTokenSource loopCancellation;
  std::shared_ptr<SecurePrefs> store;
  bool storeOpened = false;
};

}  // namespace quenzo
