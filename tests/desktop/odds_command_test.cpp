// `gacha --odds`: the odds screen's figures for a save, on standard output, without touching the save.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/prefs_codec.h"
#include "engine/store/file_store.h"
#include "support/scratch_folder.h"

// Starts the game binary as a child process and judges it by its exit status, its captured
// standard output and the state of the data folder afterwards. One test writes a save through
// FileStore, remembers the bytes of the folder's files, runs the child and compares again. The
// other points the child at a folder that was never made. The save has to be closed before the
// bytes are remembered, or the comparison would be against a half-written state.
extern char** environ;

namespace gacha {
namespace {

// Runs the game binary with its standard output in `outFile`; the exit status, or -1.
int runGacha(const std::vector<std::string>& args, const std::filesystem::path& outFile) {
  std::vector<std::string> all{GACHA_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // The pointers lead into the strings held by `all`, so nothing may be added to it after this
  // loop and it must outlive the spawn.
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, GACHA_BINARY, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return -1;
  int status = 0;
  // A child ended by a signal has no exit status, so it also gives -1 and can't pass for a result
  // of 0.
  if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

std::string contents(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(OddsCommand, PrintsTheFiguresOfTheSaveAndLeavesItAsItWas) {
  test::ScratchFolder folder;
  const auto data = folder.path() / "data";
  std::filesystem::create_directories(data);
  {
    // The inner scope destroys the store before the folder is listed and the child starts.
    FileStore store(data);
    store.setInt("NUMOFGETCAPSULE", 40);
    std::vector<std::int32_t> have(300, 0);
    // Entry 0 stays 0 and entries 1 to 15 become 1, which is the 15 looked for in the printed "15
    // / 30".
    for (int itemNo = 1; itemNo <= 15; ++itemNo) have[static_cast<std::size_t>(itemNo)] = 1;  // the first page
    PrefsCodec::SetIntArray(store, "HAVEITEM", have);
    store.setInt("LOCKLEVEL", 1);
    ASSERT_TRUE(store.flush());
  }
  std::vector<std::pair<std::filesystem::path, std::string>> before;
  for (const auto& f : std::filesystem::directory_iterator(data)) before.emplace_back(f.path(), contents(f.path()));

  const auto out = folder.path() / "odds.txt";
  ASSERT_EQ(runGacha({"--odds", "--data-dir", data.string()}, out), 0);
  const std::string text = contents(out);
  EXPECT_NE(text.find("なかま: 15 / 30たい"), std::string::npos) << text;
  EXPECT_NE(text.find("あたらしい なかま: "), std::string::npos) << text;
  EXPECT_NE(text.find("そろうまで へいきん: "), std::string::npos) << text;

  std::size_t files = 0;
  for (const auto& f : std::filesystem::directory_iterator(data)) {
    ++files;
    bool same = false;
    // A file passes if one remembered entry has both its path and its bytes, so a new file matches
    // nothing and fails.
    for (const auto& [path, was] : before) same |= path == f.path() && was == contents(f.path());
    EXPECT_TRUE(same) << f.path() << " changed or appeared";
  }
  // The loop above can't notice a file that was deleted; the count does.
  EXPECT_EQ(files, before.size());
}

TEST(OddsCommand, AFolderWithoutASaveIsAFreshGameAndStaysUnmade) {
  test::ScratchFolder folder;
  const auto data = folder.path() / "never";
  const auto out = folder.path() / "odds.txt";
  ASSERT_EQ(runGacha({"--odds", "--data-dir", data.string()}, out), 0);
  EXPECT_NE(contents(out).find("なかま: 0 / 15たい"), std::string::npos) << contents(out);
  // Reading must not create the folder as a side effect.
  EXPECT_FALSE(std::filesystem::exists(data));
}

}  // namespace
}  // namespace gacha
