#include "engine/net/http/web_library.h"

#include <mutex>
#include <thread>

#include "engine/base/shared_library.h"

namespace quenzo {
namespace {

WebLibrary Open() {
  static const SharedLibrary library("libcurl.so.4", "the game needs it to reach its server and the web");
  WebLibrary functions;
  functions.easy_init = library.Function<decltype(::curl_easy_init)>("curl_easy_init");
  functions.easy_cleanup = library.Function<decltype(::curl_easy_cleanup)>("curl_easy_cleanup");
  functions.easy_setopt = library.Function<decltype(::curl_easy_setopt)>("curl_easy_setopt");
  functions.easy_getinfo = library.Function<decltype(::curl_easy_getinfo)>("curl_easy_getinfo");
  functions.easy_perform = library.Function<decltype(::curl_easy_perform)>("curl_easy_perform");
  functions.easy_strerror = library.Function<decltype(::curl_easy_strerror)>("curl_easy_strerror");
  functions.easy_nextheader = library.Function<decltype(::curl_easy_nextheader)>("curl_easy_nextheader");
  functions.multi_init = library.Function<decltype(::curl_multi_init)>("curl_multi_init");
  functions.multi_add_handle = library.Function<decltype(::curl_multi_add_handle)>("curl_multi_add_handle");
  functions.multi_remove_handle = library.Function<decltype(::curl_multi_remove_handle)>("curl_multi_remove_handle");
  functions.multi_perform = library.Function<decltype(::curl_multi_perform)>("curl_multi_perform");
  functions.multi_poll = library.Function<decltype(::curl_multi_poll)>("curl_multi_poll");
  functions.multi_info_read = library.Function<decltype(::curl_multi_info_read)>("curl_multi_info_read");
  functions.share_init = library.Function<decltype(::curl_share_init)>("curl_share_init");
  functions.share_setopt = library.Function<decltype(::curl_share_setopt)>("curl_share_setopt");
  functions.slist_append = library.Function<decltype(::curl_slist_append)>("curl_slist_append");
  functions.slist_free_all = library.Function<decltype(::curl_slist_free_all)>("curl_slist_free_all");
  return functions;
}

}  // namespace

const WebLibrary& WebLibrary::Get() {
  static const WebLibrary functions = Open();
  return functions;
}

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
