/*
 * Turns the whole store into a checksummed text and back, and runs the export, import and reset
 * commands around that. An import is parsed and checked in a separate MemoryStore first, so the
 * live store changes only once the whole input has passed. The text and moving code commands then
 * meet in replaceWithBackup, which backs up, replaces, flushes and reports in that order. Reset
 * likewise writes its backup before it erases. Commands return 0 or 1 as the exit status and put
 * the reason for a refused import on the error stream.
 */
#include "core/save_transfer.h"

#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "core/moving_code.h"
#include "core/save_keys.h"
#include "engine/store/checksum.h"
#include "engine/store/durable_file.h"
#include "engine/store/memory_store.h"

namespace gacha {
namespace {

// 64 MiB (67,108,864 bytes), the limit for a file and for standard input alike.
constexpr std::size_t kMaxImportBytes = 64u << 20;
// The first line of an export: the game's name and the format's version.
constexpr std::string_view kHeaderName = "MILNEA-GACHA-EXPORT";
// Version 2 ends with the end line; version 1 and the exports before the header line had none.
constexpr std::string_view kFormatVersion = "2";
// Accepted on import but not written by exportSaveText. In such a text a line starting with END
// gets no special treatment and is parsed as a key line.
constexpr std::string_view kOlderVersion = "1";
// The last line: the count of key lines and the CRC-32 of every line above it, as the save file ends.
constexpr std::string_view kEndName = "END";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

/// Standard input as it comes (the player's pipe), to the save's size limit.
bool readStandardInput(std::string& text, std::string& error) {
  text.clear();
  char buffer[1 << 15];
  // The last, short read sets the fail state but still delivers bytes, so gcount keeps the loop
  // going for them. With 40,000 bytes the reads give 32,768, then 7,232 with a failure, then 0,
  // which ends it.
  while (std::cin.read(buffer, sizeof buffer) || std::cin.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(std::cin.gcount()));
    if (text.size() > kMaxImportBytes) {
      error = "the standard input is larger than a save can be";
      return false;
    }
  }
  // Reaching the end sets only the eof and fail bits; bad means the stream itself broke, so a
  // partial text is not passed on as complete.
  if (std::cin.bad()) {
    error = "cannot read the standard input";
    return false;
  }
  return true;
}

}  // namespace

const char* const kSaveOptionsHelp =
    "  --data-dir DIR       keep the save in DIR (default $XDG_DATA_HOME/milnea-gacha)\n"
    "  --export-save FILE   write the whole save to FILE as text (- for standard output)\n"
    "  --import-save FILE   replace the save with the text in FILE (- for standard input)\n"
    "  --export-code        print the save's moving code (ひきつぎコード), to type into another device\n"
    "  --import-code CODE   replace the save with the one a moving code holds (- for standard input)\n"
    "  --reset              erase the saved progress, after a backup (asks first at a terminal)\n"
    "  --yes                with --reset: do not ask\n";

std::string exportSaveText(const KeyValueStore& prefs) {
  std::string text(kHeaderName);
  text += '\t';
  text += kFormatVersion;
  text += '\n';
  // Counts the lines written, not the keys listed, because the import compares this number with
  // the entries it parsed.
  std::size_t count = 0;
  for (const std::string& key : prefs.keys()) {
    if (auto value = prefs.get(key)) {
      text += formatPrefLine(key, *value);
      text += '\n';
      ++count;
    }
  }
  // Taken before the end line is appended, so it covers the header and every key line with their
  // line feeds. readSaveText rebuilds exactly these bytes in `checked`.
  const std::uint32_t crc = crc32(text);
  text += kEndName;
  text += '\t' + std::to_string(count) + '\t' + hex8(crc) + '\n';
  return text;
}

