/*
 * Turns the settings text into a map of strings and converts a value only when it is asked for.
 * The typed readers all go through `text`, so an absent key and an empty value look the same to
 * them. A malformed number, ad unit or address is logged at each reading, while a malformed flag
 * falls back silently.
 */
#include "services/ad_settings.h"

#include <cmath>
#include <cstdlib>
#include <optional>

#include "platform/log.h"
#include "platform/render.h"
#include "platform/settings.h"

namespace gacha {
namespace {

// Longest line and value read; the settings are ours, but a damaged file must not cost much.
constexpr std::size_t kLongestValue = 2048;

bool allDigits(std::string_view s) {
  for (const char c : s)
    if (c < '0' || c > '9') return false;
  return !s.empty();
}

}  // namespace

bool isAdUnitId(std::string_view id) {
  constexpr std::string_view prefix = "ca-app-pub-";
  // The exact length, 11 + 16 + 1 + 10 = 38, is checked first so that the fixed positions below
  // are in range: `rest` has 27 characters, with the slash at 16.
  if (id.size() != prefix.size() + 16 + 1 + 10 || !id.starts_with(prefix)) return false;
  const std::string_view rest = id.substr(prefix.size());
  return allDigits(rest.substr(0, 16)) && rest[16] == '/' && allDigits(rest.substr(17));
}

AdSettings AdSettings::parse(std::string_view text) {
  AdSettings settings;
  forEachSettingLine(text, [&](std::string_view key, std::string_view value) {
    // Only a '#' after a blank starts a comment here, so an address ending in "page#top" stays
    // whole.
    if (const auto comment = value.find(" #"); comment != std::string_view::npos)
      value = trimBlanks(value.substr(0, comment));
    // Measured after the comment is cut off; an overlong value is skipped, leaving the key as it
    // was.
    if (value.size() > kLongestValue) return;
    // A key given twice keeps its later value.
    settings.values_[std::string(key)] = std::string(value);
  });
  return settings;
}

AdSettings AdSettings::load(const Resources* resources) {
  const std::optional<std::string> text = resources ? resources->text("settings/ads") : std::nullopt;
  if (!text) {
    log::error("advertising settings: settings/ads is missing; no ad unit is set");
    return {};
  }
  return parse(*text);
}

std::string AdSettings::text(std::string_view key) const {
  const auto it = values_.find(key);
  return it == values_.end() ? std::string() : it->second;
}

bool AdSettings::flag(std::string_view key, bool fallback) const {
  const std::string v = text(key);
  if (v == "true") return true;
  if (v == "false") return false;
  return fallback;
}

float AdSettings::seconds(std::string_view key, float fallback, float max) const {
  const std::string v = text(key);
  if (v.empty()) return fallback;
  char* end = nullptr;
  const float f = std::strtof(v.c_str(), &end);
  // The whole value must be a number, so "5s" is refused. The finiteness test is needed because a
  // NaN would pass both range comparisons.
  if (end == v.c_str() || *end != '\0' || !std::isfinite(f) || f < 0 || f > max) {
    log::error("advertising settings: " + std::string(key) + " is not a number of seconds from 0 to " +
               std::to_string(static_cast<int>(max)));
    return fallback;
  }
  return f;
}

std::string AdSettings::adUnit(std::string_view key) const {
  const std::string v = text(key);
  // An empty value passes without a log line: an unset unit is not an error.
  if (v.empty() || isAdUnitId(v)) return v;
  log::error("advertising settings: " + std::string(key) + " is not an ad unit identifier");
  return {};
}

std::string AdSettings::address(std::string_view key) const {
  const std::string v = text(key);
  if (v.empty() || isWebAddress(v)) return v;
  log::error("advertising settings: " + std::string(key) + " is not an http or https address");
  return {};
}

}  // namespace gacha
