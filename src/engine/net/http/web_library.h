// The web transfer library's functions, for the requests behind `WWW` and the uploads: the library is opened when
// the first of them is made, or ahead of it on a thread, not as the program starts.
#pragma once

#include <curl/curl.h>

namespace quenzo {

struct WebLibrary {
  decltype(&::curl_easy_init) easy_init;
  decltype(&::curl_easy_cleanup) easy_cleanup;
  decltype(&::curl_easy_setopt) easy_setopt;
  decltype(&::curl_easy_getinfo) easy_getinfo;
  decltype(&::curl_easy_perform) easy_perform;
  decltype(&::curl_easy_strerror) easy_strerror;
  decltype(&::curl_easy_nextheader) easy_nextheader;
  decltype(&::curl_multi_init) multi_init;
  decltype(&::curl_multi_add_handle) multi_add_handle;
  decltype(&::curl_multi_remove_handle) multi_remove_handle;
  decltype(&::curl_multi_perform) multi_perform;
  decltype(&::curl_multi_poll) multi_poll;
  decltype(&::curl_multi_info_read) multi_info_read;
  decltype(&::curl_share_init) share_init;
  decltype(&::curl_share_setopt) share_setopt;
  decltype(&::curl_slist_append) slist_append;
  decltype(&::curl_slist_free_all) slist_free_all;

  // Opens the library the first time; InvalidOperation, saying what is missing, if it cannot be, then and each time.
  static const WebLibrary& Get();
  // Opens it on a thread of its own, so that the first request finds it open. Whatever fails there is reported by
  // the first `Get`.
  static void OpenAhead();
};

}  // namespace quenzo
