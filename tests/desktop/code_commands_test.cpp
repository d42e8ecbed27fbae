// `gacha --export-code` and `--import-code` on real data folders: a save moves exactly, the save it
// replaces is kept as --reset keeps it, and a code cut short or mistyped changes nothing.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/moving_code.h"
#include "core/save_transfer.h"
#include "engine/store/file_store.h"
#include "engine/store/folder_lock.h"
#include "support/sample_saves.h"
#include "support/scratch_folder.h"

// POSIX leaves this declaration to the program; it is handed to posix_spawn so that the child runs
// with the test's own environment.
extern char** environ;

namespace gacha {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  // Stays -1 when the spawn fails or a signal ends the child; a real exit code is 0 to 255, so the
  // two can't be confused.
  int status = -1;
  std::string out, err;
};

// A file that can't be opened gives an empty string rather than a failure, so a missing backup
// shows up in the checks on its contents. Binary mode keeps the bytes as they were written.
std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The game binary with these arguments and `input` on its standard input.
Outcome gacha(std::vector<std::string> args, const fs::path& scratch, const std::string& input = {}) {
  // The insertion comes before any pointer is taken, because it may move the strings. From here
  // until the spawn returns, `args` must stay untouched: `argv` points straight into it.
  args.insert(args.begin(), GACHA_BINARY);
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const fs::path in = scratch / "stdin.txt", out = scratch / "stdout.txt", err = scratch / "stderr.txt";
  // The unnamed stream closes at the end of this statement, so the input is complete on disk
  // before the child opens it.
  std::ofstream(in, std::ios::binary) << input;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
  // Each run truncates the files of the run before, so leftover text can't satisfy a check. Runs
  // sharing one scratch folder must therefore follow one another, never overlap.
  posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Outcome run;
  pid_t pid = 0;
  // posix_spawn returns an error number instead of setting errno, and 0 means started. It doesn't
  // search PATH, so GACHA_BINARY has to be a usable path.
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&files);
  run.out = slurp(out);
  run.err = slurp(err);
  return run;
}

// Returns void because ASSERT_TRUE needs it. A failed flush is reported and ends only this helper;
// the calling test goes on.
void writeSave(const fs::path& folder, const MemoryStore& save) {
  fs::create_directories(folder);
  FileStore store(folder);
  replaceSave(store, save);
  ASSERT_TRUE(store.flush());
}

