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
  initialised = library.loaded() && global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

CurlLibrary::~CurlLibrary() {
  if (initialised) global_cleanup();
}

}  // namespace gacha::desktop