// Goes through the text line by line and gathers the entries in a local map. `save` is filled only
// after the loop, so a return from inside it leaves `save` empty.
std::optional<ImportError> readSaveText(std::string_view text, MemoryStore& save) {
  save.deleteAll();
  if (text.starts_with(kBom)) text.remove_prefix(kBom.size());  // saved by an editor that marks UTF-8
  std::map<std::string, PrefValue, std::less<>> entries;
  std::size_t lineNo = 0;
  std::string_view version;       // empty for the exports from before the header line
  std::string checked;            // the lines above the end line, each ending in a line feed
  std::optional<std::size_t> endLine;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find('\n', start);
    // A last line without a line feed still counts; `start` then passes the end of the text and
    // the loop stops.
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // edited on another system
    if (endLine) {
      if (line.empty()) continue;
      return ImportError{lineNo, "there is more after the end line (line " + std::to_string(*endLine) + ")"};
    }
    // Exports before the header line began with the first key; those still import.
    if (lineNo == 1 && line.starts_with(kHeaderName) && line.substr(0, line.find('\t')) == kHeaderName) {
      // The name has 19 characters, so the version starts at index 20, after the tab. The min
      // keeps substr within the line when nothing follows the name; that case is refused below by
      // its length.
      version = line.substr(std::min(line.size(), kHeaderName.size() + 1));
      if (line.size() == kHeaderName.size() || (version != kFormatVersion && version != kOlderVersion))
        return ImportError{lineNo, "the save is in format \"" + std::string(version.substr(0, 20)) +
                                       "\", which this version of the game does not read (it reads " +
                                       std::string(kFormatVersion) + ")"};
      checked.append(line).push_back('\n');
      continue;
    }
    // The whole first field must equal END, so a key that merely begins with those letters is
    // still read as a key.
    if (version == kFormatVersion && line.starts_with(kEndName) && line.substr(0, line.find('\t')) == kEndName) {
      const std::string expected = std::to_string(entries.size()) + '\t' + hex8(crc32(checked));
      const std::string_view found = line.substr(std::min(line.size(), kEndName.size() + 1));
      const std::string_view count = found.substr(0, found.find('\t'));
      // The count is compared on its own first, so lost or added lines get a more exact message
      // than a failed checksum. The comparison is of text: with 3 entries, "3" passes and "03"
      // does not.
      if (count != std::to_string(entries.size()))
        return ImportError{lineNo, "the end line counts " + std::string(count.substr(0, 20)) + " keys, but the file holds " +
                                       std::to_string(entries.size()) + " (lines are missing or were added)"};
      if (found != expected)
        return ImportError{lineNo, "the checksum of the end line does not match the lines above it (the file was "
                                   "changed or damaged)"};
      endLine = lineNo;
      continue;
    }
    std::string why;
    auto parsed = parsePrefLine(line, why);
    // A first line that is neither a header nor a key line suggests the wrong file altogether, so
    // the message speaks of the file and not of the line.
    if (!parsed && lineNo == 1) return ImportError{lineNo, "the file is not a save of ミルネアガチャ (" + why + ")"};
    if (!parsed) return ImportError{lineNo, line.empty() ? "the line is empty" : why};
    const SavedKey* known = findSavedKey(parsed->key);
    if (!known)
      return ImportError{lineNo, "\"" + parsed->key.substr(0, 40) +
                                     "\" is not a key of this game's save (is the file a save of ミルネアガチャ?)"};
    if (auto wrong = checkSavedValue(*known, parsed->value)) return ImportError{lineNo, parsed->key + ": " + *wrong};
    if (entries.count(parsed->key)) return ImportError{lineNo, "the key " + parsed->key + " appears twice"};
    // The line goes in as it was read, not formatted anew from the parsed value, so the checksum
    // tests the file's own text. A carriage return is already gone by now.
    checked.append(line).push_back('\n');
    // Moving the key out must come last, since the checks and messages above still use it.
    entries.emplace(std::move(parsed->key), std::move(parsed->value));
  }
  if (version == kFormatVersion && !endLine)
    return ImportError{lineNo + 1, "the file ends before its end line: it was cut short"};
  if (entries.empty()) return ImportError{0, "it holds no keys (use --reset to erase the save)"};
  for (auto& [key, value] : entries) save.set(key, std::move(value));
  // A cut or hand-made file may hold only good lines; a save without its collection or counters would
  // still wipe them. (Old exports have no end line; this is what shows they are whole.)
  if (auto missing = missingNeededKey(save)) {
    save.deleteAll();
    return ImportError{0, "it has no " + *missing + " line, which every save holds (is the file cut short?)"};
  }
  return std::nullopt;
}

