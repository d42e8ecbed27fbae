/*
 * Binds libcurl's functions by name at run time and pairs the library's global set-up with its
 * clean-up. CurlWeb creates the object on its first valid request and reads `initialised` before
 * calling any of the pointers.
 */
#include "desktop/curl_library.h"

namespace gacha::desktop {

CurlLibrary::CurlLibrary() : library("libcurl.so.4", "libcurl, for the icon ads' downloads") {
  library.bind(global_init, "curl_global_init");
  library.bind(global_cleanup, "curl_global_cleanup");
  library.bind(easy_init, "curl_easy_init");
  library.bind(easy_setopt, "curl_easy_setopt");
  library.bind(easy_perform, "curl_easy_perform");
  library.bind(easy_getinfo, "curl_easy_getinfo");
  library.bind(easy_cleanup, "curl_easy_cleanup");
  library.bind(easy_strerror, "curl_easy_strerror");
  library.bind(multi_init, "curl_multi_init");
  library.bind(multi_cleanup, "curl_multi_cleanup");
  library.bind(multi_add_handle, "curl_multi_add_handle");
  library.bind(multi_remove_handle, "curl_multi_remove_handle");
  library.bind(multi_perform, "curl_multi_perform");
  library.bind(multi_info_read, "curl_multi_info_read");
  library.bind(multi_poll, "curl_multi_poll");
  library.bind(multi_wakeup, "curl_multi_wakeup");
  // The && order matters: global_init is called only once the library has loaded.
  initialised = library.loaded() && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

CurlLibrary::~CurlLibrary() {
  // Runs only after a successful set-up, and before the member `library` is destroyed.
  if (initialised) global_cleanup();
}

}  // namespace gacha::desktop
