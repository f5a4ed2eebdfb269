// The web transfer library's functions, for the requests behind `WWW` and the uploads: the library is opened when
// the first of them is made, or ahead of it on a thread, not as the program starts.
#pragma once

#include <curl/curl.h>

#include "engine/base/shared_library.h"

namespace quenzo {

// Each function the code calls, as F(field, symbol): a field named `field` holds the library's `symbol`.
#define QUENZO_WEB_FUNCTIONS(F)                    \
  F(easy_init, curl_easy_init)                     \
  F(easy_cleanup, curl_easy_cleanup)               \
  F(easy_setopt, curl_easy_setopt)                 \
  F(easy_getinfo, curl_easy_getinfo)               \
  F(easy_perform, curl_easy_perform)               \
  F(easy_strerror, curl_easy_strerror)             \
  F(easy_nextheader, curl_easy_nextheader)         \
  F(multi_init, curl_multi_init)                   \
  F(multi_add_handle, curl_multi_add_handle)       \
  F(multi_remove_handle, curl_multi_remove_handle) \
  F(multi_perform, curl_multi_perform)             \
  F(multi_poll, curl_multi_poll)                   \
  F(multi_info_read, curl_multi_info_read)         \
  F(share_init, curl_share_init)                   \
  F(share_setopt, curl_share_setopt)               \
  F(slist_append, curl_slist_append)               \
  F(slist_free_all, curl_slist_free_all)

struct WebLibrary {
  QUENZO_WEB_FUNCTIONS(QUENZO_LIBRARY_FIELD)

  // Opens the library the first time; InvalidOperation, saying what is missing, if it cannot be, then and each time.
  static const WebLibrary& Get();
  // Opens it on a thread of its own, so that the first request finds it open. Whatever fails there is reported by
  // the first `Get`.
  static void OpenAhead();
};

}  // namespace quenzo
