/*
 * Checks the comic's texts against fixed word tables and decides where a line may wrap. The tables
 * are built on first use and then only read, so the checks need no set-up call and can run in any
 * order. checkProps and checkWording return their findings as messages instead of throwing, and an
 * empty list means nothing was found. Spellings and prop words are searched as UTF-8 bytes, while
 * rules that look at neighbouring characters work on decoded code points.
 */
#include "vocabulary.h"

#include <algorithm>

#include "platform/text.h"

namespace comic {

namespace {

// An empty word would be found in every text, so the tables must not hold one.
bool contains(const std::string& text, const std::string& word) { return text.find(word) != std::string::npos; }

// One spelling per word: the one used, and the spellings the comic does not use.
struct Spelling {
  // Must not contain one of its own avoided spellings, or the correct form would be reported too.
  std::string use;
  std::vector<std::string> avoid;
};

const std::vector<Spelling>& spellings() {
  static const std::vector<Spelling> s = {
      {"朝", {"あさ"}},
      {"春", {"はる"}},
      {"寒い", {"さむい", "さむか"}},
      {"言う", {"っていう", "という", "いいたい", "いわなきゃ", "いっちゃだめ"}},
      {"お月さま", {"おつきさま", "お月様"}},
  };
  return s;
}

// The names a line must not be cut inside, longest first so the full name is found before its parts.
const std::vector<std::u32string>& names() {
  static const std::vector<std::u32string> n = {
      U"ミルミル・ポポロン・ピピルン・ネア", U"しばいぬくん", U"ひよこちゃん", U"おばけくん", U"かえるくん",
      U"ミルネア", U"ミルくん", U"クロさん", U"ちびロボ", U"たこさん", U"カラスさん", U"サンタさん",
      U"タコ星人", U"お月さま", U"ながれ星", U"ミル", U"クロ", U"ママ", U"パパ"};
  return n;
}

std::string utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) gacha::text::appendUtf8(out, c);
  return out;
}

// Where a phrase surely ends: after these a particle may start a new line.
bool phraseEnd(char32_t c) {
  static const std::u32string p = U"、。！？!?…」』） 　";
  return p.find(c) != std::u32string::npos;
}

// Wider than phraseEnd: ー, 〜, ♪ and ・ may trail a spoken word but do not end a phrase.
bool punctuation(char32_t c) {
  static const std::u32string p = U"、。！？!?…」』）ー〜♪・ 　";
  return p.find(c) != std::u32string::npos;
}

}  // namespace

// A new row both makes a prop known and obliges panels to draw it when a line holds one of its
// words. Words match inside longer ones, so a bare たこ for the kite would also fire on the name
// たこさん.
const std::vector<PropWord>& propVocabulary() {
  static const std::vector<PropWord> v = {
      {"melonpan", {"メロンパン"}},
      {"sock", {"くつした"}},
      {"bone", {"ほね"}},
      {"fireworks", {"はなび", "花がさいた"}},
      {"sandcastle", {"すなのおしろ", "すなのミルネア"}},
      {"wave", {"大きななみ", "なみが"}},
      {"snowball", {"ゆきだま", "ゆきがっせん"}},
      {"kite", {"たこをあげ", "たこあげ"}},
      {"starship", {"星のふね"}},
      {"cottoncandy", {"わたあめ"}},
      {"dango", {"おだんご"}},
      {"bamboo", {"たなばたまつり", "ささかざり"}},
      {"lamp", {"まいごライト"}},
  };
  return v;
}

bool knownProp(const std::string& name) {
  const auto& v = propVocabulary();
  return std::any_of(v.begin(), v.end(), [&](const PropWord& w) { return w.prop == name; });
}

std::vector<std::string> checkProps(const Page& page) {
  std::vector<std::string> faults;
  for (std::size_t i = 0; i < page.panels.size(); ++i) {
    const Panel& pn = page.panels[i];
    for (const PropWord& w : propVocabulary())
      for (const Line& l : pn.lines) {
        // A sound effect is the thing's noise, not its name.
        if (l.kind == Kind::Sfx) continue;
        const auto word = std::find_if(w.words.begin(), w.words.end(), [&](const std::string& x) { return contains(l.text, x); });
        if (word == w.words.end() || pn.has(w.prop)) continue;
        faults.push_back("page " + std::to_string(page.no) + " panel " + std::to_string(i + 1) + ": the words name " + *word +
                         " but the panel does not draw the " + w.prop);
        // Leaves only the loop over lines: a missing prop is reported once per panel, but two
        // missing props give two messages.
        break;
      }
  }
  return faults;
}

