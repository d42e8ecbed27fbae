/*
 * Checks a save's text form in both directions: export writes a header, sorted key lines and an
 * end line with count and checksum, and import either replaces the whole save or leaves it
 * untouched and returns what is wrong. Most tests damage such a text, import it over a known save
 * and compare the store with what it held before. An empty result from the import means success,
 * which is why success is written as EXPECT_FALSE. The last tests take the same text through files
 * and the command functions, whose status is 0 when done and 1 when refused.
 */
#include "core/save_transfer.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/prefs_codec.h"
#include "core/save_keys.h"
#include "engine/store/checksum.h"
#include "engine/store/file_store.h"
#include "engine/store/memory_store.h"
#include "support/sample_saves.h"
#include "support/scratch_folder.h"

namespace gacha {
namespace {

namespace fs = std::filesystem;


// Ten keys that together make a save the import accepts, with both value types, two integer arrays
// and a negative number stored as a string. It is built anew on each call, so a test may change
// its copy and compare with a fresh one.
MemoryStore sampleSave() {
  MemoryStore prefs;
  prefs.setInt("NUMOFCOIN", 10);
  prefs.setInt("LOCKLEVEL", 0);
  prefs.setString("FEVERSPANTIME", "0");
  prefs.setString("LASTDATETIME", "5250082658427387904");
  PrefsCodec::SetIntArray(prefs, "HAVEITEM", std::vector<std::int32_t>{0, 2});
  PrefsCodec::SetIntArray(prefs, "HAVESERIES", std::vector<std::int32_t>{0, 1});
  prefs.setInt("NUMOFGETCAPSULE", 3);
  prefs.setInt("NUMOFPAGE", 0);
  prefs.setInt("NUMOFSAME", 1);
  prefs.setString("OPENADTIME", "-3761293360572612096");
  return prefs;
}

TEST(SaveTransferTest, ExportIsOneSortedLinePerKeyAndImportsBackTheSame) {
  const MemoryStore prefs = sampleSave();
  const std::string text = exportSaveText(prefs);
  const std::string lines =
      "MILNEA-GACHA-EXPORT\t2\n"
      "FEVERSPANTIME\tstring\t0\n"
      "HAVEITEM\tstring\tAQAAAAACAAAA\n"
      "HAVESERIES\tstring\tAQAAAAABAAAA\n"
      "LASTDATETIME\tstring\t5250082658427387904\n"
      "LOCKLEVEL\tint\t0\n"
      "NUMOFCOIN\tint\t10\n"
      "NUMOFGETCAPSULE\tint\t3\n"
      "NUMOFPAGE\tint\t0\n"
      "NUMOFSAME\tint\t1\n"
      "OPENADTIME\tstring\t-3761293360572612096\n";
  // The checksum covers the header and the key lines but not the end line itself; the 10 is the
  // number of keys, without the header.
  EXPECT_EQ(text, lines + "END\t10\t" + hex8(crc32(lines)) + "\n");
  MemoryStore restored;
  restored.setInt("STALE", 1);  // a restore replaces the whole save
  EXPECT_FALSE(importSaveText(restored, text));
  EXPECT_EQ(restored.values(), prefs.values());
  // Lines edited on a system that ends them with CR LF read the same, and so does a file an editor saved with
  // a UTF-8 mark.
  std::string crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  // The third variant lacks the last line feed. The checksum was taken over plain line feeds, so
  // the first two are accepted only if carriage returns and the mark are left out of the sum.
  for (const std::string& edited : {crlf, "\xEF\xBB\xBF" + text, text.substr(0, text.size() - 1)}) {
    MemoryStore fromEdited;
    EXPECT_FALSE(importSaveText(fromEdited, edited)) << edited;
    EXPECT_EQ(fromEdited.values(), prefs.values());
  }
}

TEST(SaveTransferTest, ExportsFromBeforeTheEndLineImportOnlyWhenWhole) {
  const MemoryStore whole = test::monthSave();
  std::string older = exportSaveText(whole);
  // Takes off the end line, and with it the count and checksum, so that nothing but the keys
  // themselves can tell a whole file from a cut one.
  older = older.substr(0, older.rfind("END\t"));
  const std::string noHeader = older.substr(older.find('\n') + 1);
  const std::string versionOne = "MILNEA-GACHA-EXPORT\t1\n" + noHeader;
  for (const std::string& text : {noHeader, versionOne}) {
    MemoryStore restored;
    EXPECT_FALSE(importSaveText(restored, text)) << text;
    EXPECT_EQ(restored.values(), whole.values());
    // Cut after any whole line that leaves a key a save needs out: refused, naming what is missing.
    for (std::size_t cut = text.find('\n'); cut != std::string::npos; cut = text.find('\n', cut + 1)) {
      // The line feed stays with the part, so the cut falls between lines and no line is itself
      // broken.
      const std::string part = text.substr(0, cut + 1);
      bool complete = true;
      for (const SavedKey& key : savedKeys())
        complete = complete && (!key.required || part.find("\n" + std::string(key.key) + "\t") != std::string::npos ||
                          part.starts_with(std::string(key.key) + "\t"));
      // A cut that loses only optional keys cannot be told from a whole older export, so those are
      // skipped. The key search above looks at line starts, so a key's name inside another line
      // does not count as present.
      if (complete) continue;
      MemoryStore target = sampleSave();
      const auto problem = importSaveText(target, part);
      ASSERT_TRUE(problem) << part;
      // Cutting right after the version 1 header leaves no key line at all, which has a message of
      // its own; the other cuts are reported as cut short.
      const bool named = problem->why.find("cut short") != std::string::npos || problem->why.find("no keys") != std::string::npos;
      EXPECT_TRUE(named) << problem->why;
      EXPECT_EQ(target.values(), sampleSave().values());
    }
  }
}

TEST(SaveTransferTest, AnExportCutAnywhereOrChangedIsRefused) {
  const std::string text = exportSaveText(test::completeSave());
  const MemoryStore before = sampleSave();
  // Every cut but the one that leaves out only the last line feed.
  for (std::size_t n = 0; n + 1 < text.size(); ++n) {
    MemoryStore prefs = sampleSave();
    const auto problem = importSaveText(prefs, text.substr(0, n));
    ASSERT_TRUE(problem) << "cut at " << n;
    ASSERT_EQ(prefs.values(), before.values());
  }
  // Any one character changed (to another that still parses, where there is one).
  for (std::size_t at = 0; at < text.size(); at += 7) {
    std::string changed = text;
    // The replacement differs from the original in every case: '1' becomes '2', a line feed
    // becomes a space and anything else becomes '1'.
    changed[at] = changed[at] == '1' ? '2' : changed[at] == '\n' ? ' ' : '1';
    MemoryStore prefs = sampleSave();
    // The message shows up to 20 characters before the change and 40 in all; the min keeps the
    // start from going below zero near the beginning.
    ASSERT_TRUE(importSaveText(prefs, changed)) << "changed at " << at << ": " << changed.substr(at - std::min<std::size_t>(at, 20), 40);
  }
  struct Case {
    std::string text;
    const char* why;
  };
  const std::string lines = text.substr(0, text.rfind("END\t"));
  // The first key line together with its line feed: the distance between the first two line feeds
  // is exactly that length.
  const std::string line2 = lines.substr(lines.find('\n') + 1, lines.find('\n', lines.find('\n') + 1) - lines.find('\n'));
  // The texts are wrong in one respect each, so the expected message shows which check caught it.
  // In the last one the count of 25 is true after a line was taken out of 26, and only the
  // checksum, made over the full lines, gives it away.
  const Case cases[] = {
      {lines, "cut short"},
      {lines + "END\t25\t" + hex8(crc32(lines)) + "\n", "counts 25 keys, but the file holds 26"},
      {lines + "END\t26\t00000000\n", "checksum"},
      {text + "NUMOFCOIN\tint\t5\n", "more after the end line"},
      {std::string(lines).replace(lines.find(line2), line2.size(), "") + "END\t25\t" + hex8(crc32(lines)) + "\n",
       "checksum"},
  };
  for (const Case& c : cases) {
    MemoryStore prefs = sampleSave();
    const auto problem = importSaveText(prefs, c.text);
    ASSERT_TRUE(problem) << c.text;
    EXPECT_NE(problem->why.find(c.why), std::string::npos) << problem->why;
    EXPECT_EQ(prefs.values(), before.values());
  }
}

TEST(SaveTransferTest, ABadLineChangesNothingAndIsNamed) {
  struct Case {
    std::string text;
    std::size_t line;
    const char* why;
  };
  // Lines are numbered from 1 with the header included; 0 stands for a problem of the file as a
  // whole. Several texts also lack required keys, yet the bad line is what must be reported, so a
  // faulty line takes precedence over a missing key.
  const Case cases[] = {
      {"NUMOFCOIN\tint\t10\nLOCKLEVEL\tint\tseven\n", 2, "not a 32-bit integer"},
      {"NUMOFCOIN\tint\t10\n\nLOCKLEVEL\tint\t1\n", 2, "empty"},
      {"NUMOFCOIN\tint\t10\nNUMOFCOIN\tint\t11\n", 2, "appears twice"},
      {"NUMOFCOIN=10\n", 1, "KEY<TAB>"},
      {"NUMOFCOIN\tint\t1\nB\tbool\t1\n", 2, "int or string"},
      {"", 0, "no keys"},
      // Only a save of this game, in a format it reads, with values it can hold.
      {"MILNEA-GACHA-EXPORT\t3\nNUMOFCOIN\tint\t10\n", 1, "format \"3\""},
      {"NUMOFCOIN\tint\t10\nHIGHSCORE\tint\t5\n", 2, "\"HIGHSCORE\" is not a key of this game's save"},
      {"MILNEA-GACHA-SAVE\t1\nNUMOFCOIN\tint\t10\n", 1, "not a save of ミルネアガチャ"},
      {"NUMOFCAPSULE\tint\t2147483647\n", 1, "NUMOFCAPSULE: 2147483647 is outside -1..9999"},
      {"FLAGGCOMP\tint\t2\n", 1, "outside 0..1"},
      {"NUMOFCOIN\tstring\t10\n", 1, "NUMOFCOIN: must be an int"},
      {"LASTDATETIME\tstring\tyesterday\n", 1, "not a date"},
      {"HAVEITEM\tstring\tAQ==AAAA\n", 1, "not an integer array"},
      {"HAVEITEM\tstring\t" + PrefsCodec::encodeIntArray(std::vector<std::int32_t>{0, -1}) + "\n", 1, "below 0"},
      // Every count a save holds stops at the counters' ceiling.
      {"HAVEITEM\tstring\t" + PrefsCodec::encodeIntArray(std::vector<std::int32_t>{0, 2147483647}) + "\n", 1,
       "element 1 is 2147483647, above 9999"},
      {"HAVESERIES\tstring\t" + PrefsCodec::encodeIntArray(std::vector<std::int32_t>{0, 10000}) + "\n", 1,
       "above 9999"},
      // Good lines only, but not a whole save: its collection or counters would be wiped.
      {"MILNEA-GACHA-EXPORT\t1\nNUMOFCOIN\tint\t10\n", 0, "no HAVEITEM line"},
      {"NUMOFCOIN\tint\t10\n", 0, "no HAVEITEM line"},
  };
  for (const auto& c : cases) {
    MemoryStore prefs = sampleSave();
    const auto before = prefs.values();
    const auto problem = importSaveText(prefs, c.text);
    ASSERT_TRUE(problem) << c.text;
    EXPECT_EQ(problem->line, c.line) << c.text;
    EXPECT_NE(problem->why.find(c.why), std::string::npos) << problem->why;
    EXPECT_EQ(prefs.values(), before);
  }
}

TEST(SaveTransferTest, AnExportCutShortOfAKeyEverySaveHoldsIsRefused) {
  // As exports were before they had an end line (one with it is refused at any cut for that alone).
  std::string text = exportSaveText(sampleSave());
  // Keeps the key lines with their last line feed and puts the version 1 header in place of the
  // current one, which leaves the missing keys as the sole reason to refuse.
  text = "MILNEA-GACHA-EXPORT\t1\n" + text.substr(text.find('\n') + 1, text.rfind("END\t") - text.find('\n') - 1);
  // Cut after each line from the first key on: a cut that loses the collection or a counter is refused,
  // with the key it lacks.
  for (std::size_t end = text.find('\n', text.find('\n') + 1) + 1; end < text.size(); end = text.find('\n', end) + 1) {
    const std::string cut = text.substr(0, end);
    MemoryStore imported;
    const auto problem = importSaveText(imported, cut);
    bool whole = true;
    for (const SavedKey& key : savedKeys())
      if (key.required && cut.find(std::string(key.key) + "\t") == std::string::npos) whole = false;
    // Required keys are all there, so the cut lost nothing that the import can notice and there is
    // nothing to check.
    if (whole) continue;
    ASSERT_TRUE(problem) << cut;
    EXPECT_NE(problem->why.find("which every save holds"), std::string::npos) << problem->why;
    EXPECT_TRUE(imported.keys().empty());
  }
  // Makes sure the collection is marked as required; if it were not, the loop above would skip
  // cuts that lose it and still pass.
  const SavedKey* collection = findSavedKey("HAVEITEM");
  ASSERT_TRUE(collection);
  EXPECT_TRUE(collection->required);
}

TEST(SaveTransferTest, CommandsRoundTripThroughAPrivateFileIntoTheDurableStore) {
  test::ScratchFolder folder;
  const fs::path file = folder.path() / "backup.txt";
  std::ofstream(file) << "an older file of the player's\n";
  // The older file can be read by others, so the owner-only permissions checked below must come
  // from the export and not from a newly made file.
  fs::permissions(file, fs::perms(0644));
  std::ostringstream out, err;
  ASSERT_EQ(exportSaveCommand(sampleSave(), file, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("Exported 10 keys"), std::string::npos) << out.str();
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);

  const fs::path data = folder.path() / "data";
  fs::create_directory(data);
  {
    // The store is closed at the end of this block, so the values read by the reopened one have
    // come from disk. The 99 must give way to the 10 in the file.
    FileStore store(data);
    store.setInt("NUMOFCOIN", 99);
    store.flush();
    EXPECT_EQ(importSaveCommand(store, file, out, err), 0) << err.str();
  }
  FileStore reopened(data);
  EXPECT_EQ(reopened.getInt("NUMOFCOIN"), 10);
  EXPECT_EQ(reopened.getString("OPENADTIME"), "-3761293360572612096");

  // A bad file is refused whole, with the line that stopped it.
  std::ofstream(file, std::ios::trunc) << "NUMOFCOIN\tint\t5\nLOCKLEVEL\tint\t1.5\n";
  std::ostringstream badErr;
  EXPECT_EQ(importSaveCommand(reopened, file, out, badErr), 1);
  EXPECT_NE(badErr.str().find("line 2"), std::string::npos) << badErr.str();
  EXPECT_NE(badErr.str().find("nothing was changed"), std::string::npos) << badErr.str();
  EXPECT_EQ(reopened.getInt("NUMOFCOIN"), 10);
  EXPECT_EQ(importSaveCommand(reopened, folder.path() / "absent.txt", out, badErr), 1);

  EXPECT_EQ(resetSaveCommand(reopened, out, err), 0);
  // A further store on the same folder shows that the reset reached the disk and not just the open
  // store's memory.
  EXPECT_TRUE(FileStore(data).keys().empty());
}

TEST(SaveTransfer, ResetAsksAtATerminalAndKeepsABackupThatImportsBack) {
  test::ScratchFolder folder;
  const fs::path backup = folder.path() / "save-before-reset.txt";
  struct Case {
    bool ask;
    const char* answer;
    int status;
    bool erased;
  };
  // Just pressing return counts as a refusal, and "Yes" is accepted with its capital. Without
  // asking, no answer is read, so the empty input does not stop the reset.
  for (const Case& c : {Case{true, "n\n", 1, false}, Case{true, "\n", 1, false}, Case{true, "Yes\n", 0, true},
                        Case{false, "", 0, true}}) {
    // Clears the backup of the round before, so that finding one afterwards means this round wrote
    // it.
    fs::remove(backup);
    MemoryStore prefs = sampleSave();
    std::istringstream in(c.answer);
    std::ostringstream out, err;
    EXPECT_EQ(resetWithBackupCommand(prefs, backup, c.ask, in, out, err), c.status) << c.answer << err.str();
    EXPECT_EQ(prefs.keys().empty(), c.erased) << c.answer;
    EXPECT_EQ(fs::exists(backup), c.erased) << "a backup only for a reset that happens";
    if (!c.erased) continue;
    EXPECT_NE(out.str().find(backup.string()), std::string::npos) << "says where the backup is: " << out.str();
    MemoryStore restored;
    std::ostringstream importOut;
    ASSERT_EQ(importSaveCommand(restored, backup, importOut, err), 0) << err.str();
    EXPECT_EQ(restored.keys(), sampleSave().keys());
  }
  // A backup that cannot be written leaves the progress alone.
  MemoryStore prefs = sampleSave();
  std::istringstream in;
  std::ostringstream out, err;
  // The folders in this path do not exist, so the backup fails. It has to be written before
  // anything is erased, or the progress would already be lost here.
  EXPECT_EQ(resetWithBackupCommand(prefs, folder.path() / "no" / "such" / "folder.txt", false, in, out, err), 1);
  EXPECT_FALSE(prefs.keys().empty());
}

}  // namespace
}  // namespace gacha
