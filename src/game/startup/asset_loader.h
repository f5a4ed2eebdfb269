#pragma once

#include <string>

#include "engine/scene/resources.h"

namespace quenzo {

// A resource asked for ahead of its use. A routine can co_await it.
class AssetLoader {
 public:
  // A path that has been asked for before gives the same request, unless `cache` was false then.
  static AssetLoader Get(const std::string& path, bool cache = true);

  bool get_IsDone() const { return request.isDone(); }
  bool isDone() const { return get_IsDone(); }

  // Loaded at once if the request is not done; empty if there is no such resource.
  template <class T = GameObject>
  Ref<T> get_Asset() const {
    return Resources::Load<T>(path);
  }

 private:
  explicit AssetLoader(const std::string& resource) : path(resource), request(resource) {}

  std::string path;
  ResourceRequest<Object> request;
};

}  // namespace quenzo