std::vector<std::string> checkWording(const Script& script) {
  std::vector<std::string> faults;
  auto check = [&](const std::string& text, const std::string& where) {
    for (const Spelling& s : spellings())
      for (const std::string& a : s.avoid)
        if (contains(text, a)) faults.push_back(where + ": " + a + " is spelt " + s.use + " in this comic: " + text);
    const std::u32string cps = gacha::text::decodeUtf8(text);
    // Only the character right before 月 or 日 counts, so 十二月 gives one message (for 二月) and 12月
    // gives none.
    static const std::u32string kanjiDigits = U"〇一二三四五六七八九十";
    for (std::size_t i = 0; i + 1 < cps.size(); ++i)
      if (kanjiDigits.find(cps[i]) != std::u32string::npos && (cps[i + 1] == U'月' || cps[i + 1] == U'日'))
        faults.push_back(where + ": dates are written in Arabic numerals: " + text);
    for (const std::u32string& word : {std::u32string(U"いってきます"), std::u32string(U"ただいま")})
      for (std::size_t at = cps.find(word); at != std::u32string::npos; at = cps.find(word, at + 1)) {
        const bool quoted = at > 0 && cps[at - 1] == U'「';
        // Nothing but punctuation may follow, so ただいま！ counts as said and ただいまの does not. A word
        // that ends the text passes too, as all_of is true for an empty range.
        const bool said = std::all_of(cps.begin() + static_cast<std::ptrdiff_t>(at + word.size()), cps.end(), punctuation);
        if (!quoted && !said) faults.push_back(where + ": a quoted " + utf8(word) + " stands in 「」: " + text);
      }
  };
  for (const Page& p : script.pages) {
    const std::string page = "page " + std::to_string(p.no);
    if (!p.chapterTitle.empty()) check(p.chapterTitle, page + " title");
    if (!p.recap.empty()) check(p.recap, page + " reminder");
    for (const Panel& pn : p.panels)
      for (const Line& l : pn.lines) check(l.text, page + " row " + std::to_string(l.row));
  }
  return faults;
}

// Each rule can only refuse a break; true is left when none does. Both ends of the text are
// allowed at once, which also keeps text[k - 1] and text[k] in range below.
bool mayBreakBefore(const std::u32string& text, std::size_t k) {
  if (k == 0 || k >= text.size()) return true;
  if (text[k - 1] == U'の' && !phraseEnd(text[k]) && text[k] != U'ー') return false;
  // の and を belong to the word before them: 赤いやねの／おうち, never 赤いやね／のおうち.
  if ((text[k] == U'の' || text[k] == U'を') && !phraseEnd(text[k - 1])) return false;
  // A quoted word keeps its particle: 「いってきます」の／むこう, never 「いってきます」／のむこう.
  if (text[k - 1] == U'」' && text[k] >= U'ぁ' && text[k] <= U'ゖ') return false;
  // A short quotation (a name, a title) stays on one line.
  const std::size_t open = text.rfind(U'「', k - 1);
  if (open != std::u32string::npos) {
    // A distance of 11 means at most ten characters between the brackets. In 「ただいま」 at the start
    // of a text, open is 0 and close is 5, so k from 1 to 5 is refused, including the break just
    // before 」.
    const std::size_t close = text.find(U'」', open);
    if (close != std::u32string::npos && k > open && k <= close && close - open <= 11) return false;
  }
  // Breaks at a name's edges stay open: for ミルくん found at 3, k of 4 to 6 is refused, while 3 and 7
  // pass this rule.
  for (const std::u32string& n : names())
    for (std::size_t at = text.find(n); at != std::u32string::npos; at = text.find(n, at + 1))
      if (k > at && k < at + n.size()) return false;
  return true;
}

}  // namespace comic
