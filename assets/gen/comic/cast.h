#pragma once
// The comic's cast: the collectible characters drawn by the character kit with the faces a scene asks for,
// the story's alien and his parents, and a few props. Pictures come at art resolution (a character is 32
// art pixels square) with the feet at the bottom centre; the page enlarges them by the actor's scale.

#include <cstdint>
#include <map>
#include <string>

#include "art.h"
#include "layout.h"
#include "roster.h"
#include "script.h"

namespace comic {

class Cast {
 public:
  /// Reads the characters file and checks that every cast member of the script can be drawn and every
  /// modifier of every actor is known; throws ScriptError otherwise.
  Cast(const std::string& charactersFile, const Script& script);

  /// The actor's picture, posed (turned, mirrored) as its modifiers say. `seed` varies what may vary from
  /// panel to panel (who stands in a crowd).
  art::Canvas picture(const Actor& a, std::uint64_t seed = 0) const;
  /// Marks around the actor drawn on the panel (sweat, tears, hearts, notes, motion lines ...), in page pixels;
  /// `before` draws the ones that go behind the actor (shadow, motion lines).
  void marks(art::Canvas& c, const PlacedActor& a, int dx, int dy, art::Fonts& fonts, bool before) const;
  /// Whether the moon herself stands in the panel, so the sky shows no second one.
  bool moonInPanel(const Panel& p) const;

 private:
  std::string figureOf(const std::string& key) const;
  art::Canvas crowd(std::uint64_t seed) const;
  std::map<std::string, chars::Entry> entries_;  // by three-digit number
  const Script& script_;
};

}  // namespace comic
