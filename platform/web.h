#pragma once
// Plain web requests: a GET whose answer (a text or a picture) arrives later. The game looks at the request
// on its own frames, so the answer is always taken on the game thread.
//
// Only http and https addresses are fetched, answers are cut off past `maxBytes`, and a request that takes
// too long fails: what comes from the web is untrusted, and the caller parses it defensively.

#include <cstddef>
#include <memory>
#include <string>

namespace gacha {

/// One request. Its fields other than `done` are written before `done` turns true and never after.
class WebRequest {
 public:
  virtual ~WebRequest() = default;
  /// The answer is in (or the request failed).
  virtual bool done() const = 0;
  /// A transport error or a status outside 200..299: `error` says which.
  virtual bool failed() const = 0;
  virtual const std::string& error() const = 0;
  /// The answer's body; empty until done.
  virtual const std::string& body() const = 0;
};

class Web {
 public:
  virtual ~Web() = default;
  /// Starts a GET of `address`. An address that is not plain http(s) fails at once.
  virtual std::shared_ptr<WebRequest> get(const std::string& address, std::size_t maxBytes) = 0;
};

}  // namespace gacha
