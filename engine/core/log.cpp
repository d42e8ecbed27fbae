/*
 * Hands each message to the installed sink, or prints it to stderr with a level prefix when none
 * is set.
 */
#include "platform/log.h"

#include <cstdio>
#include <utility>

namespace gacha::log {
namespace {

Sink& currentSink() {
  static Sink sink;
  return sink;
}

const char* prefix(Level level) {
  switch (level) {
    case Level::Info: return "";
    case Level::Warning: return "warning: ";
    case Level::Error: return "error: ";
  }
  return "";
}

}  // namespace

Sink setSink(Sink sink) { return std::exchange(currentSink(), std::move(sink)); }

void write(Level level, std::string_view text) {
  if (const Sink& sink = currentSink()) {
    sink(level, text);
    return;
  }
  // The text need not end in a zero byte, so its length is given as the precision.
  std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(text.size()), text.data());
}

}  // namespace gacha::log
