#include "engine/base/shared_library.h"

#include <dlfcn.h>
#include <fmt/format.h>

#include "engine/base/errors.h"

namespace quenzo {
namespace {

std::string LastError() {
  const char* error = dlerror();
  return error ? error : "no reason given";
}

}  // namespace

SharedLibrary::SharedLibrary(std::string file, std::string use) : file_(std::move(file)), use_(std::move(use)) {
  // Local, so that its names never stand in for another library's of the same name.
  handle_ = dlopen(file_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle_) {
    throw InvalidOperation(
        fmt::format("The library {} is missing or cannot be opened, and {}: {}", file_, use_, LastError()));
  }
}

void* SharedLibrary::Symbol(const char* name) const {
  dlerror();
  void* symbol = dlsym(handle_, name);
  if (!symbol) {
    throw InvalidOperation(
        fmt::format("The library {} has no {}, and {}: install a newer version of it", file_, name, use_));
  }
  return symbol;
}

}  // namespace quenzo
