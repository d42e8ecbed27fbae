#pragma once
// The services the game reaches outside itself. The driver (desktop or test) fills one Platform before
// the scene is built; game code reaches it through `scene.platform()`. Pointers are not owned; a null
// pointer means the service is absent and callers do nothing.

namespace gacha {

class Clock;
class Random;
class InputSource;
class KeyValueStore;
class Screen;
class Resources;
class Audio;
class Haptics;
class Ads;
class Analytics;
class Share;
class Notifications;
class Web;
class SaveTransfer;

struct Platform {
  Clock* clock = nullptr;
  Random* random = nullptr;
  InputSource* input = nullptr;
  KeyValueStore* prefs = nullptr;
  Screen* screen = nullptr;
  Resources* resources = nullptr;
  Audio* audio = nullptr;
  Haptics* haptics = nullptr;
  Ads* ads = nullptr;
  Analytics* analytics = nullptr;
  Share* share = nullptr;
  Notifications* notifications = nullptr;
  Web* web = nullptr;
  SaveTransfer* saveTransfer = nullptr;
};

}  // namespace gacha
