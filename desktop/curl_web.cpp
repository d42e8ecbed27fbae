#include "desktop/curl_web.h"

#include <atomic>

#include "desktop/curl_library.h"
#include "platform/settings.h"

namespace gacha::desktop {
namespace {

class CurlRequest final : public WebRequest {
 public:
  bool done() const override { return done_.load(std::memory_order_acquire); }
  bool failed() const override { return failed_; }
  const std::string& error() const override { return error_; }
  const std::string& body() const override { return body_; }

  void finish(bool failed, std::string error) {
    failed_ = failed;
    error_ = std::move(error);
    if (failed_) body_.clear();
    done_.store(true, std::memory_order_release);
  }

  std::string body_;
  std::size_t maxBytes = 0;
  bool tooLong = false;

 private:
  std::atomic<bool> done_{false};
  bool failed_ = false;
  std::string error_;
};

std::size_t collect(char* data, std::size_t size, std::size_t count, void* user) {
  auto* request = static_cast<CurlRequest*>(user);
  const std::size_t n = size * count;
  if (request->body_.size() + n > request->maxBytes) {
    request->tooLong = true;
    return 0;  // stops the transfer
  }
  request->body_.append(data, n);
  return n;
}

void fetch(const CurlLibrary& lib, const std::string& address, long timeoutSeconds,
           const std::shared_ptr<CurlRequest>& request) {
  if (!lib.initialised) {
    const std::string& problem = lib.library.problem();
    return request->finish(true, problem.empty() ? "libcurl did not start" : problem);
  }
  CURL* curl = lib.easy_init();
  if (!curl) return request->finish(true, "libcurl could not start a request");
  lib.easy_setopt(curl, CURLOPT_URL, address.c_str());
  lib.easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  lib.easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  lib.easy_setopt(curl, CURLOPT_MAXREDIRS, 3L);
  lib.easy_setopt(curl, CURLOPT_TIMEOUT, timeoutSeconds);
  lib.easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeoutSeconds);
  lib.easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  lib.easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request->maxBytes));
  lib.easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  lib.easy_setopt(curl, CURLOPT_WRITEDATA, request.get());
  const CURLcode code = lib.easy_perform(curl);
  long status = 0;
  lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  lib.easy_cleanup(curl);
  if (request->tooLong) return request->finish(true, "the answer is larger than " + std::to_string(request->maxBytes) + " bytes");
  if (code != CURLE_OK) return request->finish(true, lib.easy_strerror(code));
  if (status < 200 || status > 299) return request->finish(true, "HTTP status " + std::to_string(status));
  request->finish(false, "");
}

}  // namespace

CurlWeb::CurlWeb(long timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {}

CurlWeb::~CurlWeb() {
  std::vector<Running> running;
  {
    std::lock_guard lock(mutex_);
    running.swap(running_);
  }
  for (Running& r : running) r.thread.join();
}

const CurlLibrary& CurlWeb::library() {
  // On the first request's thread, so neither the start nor a frame waits for libcurl to load.
  std::call_once(loadOnce_, [this] { library_ = std::make_unique<CurlLibrary>(); });
  return *library_;
}

std::shared_ptr<WebRequest> CurlWeb::get(const std::string& address, std::size_t maxBytes) {
  auto request = std::make_shared<CurlRequest>();
  request->maxBytes = maxBytes;
  if (!isWebAddress(address)) {
    request->finish(true, "not an http or https address");
    return request;
  }
  std::lock_guard lock(mutex_);
  // Threads whose request is done are joined here, so a long run does not collect them.
  std::erase_if(running_, [](Running& r) {
    if (!r.request->done()) return false;
    r.thread.join();
    return true;
  });
  running_.push_back(
      {std::thread([this, address, timeout = timeoutSeconds_, request] { fetch(library(), address, timeout, request); }),
       request});
  return request;
}

}  // namespace gacha::desktop
