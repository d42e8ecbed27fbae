#pragma once
// Developer log lines. The driver decides where they go (stderr on the desktop, a capture in tests).

#include <functional>
#include <string_view>

namespace gacha::log {

enum class Level { Info, Warning, Error };

using Sink = std::function<void(Level, std::string_view)>;

/// Replaces the sink and returns the previous one; an empty sink restores the default (stderr).
Sink setSink(Sink sink);

void write(Level level, std::string_view text);
inline void info(std::string_view text) { write(Level::Info, text); }
inline void warning(std::string_view text) { write(Level::Warning, text); }
inline void error(std::string_view text) { write(Level::Error, text); }

}  // namespace gacha::log
