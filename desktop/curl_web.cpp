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

  // The release store comes last and pairs with the acquire load in done(), so a reader that sees
  // true also sees the final body, flag and error. A failed request keeps no partial body.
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
  // Checked before appending: with a limit of 10 and 8 bytes held, 2 more fit but 3 stop the
  // transfer.
  if (request->body_.size() + n > request->maxBytes) {
    request->tooLong = true;
    return 0;  // stops the transfer
  }
  request->body_.append(data, n);
  return n;
}

// How often a transfer that has nothing to do looks whether the service is closing, milliseconds.
constexpr int kAbortCheckMillis = 20;

/// Runs the transfer on a multi handle of its own, waking at least every kAbortCheckMillis (and at once on
/// `curl_multi_wakeup`) to see whether it was called off.
CURLcode perform(const CurlLibrary& lib, CURL* curl, CURLM* multi, const std::atomic<bool>& abort) {
  lib.multi_add_handle(multi, curl);
  CURLcode result = CURLE_OK;
  for (int running = 1; running > 0;) {
    if (abort.load(std::memory_order_acquire)) {
      result = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    if (lib.multi_perform(multi, &running) != CURLM_OK) {
      result = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = lib.multi_info_read(multi, &queued))
      if (message->msg == CURLMSG_DONE) result = message->data.result;
    if (running > 0) lib.multi_poll(multi, nullptr, 0, kAbortCheckMillis, nullptr);
  }
  lib.multi_remove_handle(multi, curl);
  return result;
}

void fetch(const CurlLibrary& lib, const std::string& address, long timeoutSeconds,
           const std::shared_ptr<CurlRequest>& request, CURLM* multi, const std::atomic<bool>& abort) {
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
  const CURLcode code = perform(lib, curl, multi, abort);
  long status = 0;
  lib.easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
  lib.easy_cleanup(curl);
  if (abort.load(std::memory_order_acquire)) return request->finish(true, "called off: the game is quitting");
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
  // Quitting never waits on a slow server: every request still running is called off (the save is
  // written before the service goes).
  abort_->store(true, std::memory_order_release);
  if (running.empty()) return;  // then libcurl may never have been loaded
  for (Running& r : running) library_->multi_wakeup(r.multi);
  for (Running& r : running) {
    r.thread.join();
    library_->multi_cleanup(r.multi);
  }
}  // the library's global clean-up comes after every thread is done

std::shared_ptr<WebRequest> CurlWeb::get(const std::string& address, std::size_t maxBytes) {
  auto request = std::make_shared<CurlRequest>();
  request->maxBytes = maxBytes;
  if (!isWebAddress(address)) {
    request->finish(true, "not an http or https address");
    return request;
  }
  std::lock_guard lock(mutex_);
  // Loaded by the first request, so that a start never maps libcurl and all it brings.
  if (!library_) library_ = std::make_unique<CurlLibrary>();
  const CurlLibrary& lib = *library_;
  if (!lib.initialised) {
    const std::string& problem = lib.library.problem();
    request->finish(true, problem.empty() ? "libcurl did not start" : problem);
    return request;
  }
  // Threads whose request is done are joined here, so a long run does not collect them.
  std::erase_if(running_, [&lib](Running& r) {
    if (!r.request->done()) return false;
    r.thread.join();
    lib.multi_cleanup(r.multi);
    return true;
  });
  CURLM* multi = lib.multi_init();
  if (!multi) {
    request->finish(true, "libcurl could not start a request");
    return request;
  }
  running_.push_back({std::thread([&lib, address, timeout = timeoutSeconds_, request, multi, abort = abort_] {
                        fetch(lib, address, timeout, request, multi, *abort);
                      }),
                      request, multi});
  return request;
}

}  // namespace gacha::desktop
