#pragma once
// The scenes behind the panels: inside the capsule machine, the town by day, night, rain and snow, the sky,
// the sea, the festival, the seasons, and a few plain grounds for a joke's beat. Each is drawn at art
// resolution (half a page pixel) to fill one panel, with its ground at the actors' feet.

#include <cstdint>
#include <string>

#include "art.h"
#include "script.h"

namespace comic {

/// The light a scene is drawn in: its time of day and, at night, the moon in its sky (none when the moon
/// itself stands in the panel).
struct Light {
  TimeOfDay time = TimeOfDay::Day;
  MoonPhase moon = MoonPhase::Crescent;
};

/// Draws the named scene on `c` (the panel at art resolution); `ground` is the row the actors stand on.
/// Outdoors the sky follows the time of day (a dark starry sky with its moon at night, a low sun in the
/// evening) and the land is lit to match; indoors and the plain grounds dim at night. Throws ScriptError for
/// an unknown name.
void drawBackground(art::Canvas& c, const std::string& name, int ground, std::uint64_t seed, Light light = {});

/// The mean brightness (0 to 1) of a drawn picture: night panels must stay dark.
float brightness(const art::Canvas& c);

/// Whether a scene of that name exists (for checking the table before drawing).
bool knownBackground(const std::string& name);

/// Weather over any scene: "snowing" or "blizzard", drawn on the panel at art resolution.
void drawWeather(art::Canvas& c, const std::string& name, std::uint64_t seed);
bool knownWeather(const std::string& name);

}  // namespace comic
