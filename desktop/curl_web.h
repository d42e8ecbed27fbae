#pragma once
// Web requests through libcurl, each on a thread of its own so the frame loop never waits. Only http and
// https are spoken (redirects too), answers stop at their size limit, and a request gives up after
// `timeoutSeconds`. Destroying the service calls off every request still running, at once, and waits
// only for their threads to notice (a few milliseconds), never for a slow server. libcurl is loaded by the
// first request; without it every request fails, saying so.

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/web.h"

namespace gacha::desktop {

struct CurlLibrary;

class CurlWeb final : public Web {
 public:
  explicit CurlWeb(long timeoutSeconds = 10);
  ~CurlWeb() override;
  CurlWeb(const CurlWeb&) = delete;
  CurlWeb& operator=(const CurlWeb&) = delete;

  std::shared_ptr<WebRequest> get(const std::string& address, std::size_t maxBytes) override;

 private:
  long timeoutSeconds_;
  std::unique_ptr<CurlLibrary> library_;  // outlives the requests' threads
  struct Running {
    std::thread thread;
    std::shared_ptr<WebRequest> request;
    void* multi;  // the request's libcurl multi handle, woken when the service closes
  };
  /// Set when the service closes: the requests' threads stop their transfers.
  std::shared_ptr<std::atomic<bool>> abort_ = std::make_shared<std::atomic<bool>>(false);
  std::mutex mutex_;
  std::vector<Running> running_;
};

}  // namespace gacha::desktop
