/*
 * Turns the command line into an Options value, or into a one-line error. A table pairs each flag
 * with a handler that stores into the Options being built. The handlers share the loop's index, so
 * one that takes a value also moves the loop past it. Rules about combinations are checked only
 * after the whole line is read, so the order of the flags does not matter to them.
 */
#include "desktop/options.h"

#include <charconv>
#include <functional>
#include <string_view>

#include "core/save_transfer.h"
#include "desktop/automation/script.h"

namespace gacha::desktop {
namespace {

// Accepts the text only when the whole of it is a number that fits T: "12x" stops before the end,
// and an empty or too large text sets an error code. std::from_chars takes no leading space or
// plus sign, and no minus for unsigned types.
template <class T>
bool parseNumber(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::string usageText() {
  std::string text =
      "Usage: gacha [options]\n"
      "\n"
      "  --help               show this help and quit\n"
      "  --version            show the version and quit\n"
      "  --headless           run offscreen (no window, no display needed)\n"
      "  --frames N           quit after N frames\n"
      "  --screenshot FILE    save the frame as a PNG after --frames N frames (default 1), then quit\n"
      "  --script FILE        run an automation script (with --headless)\n"
      "  --seed N             seed the random generator, for repeatable runs\n"
      "  --clock ISO          start the clock of --script or --record there (2024-01-01T09:00:00Z)\n"
      "  --record FILE        write an automation script of this play, for replaying it with --script\n"
      "  --simulate           print the play-rate simulation and quit\n"
      "  --show-notification N    show a notification left to the session's timers (they run this)\n"
      "  --opened-notification N  start as if opened through that notification\n"
      "  --odds               print the odds of the next play for the save (with --data-dir DIR) and quit\n";
  // The help for the save flags is joined in from its own constant, so a change to its wording is
  // made there.
  text += kSaveOptionsHelp;
  text +=
      "\n"
      "In the window the mouse is the finger, and so is the keyboard: Space or Enter takes the next\n"
      "step, B opens the book, C the coin tray, Esc closes what is open (quits from the machine),\n"
      "F11 toggles full screen; arrows turn pages and scroll comics, else they tilt the phone.\n";
  return text;
}

std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  // Each flag with a value reads it through `value`, which fails on a missing one.
  std::size_t i = 0;
  // Hands out the argument after the flag and steps `i` onto it; the main loop's ++i then goes on
  // to the next flag. An argument longer than two characters that starts with "--" counts as a
  // missing value, so "--script --headless" fails instead of running a script named "--headless".
  // A lone "-" passes, which --import-code needs for standard input.
  auto value = [&](const std::string& flag) -> std::optional<std::string> {
    if (i + 1 >= args.size() || (args[i + 1].starts_with("--") && args[i + 1].size() > 2)) {
      error = flag + " needs a value (see --help)";
      return std::nullopt;
    }
    return args[++i];
  };
  using Handler = std::function<bool(const std::string&)>;
  // The handler's result is whether a value was there, not whether it has text: an empty argument
  // is stored and counts as given.
  auto text = [&](std::optional<std::string>& field) -> Handler {
    return [&](const std::string& flag) { return static_cast<bool>(field = value(flag)); };
  };
  auto flag = [](bool& field) -> Handler {
    // The assignment yields true, which is also the handler's success result.
    return [&field](const std::string&) { return field = true; };
  };
  // Like `text`, but for a whole number from 0 up. The field is set only after the number parses,
  // so an engaged field holds a parsed number.
  auto index = [&](std::optional<std::size_t>& field) -> Handler {
    return [&](const std::string& name) {
      const auto v = value(name);
      std::size_t n = 0;
      if (!v) return false;
      if (!parseNumber(*v, n)) {
        error = name + " needs a whole number, not \"" + *v + "\"";
        return false;
      }
      field = n;
      return true;
    };
  };
  // The handlers hold references to the fields of `o` and to the local lambdas, so the table must
  // not outlive this call. A new flag needs a row here, a field in Options and a line of help.
  const std::pair<const char*, Handler> table[] = {
      {"--show-notification", index(o.showNotification)},
      {"--opened-notification", index(o.openedNotification)},
      {"--help", flag(o.help)},
      {"--version", flag(o.version)},
      {"--headless", flag(o.headless)},
      {"--simulate", flag(o.simulate)},
      {"--odds", flag(o.odds)},
      {"--reset", flag(o.reset)},
      {"--yes", flag(o.yes)},
      {"--data-dir", text(o.dataDir)},
      {"--screenshot", text(o.screenshot)},
      {"--script", text(o.script)},
      {"--record", text(o.record)},
      {"--clock", text(o.clock)},
      {"--export-save", text(o.exportSave)},
      {"--import-save", text(o.importSave)},
      {"--export-code", flag(o.exportCode)},
      {"--import-code", text(o.importCode)},
      {"--frames",
       [&](const std::string& name) {
         const auto v = value(name);
         int n = 0;
         if (!v) return false;
         // Zero and negative counts parse as an int, so the range needs its own test.
         if (!parseNumber(*v, n) || n < 1) {
           error = name + " needs a whole number of frames above 0, not \"" + *v + "\"";
           return false;
         }
         o.frames = n;
         return true;
       }},
      {"--seed",
       [&](const std::string& name) {
         const auto v = value(name);
         std::uint32_t n = 0;
         if (!v) return false;
         // The 32-bit type sets the upper limit: 4294967295 fits, 4294967296 is refused as out of
         // range.
         if (!parseNumber(*v, n)) {
           error = name + " needs a number from 0 to 4294967295, not \"" + *v + "\"";
           return false;
         }
         o.seed = n;
         return true;
       }},
  };

  // A flag given twice runs its handler twice, so the later value replaces the earlier one.
  for (; i < args.size(); ++i) {
    const std::string& arg = args[i];
    const Handler* handler = nullptr;
    for (const auto& [name, h] : table)
      if (arg == name) handler = &h;
    if (!handler) {
      error = "unknown option \"" + arg + "\" (see --help)";
      return std::nullopt;
    }
    if (!(*handler)(arg)) return std::nullopt;
  }

  if (o.script && !o.headless) {
    error = "--script runs offscreen: add --headless";
    return std::nullopt;
  }
  if (o.script && o.record) {
    error = "--script and --record cannot be combined";
    return std::nullopt;
  }
  // The parse here is only a check; the option keeps the text, and whoever uses it parses it
  // again.
  if (o.clock && !automation::parseInstant(*o.clock)) {
    error = "--clock needs an instant like 2024-01-01T09:00:00Z or 2024-01-01T18:00:00+09:00, not \"" + *o.clock + "\"";
    return std::nullopt;
  }
  if (o.clock && !o.script && !o.record) {
    error = "--clock sets the clock of --script or --record only";
    return std::nullopt;
  }
  if (o.yes && !o.reset) {
    error = "--yes only answers the question of --reset";
    return std::nullopt;
  }
  // Each option given adds 1, so a sum of 2 or more means that at least two were asked for.
  if ((o.exportSave ? 1 : 0) + (o.importSave ? 1 : 0) + (o.exportCode ? 1 : 0) + (o.importCode ? 1 : 0) > 1) {
    error = "--export-save, --import-save, --export-code and --import-code cannot be combined";
    return std::nullopt;
  }
  // An offscreen run has no window to close, so something on the command line must end it.
  if (o.headless && !o.frames && !o.screenshot && !o.script) {
    error = "--headless needs --frames N, --screenshot FILE or --script FILE to know when to stop";
    return std::nullopt;
  }
  return o;
}

}  // namespace gacha::desktop
