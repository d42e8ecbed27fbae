// Handing notifications due after quitting to the session's timers: the command lines each gets (no
// shell, our data never an option), the list kept for the next launch, and withdrawing them all by name.
// Stand-ins for systemd-run and systemctl on PATH note their arguments.

#include "desktop/session_timers.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/scoped_env.h"
#include "support/scratch_folder.h"

namespace gacha {
namespace {

using desktop::SessionTimers;

// Checks the commands SessionTimers issues and the list it keeps, without touching the real
// session. This harness fills a scratch folder with small scripts named systemd-run and systemctl
// and makes it the whole PATH, so a handover or withdrawal runs them and they append their
// arguments to a file. The tests read that file back through calls() and compare it with unit
// names, due times and the kept list. One test runs the real game binary instead, to show that the
// data folder survives the trip through the environment.
struct Timers {
  // The status is what the fake systemd-run exits with, so 1 plays a session that refuses timers.
  // The fake systemctl exits with 0 either way.
  explicit Timers(int runStatus = 0) {
    std::filesystem::create_directories(bin);
    std::filesystem::create_directories(data);
    for (const char* name : {"systemd-run", "systemctl"}) {
      const auto file = bin / name;
      // One argument per line, then a line of dashes to close the call. The script gets by with
      // the shell's built-in commands, since PATH holds nothing but these two files.
      std::ofstream(file) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done >> '" << log.string()
                          << "'\necho ---- >> '" << log.string() << "'\nexit "
                          << (std::string(name) == "systemd-run" ? runStatus : 0) << "\n";
      ::chmod(file.c_str(), 0700);
    }
  }
  /// Each call's arguments, one list per call.
  std::vector<std::vector<std::string>> calls() const {
    // Starts with one open list, and each line of dashes opens another, so the last is always left
    // over and is dropped at the end. With no file yet, that leaves no calls at all. An argument
    // containing a line break would come back as two.
    std::vector<std::vector<std::string>> out(1);
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) {
      if (line == "----") out.emplace_back();
      else out.back().push_back(line);
    }
    out.pop_back();
    return out;
  }

  test::ScratchFolder scratch;
  // Members are initialised in this order: the paths need scratch, PATH needs bin, and the timers
  // need data. The space and the dash in the data folder's name would show up if it were split or
  // taken for an option.
  std::filesystem::path bin = scratch.path() / "bin", data = scratch.path() / "data with space -x",
                        log = scratch.path() / "calls.txt";
  test::ScopedEnv path{"PATH", bin.c_str()};
  SessionTimers timers{data, "/opt/gacha/gacha"};
};

// The body carries a tab and a line break on purpose, because the kept list separates its fields
// with tabs and its entries with line breaks.
PendingNotification pending(const std::string& title, std::int64_t unixSeconds, bool reward) {
  PendingNotification p;
  p.content.title = title;
  p.content.body = "tab\there\nand a line";
  p.content.userData = {{"isReward", reward}};
  p.due = DateTime::fromUnixSeconds(static_cast<double>(unixSeconds));
  return p;
}

TEST(SessionTimersTest, EachNotificationBecomesANamedTimerThatShowsIt) {
  Timers t;
  // Both notifications are handed over in one call, yet each is expected to cause its own run of
  // systemd-run.
  ASSERT_TRUE(t.timers.handOver({pending("ミルネアガチャ", 1700000600, false), pending("ダウンロード記念！", 1700086400, true)}));
  const auto calls = t.calls();
  ASSERT_EQ(calls.size(), 2u);
  const std::vector<std::string>& first = calls[0];
  const std::string unit = t.timers.unitName(0);
  EXPECT_TRUE(unit.starts_with("milnea-gacha-"));
  EXPECT_NE(unit, t.timers.unitName(1));
  EXPECT_NE(std::find(first.begin(), first.end(), "--user"), first.end());
  EXPECT_NE(std::find(first.begin(), first.end(), "--unit=" + unit), first.end());
  // The due time is passed as seconds since the epoch, which leaves no time zone to interpret.
  EXPECT_NE(std::find(first.begin(), first.end(), "--on-calendar=@1700000600"), first.end());
  // After "--" comes our own command; the data folder is in the unit's environment.
  auto dashes = std::find(first.begin(), first.end(), "--");
  ASSERT_NE(dashes, first.end());
  const std::vector<std::string> command(dashes + 1, first.end());
  // The command carries only the notification's index. Its texts stay in the kept list, where the
  // launched program looks them up.
  EXPECT_EQ(command, (std::vector<std::string>{"/opt/gacha/gacha", "--show-notification", "0"}));
  // Searched only before the dashes, so the setting has to be an option of the timer and not an
  // argument of the game.
  EXPECT_NE(std::find(first.begin(), dashes, "--setenv=MILNEA_GACHA_DATA_DIR=" + std::filesystem::absolute(t.data).string()),
            dashes);

  // Kept for the next launch, the texts whole but for tabs and line breaks.
  const auto kept = t.timers.handedOver();
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept[1].unit, t.timers.unitName(1));
  EXPECT_EQ(kept[1].notification.content.title, "ダウンロード記念！");
  EXPECT_TRUE(kept[1].notification.content.flag("isReward"));
  EXPECT_FALSE(kept[0].notification.content.flag("isReward"));
  EXPECT_EQ(kept[0].notification.content.body, "tab here and a line");
  EXPECT_EQ(kept[0].notification.due, DateTime::fromUnixSeconds(1700000600));
  EXPECT_EQ(desktop::handedOverContent(t.data, 1)->title, "ダウンロード記念！");
  // Two entries have indexes 0 and 1, so 2 is the first index without content.
  EXPECT_FALSE(desktop::handedOverContent(t.data, 2));
}

