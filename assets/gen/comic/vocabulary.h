#pragma once
// What the story's words must agree with: the props a text names and the panel must then draw, the one
// spelling the comic uses for each word, and the names a line may never be broken inside. No drawing here,
// so the table can be checked before anything is drawn.

#include <string>
#include <vector>

#include "script.h"

namespace comic {

/// The props the generator can draw, with the words that name each in a text.
struct PropWord {
  std::string prop;
  std::vector<std::string> words;
};
const std::vector<PropWord>& propVocabulary();
bool knownProp(const std::string& name);

/// Every panel whose words name a prop of the vocabulary draws it. One message per panel that does not.
std::vector<std::string> checkProps(const Page& page);

/// The word list: every text uses the chosen spelling of its words, Arabic numerals for dates, and 「」
/// round いってきます and ただいま where they are quoted rather than said. One message per slip.
std::vector<std::string> checkWording(const Script& script);

/// Whether a line may end before text[k]: not inside a name, not between の and the noun it joins, and not
/// between a quoted word and its particle.
bool mayBreakBefore(const std::u32string& text, std::size_t k);

}  // namespace comic
