/*
 * Tests how preferences become lines of text, how a store holds them in memory, and how the file
 * store keeps them through crashes, damage, full disks and odd files. Most file tests open a store
 * on a scratch folder, let it go out of scope to stand for the end of a launch, and open the same
 * folder again to see what was kept. Damage is done to the files between two such launches, so it
 * is the opening store that must fall back and set files aside. The log sink, the signal handler
 * and the file size limit belong to the whole process, so the helpers that change them put the old
 * ones back in their destructors.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/save_transfer.h"
#include "engine/store/data_folder.h"
#include "engine/store/durable_file.h"
#include "engine/store/file_store.h"
#include "engine/store/memory_store.h"
#include "support/scratch_folder.h"
#include "platform/log.h"

namespace gacha {
namespace {

namespace fs = std::filesystem;


// Collects log lines while alive.
class LogCapture {
 public:
  LogCapture() {
    // The sink holds `this`, so the capture has to stay where it was built. The sink it replaces
    // is kept and put back at the end, which lets captures nest as long as they end in reverse
    // order.
    previous_ = log::setSink([this](log::Level, std::string_view text) { lines.emplace_back(text); });
  }
  ~LogCapture() { log::setSink(previous_); }
  std::vector<std::string> lines;

 private:
  log::Sink previous_;
};

// A file that cannot be opened reads as an empty string, so a caller that cares about the
// difference has to check that the file exists.
std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Writes straight to the path, without the temp file and backup of a durable write. The temporary
// stream closes at the end of the statement, so the bytes can be read back as soon as this
// returns.
void writeAll(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

unsigned mode(const fs::path& path) {
  // Zeroed first, so a path that cannot be looked up gives mode 0 and fails the comparison instead
  // of passing on leftover bytes.
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(PrefLineTest, RoundTripsAnyValue) {
  // The smallest int is written as a subtraction because 2147483648 does not fit an int. The
  // length 11 takes the two control bytes and three kana of three UTF-8 bytes each, leaving the
  // fourth out.
  const std::vector<PrefValue> values = {PrefValue(0), PrefValue(-2147483647 - 1), PrefValue(2147483647),
                                         PrefValue(std::string()), PrefValue(std::string("a\tb\nc\rd\\e")),
                                         PrefValue(std::string("\x01\x7f" "ミルネア", 11)),
                                         PrefValue(std::string("AQEAAAA=")), PrefValue(std::string("-5250082658427387904"))};
  for (const auto& value : values) {
    const std::string line = formatPrefLine("KEY", value);
    // A preference has to stay on one line, since the file is split at newlines; a raw newline in
    // a value would start a new entry.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    std::string why;
    const auto parsed = parsePrefLine(line, why);
    ASSERT_TRUE(parsed) << line << ": " << why;
    EXPECT_EQ(parsed->key, "KEY");
    EXPECT_EQ(parsed->value, value) << line;
  }
  EXPECT_EQ(formatPrefLine("NUMOFCOIN", PrefValue(10)), "NUMOFCOIN\tint\t10");
  // The tab separates key, type and value, so one inside a value is written as a backslash and a
  // t.
  EXPECT_EQ(formatPrefLine("T", PrefValue(std::string("a\tb"))), "T\tstring\ta\\tb");
}

TEST(PrefLineTest, RejectsBrokenLinesSayingWhy) {
  struct Case {
    std::string line;
    const char* why;
  };
  // Each line is wrong in one way. For instance, 2147483648 is one past the largest 32-bit int,
  // and the tab in the last value has to be escaped to be accepted.
  const Case cases[] = {{"NUMOFCOIN 10", "KEY<TAB>"},
                        {"NUMOFCOIN\tint", "KEY<TAB>"},
                        {"NUMOFCOIN\tint\t10x", "not a 32-bit integer"},
                        {"NUMOFCOIN\tint\t2147483648", "not a 32-bit integer"},
                        {"NUMOFCOIN\tint\t", "not a 32-bit integer"},
                        {"NUMOFCOIN\tint\t 1", "not a 32-bit integer"},
                        {"NUMOFCOIN\tfloat\t1", "int or string"},
                        {"\tint\t1", "key is empty"},
                        {"K\tstring\ta\\q", "unknown escape"},
                        {"K\tstring\ta\\", "lone backslash"},
                        {"K\tstring\t\\x4", "two hexadecimal digits"},
                        {"K\tstring\ta\tb", "raw control character"}};
  for (const auto& c : cases) {
    std::string why;
    EXPECT_FALSE(parsePrefLine(c.line, why)) << c.line;
    EXPECT_NE(why.find(c.why), std::string::npos) << c.line << " -> " << why;
  }
}

TEST(MemoryStoreTest, RefusesKeysThatCannotBeWrittenAndIgnoresSameValues) {
  MemoryStore store;
  EXPECT_FALSE(store.setInt("", 1));
  EXPECT_FALSE(store.setInt("A\nB", 1));
  // One byte over the limit, so the refusal is tested right at the edge.
  EXPECT_FALSE(store.setString("BIG", std::string(kMaxPrefStringBytes + 1, 'x')));
  EXPECT_TRUE(store.keys().empty());

  EXPECT_TRUE(store.setInt("A", 1));
  // Setting a value that is already there succeeds but leaves the revision alone, so a caller can
  // tell real changes from repeated ones.
  const auto revision = store.revision();
  EXPECT_TRUE(store.setInt("A", 1));
  EXPECT_EQ(store.revision(), revision);
  // A key holds one type at a time; the other type reads as absent.
  EXPECT_TRUE(store.setString("A", "x"));
  EXPECT_EQ(store.getInt("A", -1), -1);
  EXPECT_EQ(store.getString("A"), "x");
}

TEST(FileStoreTest, KeepsValuesAcrossLaunchesInAPrivateFile) {
  test::ScratchFolder folder;
  {
    FileStore store(folder.path());
    EXPECT_EQ(store.origin(), FileStore::Origin::Fresh);
    store.setInt("NUMOFCOIN", 12);
    store.setString("HAVEITEM", "AQEAAAA=");
    store.setString("ODD", "tab\there\nline");
    EXPECT_TRUE(store.flush());
  }
  EXPECT_EQ(mode(folder.path() / FileStore::kFileName), 0600u);
  FileStore again(folder.path());
  EXPECT_EQ(again.origin(), FileStore::Origin::File);
  // The keys come back sorted by name, not in the order they were set: NUMOFCOIN was set before
  // HAVEITEM.
  EXPECT_EQ(again.keys(), (std::vector<std::string>{"HAVEITEM", "NUMOFCOIN", "ODD"}));
  EXPECT_EQ(again.getInt("NUMOFCOIN"), 12);
  EXPECT_EQ(again.getString("ODD"), "tab\there\nline");
}

TEST(FileStoreTest, CoalescesWritesToOnePerInterval) {
  test::ScratchFolder folder;
  // The second argument is the shortest time between two writes made by tick, in the same seconds
  // that tick is given.
  FileStore store(folder.path(), 1.0);
  store.tick(0.0);
  EXPECT_EQ(store.writeCount(), 0);  // nothing changed

  store.setInt("A", 1);
  store.tick(10.0);  // the first change after a quiet spell goes out at once
  EXPECT_EQ(store.writeCount(), 1);
  // Frames 1 to 29 run from about 10.03 to 10.97, all less than one interval after the write at
  // 10.0, so 29 changes wait together for the tick at 11.0.
  for (int frame = 1; frame < 30; ++frame) {
    store.setInt("A", 1 + frame);
    store.tick(10.0 + frame / 30.0);
  }
  EXPECT_EQ(store.writeCount(), 1);
  EXPECT_TRUE(store.dirty());
  store.tick(11.0);
  EXPECT_EQ(store.writeCount(), 2);
  EXPECT_FALSE(store.dirty());

  // The loop ended with 1 + 29 = 30, so this sets what is already stored and the store stays
  // unchanged.
  store.setInt("A", 30);  // the same value: nothing to write
  store.tick(20.0);
  EXPECT_EQ(store.writeCount(), 2);

  store.setInt("A", 31);
  EXPECT_TRUE(store.flush());  // on quit or going to the background, whatever the interval
  EXPECT_EQ(store.writeCount(), 3);
  EXPECT_EQ(FileStore(folder.path()).getInt("A"), 31);
}

// Ways a file can be hurt after it was written.
struct Damage {
  const char* name;
  // Takes the whole contents of a good file and returns what is to be written in its place.
  std::string (*apply)(std::string);
};

// Several of these still parse line by line: the changed digit and the appended coins are
// well-formed entries, so they are caught only if the file is checked as a whole. The replaced
// text, LOCKLEVEL, tab, int, tab and 1, is 15 characters long, and replace throws if it is not
// found, so the test has to store LOCKLEVEL as 1.
const Damage kDamages[] = {
    {"flippedByte", [](std::string s) { s[s.size() / 2] ^= 0x20; return s; }},
    {"digitChanged", [](std::string s) { return s.replace(s.find("LOCKLEVEL\tint\t1"), 15, "LOCKLEVEL\tint\t7"); }},
    {"cutShort", [](std::string s) { return s.substr(0, s.size() * 2 / 3); }},
    {"empty", [](std::string) { return std::string(); }},
    {"garbageAppended", [](std::string s) { return s + "NUMOFCOIN\tint\t9999\n"; }},
    {"lineDropped", [](std::string s) {
       const auto a = s.find('\n');
       const auto b = s.find('\n', a + 1);
       // Takes out the second line with its own newline. In "H\nA\nB\n", a is 1 and b is 3, so two
       // characters go from index 2 and "H\nB\n" is left.
       return s.erase(a + 1, b - a);
     }},
};

class DamagedFileTest : public testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, FallsBackToTheBackupAndKeepsTheDamagedFile) {
  test::ScratchFolder folder;
  {
    FileStore store(folder.path());
    store.setInt("NUMOFCOIN", 10);
    store.setInt("LOCKLEVEL", 1);
    store.flush();
    // The two states differ in this value, so reading 10 later proves that the backup was used,
    // and 8 would mean the damaged file was believed.
    store.setInt("NUMOFCOIN", 8);
    store.flush();  // the first state is now the backup
  }
  const fs::path file = folder.path() / FileStore::kFileName;
  const std::string damaged = GetParam().apply(readAll(file));
  writeAll(file, damaged);

  LogCapture log;
  {
    FileStore store(folder.path());
    EXPECT_EQ(store.origin(), FileStore::Origin::Backup);
    EXPECT_EQ(store.getInt("NUMOFCOIN"), 10);
    EXPECT_EQ(store.getInt("LOCKLEVEL"), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("damaged"), std::string::npos) << log.lines[0];
    store.setInt("NUMOFCOIN", 9);
    store.flush();
  }
  EXPECT_EQ(readAll(file.string() + ".damaged"), damaged);
  // The write after the fallback did not put the damaged file in the backup's place.
  FileStore fromBackup(folder.path());
  EXPECT_EQ(fromBackup.getInt("NUMOFCOIN"), 9);
  MemoryStore backup;
  std::string why;
  // Decoded directly, since opening a store would read the newer main file first. The backup must
  // still hold 10 while the main file holds 9.
  EXPECT_TRUE(FileStore::decode(readAll(durable::backupPath(file)), backup, why)) << why;
  EXPECT_EQ(backup.getInt("NUMOFCOIN"), 10);
}

// The names become part of the test names, where GoogleTest takes letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Damages, DamagedFileTest, testing::ValuesIn(kDamages),
                         [](const testing::TestParamInfo<Damage>& p) { return std::string(p.param.name); });

TEST(FileStoreTest, BothFilesDamagedStartsEmptyAndLosesNoFile) {
  test::ScratchFolder folder;
  const fs::path file = folder.path() / FileStore::kFileName;
  writeAll(file, "not a save");
  // This looks like a save with one good entry, yet it has to be refused too.
  writeAll(durable::backupPath(file), "MILNEA-GACHA-SAVE\t1\nA\tint\t1\n");
  // Readable by others on purpose, so that finding 0600 on the file set aside shows its mode was
  // tightened.
  fs::permissions(file, fs::perms(0644));
  // Reading alone (what an export does) says so and leaves both files where they are.
  const FileStore::Snapshot looked = FileStore::read(folder.path());
  EXPECT_EQ(looked.origin, FileStore::Origin::Damaged);
  EXPECT_NE(looked.problem.find("damaged too"), std::string::npos) << looked.problem;
  EXPECT_EQ(readAll(file), "not a save");
  EXPECT_FALSE(fs::exists(file.string() + ".damaged"));

  LogCapture log;
  FileStore store(folder.path());
  EXPECT_EQ(store.origin(), FileStore::Origin::Damaged);
  EXPECT_TRUE(store.keys().empty());
  EXPECT_FALSE(log.lines.empty());
  EXPECT_EQ(readAll(file.string() + ".damaged"), "not a save");
  EXPECT_EQ(mode(file.string() + ".damaged"), 0600u) << "still the player's progress";
  EXPECT_TRUE(fs::exists(durable::backupPath(file).string() + ".damaged"));

  // Damaged again: the new damaged file goes beside the first one, not over it.
  writeAll(file, "not a save either");
  { FileStore again(folder.path()); }
  EXPECT_EQ(readAll(file.string() + ".damaged"), "not a save");
  EXPECT_EQ(readAll(file.string() + ".damaged.2"), "not a save either");
  EXPECT_EQ(mode(file.string() + ".damaged.2"), 0600u);
}

TEST(FileStoreTest, AFifoAtTheSavesPathIsNeverWaitedOn) {
  // Opening a FIFO for reading blocks until a writer comes; a hang here fails the test by its timeout.
  test::ScratchFolder folder;
  const fs::path file = folder.path() / FileStore::kFileName;
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  // Reading comes first because it leaves the FIFO in place for the store below, which moves it
  // aside.
  EXPECT_EQ(FileStore::read(folder.path()).origin, FileStore::Origin::Damaged);
  LogCapture log;
  FileStore store(folder.path());
  EXPECT_EQ(store.origin(), FileStore::Origin::Damaged);
  EXPECT_NE(store.loadProblem().find("not a regular file"), std::string::npos) << store.loadProblem();
  store.setInt("NUMOFCOIN", 3);
  EXPECT_TRUE(store.flush()) << "the FIFO was moved aside";
}

TEST(FileStoreTest, WritesThatFailAreReportedWithTheFolderUntilOneWorks) {
  test::ScratchFolder folder;
  FileStore store(folder.path());
  EXPECT_FALSE(store.writeTrouble());
  const fs::path temp = durable::tempPath(folder.path() / FileStore::kFileName);
  // A folder at the temp file's path stops it from being opened for writing, even for a user whom
  // file permissions would not stop.
  fs::create_directory(temp);  // the temp file cannot be made
  LogCapture log;
  store.setInt("NUMOFCOIN", 3);
  EXPECT_FALSE(store.flush());
  const auto trouble = store.writeTrouble();
  ASSERT_TRUE(trouble);
  EXPECT_EQ(trouble->where, folder.path().string());
  EXPECT_NE(trouble->why.find(temp.string()), std::string::npos) << trouble->why;
  fs::remove(temp);
  // No value is set again in between: taking the folder away and flushing is enough to clear the
  // trouble.
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.writeTrouble());
}

/// While it lives, no file of this process may grow past `bytes`: a disk that is full from there on.
class FullDisk {
 public:
  explicit FullDisk(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead of ending the process
    rlimit small = saved_;
    // Only the soft limit is lowered. The hard limit stays, so the destructor can raise the soft
    // one again without special rights.
    small.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  // The limit goes back before the signal handler, so no write can reach the small limit once
  // SIGXFSZ may end the process again.
  ~FullDisk() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST(FileStoreTest, AWriteThatFailsOnAFullDiskLeavesNoTempFile) {
  test::ScratchFolder dir;
  MemoryStore save;
  save.setString("LASTDATETIME", std::string(4000, '7'));  // larger than the disk has room for
  save.setInt("NUMOFCOIN", 3);
  const std::string big = FileStore::encode(save);
  struct Case {
    const char* name;
    std::function<bool()> write;
  };
  // Each name is also the name of the file its writer makes, which is how the check below finds
  // the temp file, as in export.txt.tmp.
  const Case cases[] = {
      {"prefs.txt", [&] {
         FileStore store(dir.path());
         store.setString("LASTDATETIME", std::string(4000, '7'));
         return store.flush();
       }},
      {"export.txt", [&] {
         std::ostringstream out, err;
         return exportSaveCommand(save, dir.path() / "export.txt", out, err) == 0;
       }},
      {"save-before-reset.txt", [&] {
         // The reset works on a copy, so `save` is untouched whatever the command does to its
         // store.
         MemoryStore copy = save;
         std::istringstream in;
         std::ostringstream out, err;
         return resetWithBackupCommand(copy, dir.path() / "save-before-reset.txt", false, in, out, err) == 0;
       }},
      {"plain.txt", [&] {
         std::string error;
         return durable::write(dir.path() / "plain.txt", big, error);
       }},
  };
  for (const Case& c : cases) {
    bool written = true;
    {
      // The limit ends with this block, before the checks, so that test output is not cut by it.
      // The store in the first case is destroyed inside its lambda, still under the limit.
      FullDisk full(1024);
      written = c.write();
    }
    EXPECT_FALSE(written) << c.name;
    EXPECT_FALSE(fs::exists(dir.path() / (std::string(c.name) + ".tmp"))) << c.name << ": the temp file stayed";
  }
}

TEST(FileStoreTest, WriteInterruptedBeforeTheRenameKeepsTheOldStateWhole) {
  test::ScratchFolder folder;
  const fs::path file = folder.path() / FileStore::kFileName;
  // The old state is 1 for every key and the new one 2, so a mixture of the two would show.
  MemoryStore next;
  {
    FileStore store(folder.path());
    for (const char* key : {"A", "B", "C"}) store.setInt(key, 1);
    store.flush();
    for (const char* key : {"A", "B", "C"}) next.setInt(key, 2);
  }
  // The process dies after the new file was written and synced, before it replaced the old one.
  std::string error;
  // Does just the first half of a durable write: the temp file is there, but the rename has not
  // happened.
  ASSERT_TRUE(durable::writeTemp(file, FileStore::encode(next), error)) << error;
  {
    FileStore store(folder.path());
    EXPECT_EQ(store.origin(), FileStore::Origin::File);
    for (const char* key : {"A", "B", "C"}) EXPECT_EQ(store.getInt(key), 1) << key;
  }
  // And while it was still writing it: a torn temp file changes nothing either.
  writeAll(durable::tempPath(file), FileStore::encode(next).substr(0, 20));
  FileStore store(folder.path());
  EXPECT_EQ(store.getInt("B"), 1);
  // The next write replaces the stale temp file.
  store.setInt("B", 3);
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(fs::exists(durable::tempPath(file)));
  EXPECT_EQ(FileStore(folder.path()).getInt("B"), 3);
}

TEST(FileStoreTest, MissingFileWithABackupReadsTheBackup) {
  // What a kill leaves on a folder without hard links, between moving the old file aside and the rename.
  test::ScratchFolder folder;
  const fs::path file = folder.path() / FileStore::kFileName;
  MemoryStore old;
  old.setInt("NUMOFCOIN", 4);
  // Only the backup is written; the main file does not exist, which must not be taken for a fresh
  // start.
  writeAll(durable::backupPath(file), FileStore::encode(old));
  LogCapture log;
  FileStore store(folder.path());
  EXPECT_EQ(store.origin(), FileStore::Origin::Backup);
  EXPECT_EQ(store.getInt("NUMOFCOIN"), 4);
}

TEST(DataFolderTest, FollowsTheFlagThenXdgThenHome) {
  auto env = [](std::optional<std::string> xdg, std::optional<std::string> home) {
    // Copies both values, since the function returned is called after `env` has ended. Any name
    // but XDG_DATA_HOME is answered with the home folder.
    return [=](const char* name) { return std::string(name) == "XDG_DATA_HOME" ? xdg : home; };
  };
  std::string error;
  // The folder from the flag is used as it is, while the others get the game's own folder name
  // added.
  EXPECT_EQ(locateDataFolder("/tmp/x", env("/data", "/home/u"), error)->path, "/tmp/x");
  EXPECT_EQ(locateDataFolder(std::nullopt, env("/data", "/home/u"), error)->path, "/data/milnea-gacha");
  // A relative XDG_DATA_HOME is passed over as if it were not set, so the save does not depend on
  // the folder the game was started from.
  EXPECT_EQ(locateDataFolder(std::nullopt, env("relative", "/home/u"), error)->path,
            "/home/u/.local/share/milnea-gacha");
  EXPECT_EQ(locateDataFolder(std::nullopt, env(std::nullopt, "/home/u"), error)->path,
            "/home/u/.local/share/milnea-gacha");
  EXPECT_FALSE(locateDataFolder(std::nullopt, env(std::nullopt, std::nullopt), error));
  EXPECT_NE(error.find("--data-dir"), std::string::npos);
}

TEST(DataFolderTest, CreatesPrivateFoldersAndTightensItsOwn) {
  test::ScratchFolder base;
  // The flag says the folder is the game's own. Such a folder is made private, with the missing
  // parent, and made private again if it was opened up.
  const DataFolder own{base.path() / "share" / kDataFolderName, true};
  std::string error;
  ASSERT_TRUE(prepareDataFolder(own, error)) << error;
  EXPECT_EQ(mode(own.path), 0700u);
  EXPECT_EQ(mode(base.path() / "share"), 0700u);

  ::chmod(own.path.c_str(), 0755);
  ASSERT_TRUE(prepareDataFolder(own, error)) << error;
  EXPECT_EQ(mode(own.path), 0700u);

  const DataFolder named{base.path() / "mine", false};
  fs::create_directory(named.path);
  ::chmod(named.path.c_str(), 0750);
  ASSERT_TRUE(prepareDataFolder(named, error)) << error;
  EXPECT_EQ(mode(named.path), 0750u);  // the user's own choice of folder is left as it is
}

}  // namespace
}  // namespace gacha