std::optional<std::string> missingNeededKey(const KeyValueStore& save) {
  for (const SavedKey& key : savedKeys())
    if (key.required && !save.hasKey(key.key)) return std::string(key.key);
  return std::nullopt;
}

// With an empty store this succeeds without touching `backup`, so a file already there stays as it
// is.
bool keepBackup(const KeyValueStore& prefs, const std::filesystem::path& backup, std::string& why) {
  if (prefs.keys().empty()) return true;  // nothing to lose
  return durable::replace(backup, exportSaveText(prefs), why);
}

// Erasing first drops keys that `save` lacks; setting alone would mix the two saves. `save` must
// therefore not be a view of `prefs`.
void replaceSave(KeyValueStore& prefs, const MemoryStore& save) {
  prefs.deleteAll();
  for (const auto& [key, value] : save.values()) prefs.set(key, value);
}

std::optional<ImportError> importSaveText(KeyValueStore& prefs, std::string_view text) {
  MemoryStore save;
  if (auto problem = readSaveText(text, save)) return problem;
  replaceSave(prefs, save);
  return std::nullopt;
}

int exportSaveCommand(const KeyValueStore& prefs, const std::filesystem::path& file, std::ostream& out,
                      std::ostream& err) {
  const std::string text = exportSaveText(prefs);
  // The text goes straight to std::cout, and no "Exported" line is added that could end up inside
  // the exported data.
  if (file == "-") {
    std::cout << text << std::flush;
    return std::cout ? 0 : 1;
  }
  // Private like the save itself, and whole or not at all: an old backup under the same name survives a
  // failed write.
  std::string error;
  if (!durable::replace(file, text, error)) {
    err << "Could not write the save to " << file.string() << ": " << error << "\n";
    return 1;
  }
  out << "Exported " << prefs.keys().size() << " keys to " << file.string() << "\n";
  return 0;
}

std::optional<std::string> readImportSource(const std::filesystem::path& file, std::ostream& err) {
  std::string text, error;
  if (file == "-") {
    if (readStandardInput(text, error)) return text;
  } else if (auto read = durable::read(file, kMaxImportBytes, error, true)) {
    // A failed read that leaves no error text is taken to mean that the file does not exist.
    return read;
  } else if (error.empty()) {
    error = "there is no file " + file.string();
  }
  err << "Could not import the save: " << error << "; nothing was changed\n";
  return std::nullopt;
}

int importSaveCommand(KeyValueStore& prefs, const std::filesystem::path& file, std::ostream& out, std::ostream& err,
                      const std::filesystem::path* backup) {
  // The source is read whole before any backup is written, so the backup file itself can be
  // imported even though the same command then overwrites it.
  const auto text = readImportSource(file, err);
  return text ? importSaveCommand(prefs, *text, file, out, err, backup) : 1;
}

namespace {

// The end of every import: the replaced save kept as --reset keeps it, the new one written.
int replaceWithBackup(KeyValueStore& prefs, const MemoryStore& save, const std::filesystem::path* backup,
                      const std::string& from, std::ostream& out, std::ostream& err) {
  std::string why;
  // Must be noted before replaceSave, after which the keys are the new ones. Without an earlier
  // save keepBackup writes nothing, and the closing message must not point to a backup.
  const bool hadSave = !prefs.keys().empty();
  if (backup && !keepBackup(prefs, *backup, why)) {
    err << "Could not keep the save as it is in " << backup->string() << " (" << why << "); nothing was changed\n";
    return 1;
  }
  replaceSave(prefs, save);
  // Success is reported only after the flush, since replaceSave does not flush.
  if (!prefs.flush()) {
    err << "The save was read but could not be written to the data folder\n";
    return 1;
  }
  out << "Imported " << prefs.keys().size() << " keys from " << from << "\n";
  if (backup && hadSave)
    out << "The save before it is kept in " << backup->string() << "; gacha --import-save " << backup->string()
        << " brings it back\n";
  return 0;
}

}  // namespace

