#pragma once
// Web requests through libcurl, each on a thread of its own so the frame loop never waits. Only http and
// https are spoken (redirects too), answers stop at their size limit, and a request gives up after
// `timeoutSeconds`. The service waits for its requests' threads when it is destroyed. libcurl is loaded by
// the first request; without it every request fails, saying so.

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
  const CurlLibrary& library();

  long timeoutSeconds_;
  std::once_flag loadOnce_;
  std::unique_ptr<CurlLibrary> library_;  // destroyed after the threads are joined
  struct Running {
    std::thread thread;
    std::shared_ptr<WebRequest> request;
  };
  std::mutex mutex_;
  std::vector<Running> running_;
};

}  // namespace gacha::desktop