TEST(SessionTimersTest, AFolderNamedWithWhatSystemdExpandsReachesTheTimerAsItIs) {
  // systemd expands $VAR, ${VAR} and % specifiers in a unit's command line when it runs it.
  test::ScratchFolder scratch;
  // Gathers quotes, a semicolon, variables, percent signs and a line break in one folder name.
  const std::filesystem::path data = scratch.path() / "my \"saves\"; 'x' $HOME ${X} %h %% $$\nnext line";
  std::filesystem::create_directories(data);
  SessionTimers timers{data, GACHA_BINARY};
  const auto command = timers.timerCommand(0, DateTime::fromUnixSeconds(1700000600));
  const auto dashes = std::find(command.begin(), command.end(), "--");
  ASSERT_NE(dashes, command.end());
  // The name may appear only as the value of the setting before the dashes, so no dollar or
  // percent sign is left for systemd to expand in the command.
  for (auto a = dashes + 1; a != command.end(); ++a)
    EXPECT_EQ(a->find_first_of("$%"), std::string::npos) << "reaches the command line: " << *a;
  const std::string setting = "--setenv=" + std::string(SessionTimers::kDataFolderVariable) + "=";
  const auto env = std::find_if(command.begin(), dashes, [&](const std::string& a) { return a.starts_with(setting); });
  ASSERT_NE(env, dashes);
  EXPECT_EQ(env->substr(setting.size()), data.string());

  // What the timer runs finds the folder through that variable: the handed-over notification is read
  // from it (and, with no session bus here, not shown).
  std::ofstream(data / SessionTimers::kFileName)
      << desktop::formatHandOver({{timers.unitName(0), pending("ダウンロード記念！", 1700086400, true)}});
  // Set in this process and inherited by the binary started below, as the timer's setting would
  // be.
  test::ScopedEnv folder{SessionTimers::kDataFolderVariable, data.c_str()};
  // Points at a socket that does not exist, so the binary reads the notification but cannot show
  // it, and no real desktop gets a popup.
  test::ScopedEnv noBus{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus"};
  const std::string log = (scratch.path() / "log.txt").string();
  // The folder's name is left out of this shell line and travels only in the environment. The
  // error output goes to a file so that its text can be checked.
  const std::string run = std::string("'") + GACHA_BINARY + "' --show-notification 0 2> '" + log + "'";
  EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 1);
  std::ifstream in(log);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\"ダウンロード記念！\" is not shown"), std::string::npos) << text.str();
}

TEST(SessionTimersTest, WithdrawingStopsEveryOneByNameAndForgetsThem) {
  Timers t;
  ASSERT_TRUE(t.timers.handOver({pending("a", 1700000600, false), pending("b", 1700086400, true)}));
  t.timers.withdrawAll();
  const auto calls = t.calls();
  // Two runs from the handover and a single one for the withdrawal, which names all units at once
  // and so comes last, at index 2.
  ASSERT_EQ(calls.size(), 3u);
  const std::string u0 = t.timers.unitName(0), u1 = t.timers.unitName(1);
  // Both halves of each unit are stopped: the timer that waits and the service it starts.
  EXPECT_EQ(calls[2], (std::vector<std::string>{"--user", "--quiet", "stop", "--", u0 + ".timer", u0 + ".service",
                                                u1 + ".timer", u1 + ".service"}));
  EXPECT_TRUE(t.timers.handedOver().empty());
  t.timers.withdrawAll();  // nothing left: nothing is run
  EXPECT_EQ(t.calls().size(), 3u);
}

TEST(SessionTimersTest, WithoutAUserManagerNothingIsKept) {
  // With systemd-run failing, handOver has to report false and leave no entry behind, or the next
  // launch would count on a timer that does not exist.
  Timers t(1);
  EXPECT_FALSE(t.timers.handOver({pending("a", 1700000600, false)}));
  EXPECT_TRUE(t.timers.handedOver().empty());
}

TEST(SessionTimersTest, DamagedLinesOfTheKeptListAreLeftOut) {
  // Only the first line has all nine fields and a number in the second. The next is too short and
  // the last has text where the number belongs, so each is dropped without losing the good one.
  const std::string text = "unit-a\t638400000000000000\t1\tt\ts\tb\ti\tsi\tc\n"
                           "only\tthree\tfields\n"
                           "unit-b\tnot-a-number\t0\tt\ts\tb\ti\tsi\tc\n";
  const auto list = desktop::parseHandOver(text);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].unit, "unit-a");
}

}  // namespace
}  // namespace gacha