int importSaveCommand(KeyValueStore& prefs, std::string_view text, const std::filesystem::path& file,
                      std::ostream& out, std::ostream& err, const std::filesystem::path* backup) {
  MemoryStore save;
  if (const auto problem = readSaveText(text, save)) {
    err << "Could not import " << file.string();
    if (problem->line) err << ", line " << problem->line;
    err << ": " << problem->why << "; nothing was changed\n";
    return 1;
  }
  return replaceWithBackup(prefs, save, backup, file.string(), out, err);
}

int exportCodeCommand(const KeyValueStore& prefs, std::ostream& out) {
  // The flush makes a write error show in the stream's state before the status is taken from it.
  out << movingCode(prefs) << "\n" << std::flush;
  return out ? 0 : 1;
}

std::optional<std::string> readCodeSource(const std::string& code, std::ostream& err) {
  if (code != "-") return code;
  std::string text, error;
  if (readStandardInput(text, error)) return text;
  err << "Could not import the moving code: " << error << "; nothing was changed\n";
  return std::nullopt;
}

int importCodeCommand(KeyValueStore& prefs, std::string_view code, std::ostream& out, std::ostream& err,
                      const std::filesystem::path* backup) {
  MemoryStore save;
  if (const auto problem = readMovingCode(code, save)) {
    err << "Could not import the moving code: " << describeCodeProblem(*problem) << "; nothing was changed\n";
    return 1;
  }
  // readSaveText makes this check itself for text; for a code it is made here, before the store is
  // changed.
  if (auto missing = missingNeededKey(save)) {
    err << "Could not import the moving code: it holds no " << *missing << ", which every save holds; nothing was changed\n";
    return 1;
  }
  return replaceWithBackup(prefs, save, backup, "the moving code", out, err);
}

// Erases without asking and without a backup; resetWithBackupCommand adds both.
int resetSaveCommand(KeyValueStore& prefs, std::ostream& out, std::ostream& err) {
  prefs.deleteAll();
  if (!prefs.flush()) {
    err << "Could not erase the saved progress\n";
    return 1;
  }
  out << "The saved progress was erased\n";
  return 0;
}

int resetWithBackupCommand(KeyValueStore& prefs, const std::filesystem::path& backup, bool ask, std::istream& in,
                           std::ostream& out, std::ostream& err) {
  // Returning here also protects an earlier backup: exportSaveCommand would write even an empty
  // store, so a second reset in a row would replace the good backup with one holding no keys.
  if (prefs.keys().empty()) {
    out << "There is no saved progress to erase\n";
    return 0;
  }
  if (ask) {
    out << "Erase all saved progress (" << prefs.keys().size() << " keys)? A backup is written first. [y/N] "
        << std::flush;
    // If the input has ended, the answer stays empty and counts as no.
    std::string answer;
    std::getline(in, answer);
    // Only ASCII capitals are lowered, so "YES" passes. Spaces are not trimmed: " y" is a no.
    for (char& c : answer) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (answer != "y" && answer != "yes") {
      out << "Nothing was erased\n";
      return 1;
    }
  }
  // Swallows the export's success line, as the player gets a fuller one after the erase; its
  // errors still reach `err`.
  std::ostringstream exported;
  if (exportSaveCommand(prefs, backup, exported, err) != 0) {
    err << "Nothing was erased\n";
    return 1;
  }
  const int status = resetSaveCommand(prefs, out, err);
  if (status == 0)
    out << "The progress before it is kept in " << backup.string() << "; gacha --import-save " << backup.string()
        << " brings it back\n";
  return status;
}

}  // namespace gacha