TEST(CodeCommandsTest, ASaveMovesExactlyAndTheOneItReplacesIsKept) {
  test::ScratchFolder scratch;
  const fs::path from = scratch.path() / "from", to = scratch.path() / "to";
  const MemoryStore complete = test::completeSave(3), fresh = test::newGameSave();
  writeSave(from, complete);
  writeSave(to, fresh);

  const Outcome exported = gacha({"--export-code", "--data-dir", from.string()}, scratch.path());
  ASSERT_EQ(exported.status, 0) << exported.err;
  ASSERT_EQ(exported.out.back(), '\n');
  // The printed newline is dropped for the argument form, while the piped round below sends
  // `exported.out` with the newline still on it.
  const std::string code = exported.out.substr(0, exported.out.size() - 1);
  EXPECT_LT(code.size(), 600u);
  EXPECT_EQ(FileStore::read(from).values.values(), complete.values()) << "exporting changes nothing";

  // Typed as an argument, and piped in (as it was printed).
  for (const bool piped : {false, true}) {
    // Both rounds start from the same replaced save and no backup, so the second can't pass on
    // what the first left behind.
    writeSave(to, fresh);
    fs::remove(to / kResetBackupName);
    const Outcome imported = piped ? gacha({"--import-code", "-", "--data-dir", to.string()}, scratch.path(), exported.out)
                               : gacha({"--import-code", code, "--data-dir", to.string()}, scratch.path());
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(imported.out.find(kResetBackupName), std::string::npos) << imported.out;
    EXPECT_EQ(FileStore::read(to).values.values(), complete.values());
    // One step back: the backup imports as the save that was replaced.
    MemoryStore before;
    // A false result is the successful import here: `before` must then hold the values of the
    // replaced save.
    EXPECT_FALSE(importSaveText(before, slurp(to / kResetBackupName)));
    EXPECT_EQ(before.values(), fresh.values());
  }

  // Cut short, one letter changed, or not a code at all: refused, and nothing in the folder changes.
  std::string changed = code;
  // The replacement always differs from the letter at index 7: a Q becomes R, anything else
  // becomes Q. A fixed Q would leave a code that already has Q there intact, and it would be
  // imported.
  changed[7] = changed[7] == 'Q' ? 'R' : 'Q';
  // The rounds above left a backup, which would make the check that none exists fail for every bad
  // code.
  fs::remove(to / kResetBackupName);
  writeSave(to, fresh);
  const auto folderBefore = FileStore::read(to).values.values();
  // In turn: the last six characters missing, one letter altered, a short word, and an empty
  // argument, which still reaches the program as an argument of its own.
  for (const std::string& bad : {code.substr(0, code.size() - 6), changed, std::string("MILNEA"), std::string()}) {
    const Outcome refused = gacha({"--import-code", bad, "--data-dir", to.string()}, scratch.path());
    EXPECT_EQ(refused.status, 1) << bad;
    EXPECT_NE(refused.err.find("Could not import the moving code: "), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("nothing was changed"), std::string::npos) << refused.err;
    EXPECT_EQ(FileStore::read(to).values.values(), folderBefore);
    EXPECT_FALSE(fs::exists(to / kResetBackupName));
  }
  // A code of a save without its collection is not a save to replace one with.
  MemoryStore partial = fresh;
  // The code is built from the altered save in this process, so it is undamaged and the refusal
  // has to come from what it contains. The message must name the absent key.
  partial.deleteKey("HAVEITEM");
  const Outcome noCollection = gacha({"--import-code", movingCode(partial), "--data-dir", to.string()}, scratch.path());
  EXPECT_EQ(noCollection.status, 1);
  EXPECT_NE(noCollection.err.find("HAVEITEM"), std::string::npos) << noCollection.err;
}

TEST(CodeCommandsTest, ImportSaveKeepsTheSaveItReplacesAndBothWaitForAGame) {
  test::ScratchFolder scratch;
  const fs::path data = scratch.path() / "data", file = scratch.path() / "export.txt";
  writeSave(data, test::newGameSave());
  // As an unnamed stream, this file is closed before the game is started to read it.
  std::ofstream(file) << exportSaveText(test::monthSave());
  const Outcome imported = gacha({"--import-save", file.string(), "--data-dir", data.string()}, scratch.path());
  ASSERT_EQ(imported.status, 0) << imported.err;
  MemoryStore before;
  EXPECT_FALSE(importSaveText(before, slurp(data / kResetBackupName)));
  EXPECT_EQ(before.values(), test::newGameSave().values());

  FolderLock::Outcome lockOutcome{};
  std::string error;
  // The test process plays the running game: `running` stays in scope to the end of the test, past
  // both child runs.
  const auto running = FolderLock::take(data, FolderLock::Mode::Exclusive, 0, lockOutcome, error);  // a game
  ASSERT_EQ(lockOutcome, FolderLock::Outcome::Taken) << error;
  // One command would write to the folder and the other only reads it, yet both must be refused
  // while the lock is taken.
  for (const auto& args : {std::vector<std::string>{"--import-code", movingCode(test::completeSave())},
                           std::vector<std::string>{"--export-code"}}) {
    std::vector<std::string> all = args;
    all.insert(all.end(), {"--data-dir", data.string()});
    const Outcome run = gacha(all, scratch.path());
    EXPECT_EQ(run.status, 1) << args.front();
    EXPECT_NE(run.err.find("already running"), std::string::npos) << run.err;
  }
  // The expected values are those of the earlier --import-save, not the new game the folder
  // started with; the complete save offered under the lock must not have arrived.
  EXPECT_EQ(FileStore::read(data).values.values(), test::monthSave().values());
}

}  // namespace
}  // namespace gacha
