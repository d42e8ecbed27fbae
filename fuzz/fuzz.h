#pragma once
// Shared by the fuzz targets: stop the run with a message when a property fails, keep log lines quiet.

#include <cstdio>
#include <cstdlib>

#include "platform/log.h"

#define FUZZ_CHECK(condition)                                                          \
  do {                                                                                 \
    if (!(condition)) {                                                                \
      std::fprintf(stderr, "%s:%d: property failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                    \
    }                                                                                  \
  } while (false)

inline void quietLog() {
  static const bool once = [] {
    gacha::log::setSink([](gacha::log::Level, std::string_view) {});
    return true;
  }();
  (void)once;
}
