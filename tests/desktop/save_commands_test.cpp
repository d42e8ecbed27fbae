// The real `gacha` binary on a data folder: one game or save command at a time, an export that changes
// nothing and fails loudly without a good save, a FIFO where the save should be, and saves that fail.

#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/store/file_store.h"
#include "engine/store/folder_lock.h"
#include "support/scratch_folder.h"

extern char** environ;

namespace gacha {
namespace {

namespace fs = std::filesystem;

struct Finished {
  // A program ended by a signal also leaves -1, since it has no exit status.
  int status = -1;  ///< the exit status; -1 when it did not run, -2 when it was stopped after hanging
  // Standard error, read once the program has ended by itself; it stays empty when the spawn
  // failed or the run was stopped.
  std::string err;
};

/// Runs a program (found on PATH) with arguments, standard error to a file; stopped after 30 s.
Finished runCommand(std::vector<std::string> all, const fs::path& scratch) {
  // The pointers lead into the strings of all, which is taken by value so that they are mutable
  // and outlive the spawn.
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Each run truncates this file, so it holds the latest run only. The scratch folder should not
  // be the data folder itself, or the file would show up in a listing of it.
  const fs::path errFile = scratch / "stderr.txt";
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // Empty standard input, so a program that reads it sees the end at once instead of waiting on a
  // terminal.
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  Finished run;
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) return run;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // WNOHANG gives 0 while the child still runs, so the loop can check the deadline every 20 ms. A
  // child past it is killed and reaped, and its caller sees -2, which no test expects as a status.
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      run.status = -2;
      return run;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (WIFEXITED(status)) run.status = WEXITSTATUS(status);
  std::ifstream in(errFile);
  std::stringstream text;
  text << in.rdbuf();
  run.err = text.str();
  return run;
}

/// Runs the game binary with arguments, standard error to a file; stopped after 30 s.
Finished runGacha(const std::vector<std::string>& args, const fs::path& scratch) {
  std::vector<std::string> all{GACHA_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  return runCommand(std::move(all), scratch);
}

/// A folder nobody can write while the game runs: for root, who writes anywhere, a read-only mount of it
/// in a mount namespace of the game's own (`unshare`); for anyone else, mode 0500.
class ReadOnlyFolder {
 public:
  // Mode bits do not hold root back, so root needs a mount namespace, and running `true` in one
  // tells whether the system allows that. For root the folder itself is left as it is; only a game
  // started through run() sees it read-only.
  explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
    if (::geteuid() != 0) {
      // Read and execute stay, so the folder can still be listed and its files opened; what goes
      // is adding, renaming and removing entries.
      fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
      ready_ = true;
    } else {
      ready_ = runCommand({"unshare", "-m", "true"}, folder_.parent_path()).status == 0;
    }
  }
  ~ReadOnlyFolder() {
    std::error_code ec;
    // Gives the owner write access again so that the folder's contents can be removed afterwards.
    // The error code overload keeps a failure from throwing out of the destructor.
    if (::geteuid() != 0) fs::permissions(folder_, fs::perms::owner_all, ec);
  }
  bool ready() const { return ready_; }
  /// The game with these arguments while the folder is read-only.
  Finished run(const std::vector<std::string>& args, const fs::path& scratch) const {
    if (::geteuid() != 0) return runGacha(args, scratch);
    // The word after the script becomes $0, here the folder, and the rest become "$@", here the
    // game and its arguments, so paths with spaces need no quoting. The folder is mounted over
    // itself read-only, and exec then replaces the shell, so the status and the 30 s limit apply
    // to the game itself. The mount belongs to the namespace and goes away with it.
    std::vector<std::string> all{"unshare", "-m", "sh", "-c", "mount -o bind,ro \"$0\" \"$0\" && exec \"$@\"",
                                 folder_.string(), GACHA_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    return runCommand(std::move(all), scratch);
  }

 private:
  fs::path folder_;
  bool ready_ = false;
};

/// Every entry of a folder with its bytes (a FIFO or folder as its kind), to see that nothing changed.
std::map<std::string, std::string> listing(const fs::path& folder) {
  // Sorted by name, so two listings compare equal whatever order the directory is read in.
  std::map<std::string, std::string> out;
  std::error_code ec;
  // With the error code a folder that does not exist gives an empty map instead of an exception;
  // the "noFolder" case below relies on it.
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    std::string& what = out[entry.path().filename().string()];
    // The kind is checked before anything is opened, because opening a FIFO that has no writer
    // would block the test.
    if (entry.is_regular_file()) {
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream text;
      text << in.rdbuf();
      what = text.str();
    } else {
      what = entry.is_fifo() ? "(fifo)" : "(other)";
    }
  }
  return out;
}

// Makes the folder if needed and stores one value in it. The store is gone by the time this
// returns, so the game does not run beside it.
void writeSave(const fs::path& folder, int coins) {
  fs::create_directories(folder);
  FileStore store(folder);
  store.setInt("NUMOFCOIN", coins);
  store.flush();
}

// The test process plays the part of a running game by holding the exclusive lock itself. Each
// command must then exit with 1, say why, and leave the folder as it was.
TEST(SaveCommandsTest, TheDataFolderHoldsOneGameAtATime) {
  test::ScratchFolder scratch;
  const fs::path data = scratch.path() / "data";
  writeSave(data, 7);
  const fs::path backup = scratch.path() / "backup.txt";
  // A readable source, since an import reads it before it asks for the lock; without it the
  // refusal would be about the file.
  std::ofstream(backup) << "NUMOFCOIN\tint\t50\n";
  FolderLock::Outcome outcome{};
  std::string error;
  // Kept in a named variable so that the lock object lives until the end of the test.
  const auto running = FolderLock::take(data, FolderLock::Mode::Exclusive, 0, outcome, error);  // a game
  ASSERT_EQ(outcome, FolderLock::Outcome::Taken) << error;
  // Listed once the lock is taken, so whatever taking it leaves in the folder is in both listings.
  const auto before = listing(data);
  const std::vector<std::vector<std::string>> commands = {{"--headless", "--frames", "1"},
                                                          {"--import-save", backup.string()},
                                                          {"--reset"},
                                                          {"--export-save", (scratch.path() / "out.txt").string()}};
  for (auto args : commands) {
    args.insert(args.end(), {"--data-dir", data.string()});
    const Finished run = runGacha(args, scratch.path());
    EXPECT_EQ(run.status, 1) << args.front();
    EXPECT_NE(run.err.find("already running"), std::string::npos) << args.front() << ": " << run.err;
  }
  EXPECT_EQ(listing(data), before);
  EXPECT_FALSE(fs::exists(scratch.path() / "out.txt"));
}

TEST(SaveCommandsTest, ExportChangesNothingAndFailsWithoutAGoodSave) {
  // One state of the data folder: prepare builds it, and says is a piece of the message the export
  // must print. Lambdas without captures convert to the plain function pointer.
  struct Case {
    const char* name;
    void (*prepare)(const fs::path& data);
    const char* says;
  };
  const Case cases[] = {
      {"bothDamaged",
       [](const fs::path& data) {
         fs::create_directories(data);
         std::ofstream(data / "prefs.txt") << "not a save";
         std::ofstream(data / "prefs.txt.bak") << "nor this";
       },
       "damaged too"},
      {"fifo",
       [](const fs::path& data) {
         fs::create_directories(data);
         ::mkfifo((data / "prefs.txt").c_str(), 0600);
       },
       "not a regular file"},
      {"noSave", [](const fs::path& data) { fs::create_directories(data); }, "no save"},
      {"noFolder", [](const fs::path&) {}, "no save"},
  };
  for (const Case& c : cases) {
    // A new scratch folder for each case, so no state carries over from the one before.
    test::ScratchFolder scratch;
    const fs::path data = scratch.path() / "data";
    c.prepare(data);
    const auto before = listing(data);
    const fs::path out = scratch.path() / "out.txt";
    const Finished run = runGacha({"--export-save", out.string(), "--data-dir", data.string()}, scratch.path());
    EXPECT_EQ(run.status, 1) << c.name;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.name << ": " << run.err;
    EXPECT_FALSE(fs::exists(out)) << c.name;
    EXPECT_EQ(listing(data), before) << c.name;
    // A folder that was not there and an empty one have the same listing, so this checks apart
    // from it that the export did not create the folder.
    EXPECT_EQ(fs::exists(data), std::string(c.name) != "noFolder") << c.name;
  }
}

TEST(SaveCommandsTest, AFifoAtTheSavesPathDoesNotHangStartUp) {
  test::ScratchFolder scratch;
  const fs::path data = scratch.path() / "data";
  fs::create_directories(data);
  ASSERT_EQ(::mkfifo((data / "prefs.txt").c_str(), 0600), 0);
  // A start that blocked on opening the FIFO would be stopped after 30 s and give -2 here instead
  // of 0.
  EXPECT_EQ(runGacha({"--headless", "--frames", "2", "--data-dir", data.string()}, scratch.path()).status, 0);
  EXPECT_TRUE(fs::is_regular_file(data / "prefs.txt")) << "a save was written where the FIFO was";
}

TEST(SaveCommandsTest, AHeadlessRunWhoseProgressCannotBeSavedFails) {
  test::ScratchFolder scratch;
  const fs::path data = scratch.path() / "data";
  writeSave(data, 7);
  // A folder at this name cannot be opened as a file for writing, which holds for root too, where
  // mode bits would not.
  fs::create_directory(data / "prefs.txt.tmp");  // no save can be written
  const fs::path script = scratch.path() / "play.txt";
  std::ofstream(script) << "wait 1\n";
  const Finished frames = runGacha({"--headless", "--frames", "30", "--data-dir", data.string()}, scratch.path());
  // The two ways to run headless report a lost save differently: 1 after --frames, 3 after
  // --script.
  EXPECT_EQ(frames.status, 1) << frames.err;
  const Finished scripted = runGacha({"--headless", "--script", script.string(), "--data-dir", data.string()}, scratch.path());
  EXPECT_EQ(scripted.status, 3) << scripted.err;
  EXPECT_NE(scripted.err.find("could not be written"), std::string::npos) << scripted.err;
}

TEST(SaveCommandsTest, ADataFolderThatCannotBeUsedIsToldAndFailsTheRun) {
  test::ScratchFolder scratch;
  const fs::path file = scratch.path() / "file";
  std::ofstream(file) << "not a folder\n";
  const fs::path script = scratch.path() / "play.txt";
  std::ofstream(script) << "wait 60\n";  // past the first launch's opening, when the game tells the player
  // The first path exists but is a file; the second lies below that file, so it can neither exist
  // nor be created.
  for (const fs::path& data : {file, file / "data"}) {
    const Finished frames = runGacha({"--headless", "--frames", "30", "--data-dir", data.string()}, scratch.path());
    EXPECT_EQ(frames.status, 1) << data << ": " << frames.err;
    const Finished scripted = runGacha({"--headless", "--script", script.string(), "--data-dir", data.string()},
                                       scratch.path());
    EXPECT_EQ(scripted.status, 3) << data << ": " << scripted.err;
    EXPECT_NE(scripted.err.find("the player was told"), std::string::npos) << data << ": " << scripted.err;
  }

  // Under a parent that cannot be written, the folder cannot be made.
  const fs::path parent = scratch.path() / "parent";
  fs::create_directory(parent);
  // Declared after scratch and so destroyed before it: the parent is writable again when the
  // scratch folder goes.
  ReadOnlyFolder readOnly(parent);
  // Skips only what follows; the checks on the two paths above have already run and still count.
  if (!readOnly.ready()) GTEST_SKIP() << "no way to make a folder read-only here";
  const Finished scripted = readOnly.run({"--headless", "--script", script.string(), "--data-dir",
                                          (parent / "data").string()}, scratch.path());
  EXPECT_EQ(scripted.status, 3) << scripted.err;
  EXPECT_NE(scripted.err.find("the player was told"), std::string::npos) << scripted.err;
}

TEST(SaveCommandsTest, AReadOnlyDataFolderPlaysWithOrWithoutALockFile) {
  test::ScratchFolder scratch;
  const fs::path script = scratch.path() / "play.txt";
  std::ofstream(script) << "wait 60\n";
  // Each round uses a folder of its own, "unlocked" and then "locked", both with a save written
  // before the folder becomes read-only.
  for (const bool withLock : {false, true}) {
    const fs::path data = scratch.path() / (withLock ? "locked" : "unlocked");
    writeSave(data, 7);
    // An empty file is enough; it is there for the game to lock, since it could not create one in
    // a read-only folder.
    if (withLock) std::ofstream(data / "lock");
    const auto before = listing(data);
    // Lives for one round, so the folder has its write access back before the next one starts.
    ReadOnlyFolder readOnly(data);
    if (!readOnly.ready()) GTEST_SKIP() << "no way to make a folder read-only here";
    const Finished run = readOnly.run({"--headless", "--script", script.string(), "--data-dir", data.string()},
                                      scratch.path());
    // The status is 3 in both rounds because the progress cannot be written; the lock file only
    // changes what is said about locking.
    EXPECT_EQ(run.status, 3) << "played, and the progress was not kept; " << run.err;
    if (withLock)
      EXPECT_EQ(run.err.find("lock file"), std::string::npos) << "the lock file there was locked; " << run.err;
    else
      EXPECT_NE(run.err.find("has no lock file"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("the player was told"), std::string::npos) << run.err;
    // Compares the bytes too, so the save with 7 coins must still be there unchanged.
    EXPECT_EQ(listing(data), before);
  }
}

// Takes a save through a whole round: export it to a file, have bad sources refused, then feed the
// export back through a pipe while a game uses the same folder.
TEST(SaveCommandsTest, AnImportReadsItsSourceWithoutWaitingAndBeforeItLocks) {
  test::ScratchFolder scratch;
  const fs::path data = scratch.path() / "data";
  writeSave(data, 7);
  {
    // The inner block ends this store before the first command runs on the folder.
    FileStore save(data);
    save.setInt("NUMOFGETCAPSULE", 3);
    save.setInt("NUMOFSAME", 0);
    save.setInt("NUMOFPAGE", 0);
    save.setInt("LOCKLEVEL", 0);
    save.setString("HAVEITEM", "AQAAAAA=");
    save.setString("HAVESERIES", "AQAAAAA=");
  }
  const fs::path exported = scratch.path() / "export.txt";
  // This export is the text that goes through the pipe later, so the test cannot go on without it.
  ASSERT_EQ(runGacha({"--export-save", exported.string(), "--data-dir", data.string()}, scratch.path()).status, 0);
  const auto before = listing(data);

  // A FIFO nobody writes to, and a folder, are refused at once, and nothing changes.
  const fs::path fifo = scratch.path() / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // An import that waited for a writer on the FIFO would be stopped after 30 s and give -2, not 1.
  for (const fs::path& source : {fifo, scratch.path()}) {
    const Finished run = runGacha({"--import-save", source.string(), "--data-dir", data.string()}, scratch.path());
    EXPECT_EQ(run.status, 1) << source << ": " << run.err;
    EXPECT_NE(run.err.find("not a regular file"), std::string::npos) << run.err;
  }
  EXPECT_EQ(listing(data), before);

  // From standard input, which the player may take a while to fill: the folder is free meanwhile.
  int input[2];
  // Close-on-exec keeps the write end out of the importer and of the game started meanwhile. A
  // copy left open in either would hold back the end of input after the test closes its own.
  ASSERT_EQ(::pipe2(input, O_CLOEXEC), 0);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, input[0], 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  // The "-" in place of a file name makes the import read standard input.
  std::vector<std::string> args{GACHA_BINARY, "--import-save", "-", "--data-dir", data.string()};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t importer = 0;
  // Spawned here rather than through runCommand, which would give it /dev/null as input and wait
  // for it to end, while this importer has to stay alive beside a game.
  ASSERT_EQ(posix_spawn(&importer, GACHA_BINARY, &files, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&files);
  ::close(input[0]);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // the import is waiting for its input
  // The game can only finish with 0 here if the waiting import has not locked the folder.
  const Finished game = runGacha({"--headless", "--frames", "2", "--data-dir", data.string()}, scratch.path());
  EXPECT_EQ(game.status, 0) << game.err;
  EXPECT_EQ(game.err.find("already running"), std::string::npos) << game.err;
  std::ifstream in(exported, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  const std::string bytes = text.str();
  // Hands over the whole export in one write; closing the write end afterwards marks the end of
  // the input for the importer.
  EXPECT_EQ(::write(input[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(input[1]);
  int status = 0;
  ASSERT_EQ(::waitpid(importer, &status, 0), importer);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  // A new store opened after the importer has ended, so the value comes from what is on disk; 3 is
  // what was set before the export.
  EXPECT_EQ(FileStore(data).getInt("NUMOFGETCAPSULE"), 3);
}

}  // namespace
}  // namespace gacha
