// The local analytics log: one well-formed JSON line per event.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/analytics/event_log.h"
#include "support/scratch_folder.h"
#include "support/test_driver.h"

namespace gacha {
namespace {

// Checks the text of a log line through the formatter alone, then has a real logger write two
// events to a scratch file and checks their order, their number and the file's access rights.
TEST(EventLogAnalytics, WritesOneEscapedJsonLinePerEvent) {
  EXPECT_EQ(EventLogAnalytics::line(DateTime::fromParts(2024, 1, 1, 9, 0, 5), "get_capsule_100"),
            R"({"time":"2024-01-01T09:00:05Z","event":"get_capsule_100"})");
  EXPECT_EQ(EventLogAnalytics::line(DateTime::fromParts(2024, 1, 1), "a\"b\\c\n"),
            R"({"time":"2024-01-01T00:00:00Z","event":"a\"b\\c\u000a"})");

  test::ScratchFolder folder;
  const auto file = folder.path() / "analytics.jsonl";
  test::ManualClock clock;
  {
    EventLogAnalytics log(file, clock);
    log.logAppOpen();
    log.logEvent("item_complete");
  }
  // Reading starts after the inner block has destroyed the logger, so buffered output can't hide a
  // line.
  std::ifstream in(file);
  std::string first, second, third;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_NE(first.find("\"app_open\""), std::string::npos);
  EXPECT_NE(second.find("\"item_complete\""), std::string::npos);
  EXPECT_FALSE(std::getline(in, third));
  EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

}  // namespace
}  // namespace gacha
