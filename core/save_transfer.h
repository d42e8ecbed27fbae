#pragma once
// The player's backup and restore of the whole save, and its reset: what `--export-save FILE`,
// `--import-save FILE` and `--reset` do. The text begins with the line MILNEA-GACHA-EXPORT<TAB>2 (the
// game and the format's version), then holds one KEY<TAB>int|string<TAB>value line per key, sorted by key,
// and ends with END<TAB><count of key lines><TAB><CRC-32 of the lines above, 8 lowercase hex digits>; every
// line ends in a line feed (string escapes as in platform/prefs.h). A file cut short, or changed, fails its
// end line. Exports from before the end line (format 1, or no header line) still import, but only when they
// hold every key a save needs. A UTF-8 mark and CR LF line ends are read past (the checksum is of the lines
// with line feeds).
//
// The driver opens the store in the data folder, calls one of the commands, prints nothing itself and
// exits with the status returned. FILE "-" means standard output or standard input.

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "platform/prefs.h"

namespace gacha {

class MemoryStore;

/// The whole store as text.
std::string exportSaveText(const KeyValueStore& prefs);

/// A line that stops an import, counted from 1.
struct ImportError {
  std::size_t line = 0;
  std::string why;
};

/// Reads an export into `save` (emptied first), or says what is wrong and leaves it empty. A line is bad
/// when it does not parse, or its key is not one of this game's save (core/save_keys.h) or holds a value
/// that key cannot hold; the file is bad when its end line is missing or does not match.
std::optional<ImportError> readSaveText(std::string_view text, MemoryStore& save);
/// Replaces the whole store with `save`. Does not flush.
void replaceSave(KeyValueStore& prefs, const MemoryStore& save);
/// Replaces the whole store with the text's keys, or, if the text is bad, changes nothing and says why.
/// Does not flush.
std::optional<ImportError> importSaveText(KeyValueStore& prefs, std::string_view text);

/// Each writes one line to `out` on success or to `err` on failure and returns the exit status (0 or 1).
/// An export file is written whole and private (0600).
int exportSaveCommand(const KeyValueStore& prefs, const std::filesystem::path& file, std::ostream& out,
                      std::ostream& err);
/// The text to import: FILE whole, read without waiting (only a regular file, never a FIFO or a device),
/// or standard input for "-". Nothing, with a line on `err`, when it cannot be read.
std::optional<std::string> readImportSource(const std::filesystem::path& file, std::ostream& err);
/// Imports `text` (read from `file`, as the lines say) and flushes. With a `backup`, the save being replaced
/// is first written there as `--reset` writes it (nothing changes when that fails).
int importSaveCommand(KeyValueStore& prefs, std::string_view text, const std::filesystem::path& file,
                      std::ostream& out, std::ostream& err, const std::filesystem::path* backup = nullptr);
/// Both.
int importSaveCommand(KeyValueStore& prefs, const std::filesystem::path& file, std::ostream& out, std::ostream& err,
                      const std::filesystem::path* backup = nullptr);

/// `--export-code`: the moving code (core/moving_code.h) of the save, one line.
int exportCodeCommand(const KeyValueStore& prefs, std::ostream& out);
/// The code to import: `code` itself, or standard input for "-". Nothing, with a line on `err`, when it
/// cannot be read.
std::optional<std::string> readCodeSource(const std::string& code, std::ostream& err);
/// `--import-code`: replaces the save with the code's, with the checks and the backup of an import.
int importCodeCommand(KeyValueStore& prefs, std::string_view code, std::ostream& out, std::ostream& err,
                      const std::filesystem::path* backup = nullptr);

/// The first key every save holds that `save` lacks; nothing when it is whole.
std::optional<std::string> missingNeededKey(const KeyValueStore& save);
/// Writes `prefs` to `backup` in the export form, as `--reset` does; true at once when there is no save.
bool keepBackup(const KeyValueStore& prefs, const std::filesystem::path& backup, std::string& why);
/// Erases every key and flushes.
int resetSaveCommand(KeyValueStore& prefs, std::ostream& out, std::ostream& err);
/// `--reset` as a player runs it: when `ask`, asks on `out` and reads the answer from `in` (only "y" or "yes"
/// goes on); then writes the whole save to `backup` in the export form, so `--import-save` brings it back,
/// says where, and erases. Nothing is erased when the answer is not yes or the backup cannot be written.
int resetWithBackupCommand(KeyValueStore& prefs, const std::filesystem::path& backup, bool ask, std::istream& in,
                           std::ostream& out, std::ostream& err);

/// The backup `--reset` and every import write in the data folder before they replace the save.
inline constexpr const char* kResetBackupName = "save-before-reset.txt";

/// Help lines of these flags (and --data-dir), for the driver's --help.
extern const char* const kSaveOptionsHelp;

}  // namespace gacha
