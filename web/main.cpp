// The browser build's driver: the same scene as the desktop's, drawn on the page's canvas by SDL, run
// from the browser's frame callback (no blocking loop, so no ASYNCIFY).
//
// Hand-over: the page (page/game.js) loads the packed assets into the module's file system and starts
// `main`, which starts SDL and asks the browser to call `frame` before every repaint. The first frames
// make the window, fill the platform (system clock, seeded random, SDL input with the motion sensor's reading, the
// save in local storage, browser vibration and sharing), make the canvas's renderer, open the sound, build
// the scene a share each, start it, run its first frame and make the pictures and texts that frame shows
// (the page stays responsive meanwhile, its loading screen over the canvas); then every frame: the
// canvas follows its box on the page, events are read, the scene runs for the real time passed (at the frame rate the scene asks for),
// the save is written if the frame changed it, and the frame is drawn. The page reports being hidden
// (`gacha_web_page_hidden`): the app pauses and the save is written at once; being shown resumes it.
// Files that come after the start: files the page reports (`gacha_web_file_arrived`), music it
// decodes itself and hands over as samples (`gacha_web_music_decoded`).

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <fstream>
#include <string>
#include <memory>

#include "core/game_data.h"
#include "engine/ads/house_ads.h"
#include "engine/analytics/event_log.h"
#include "engine/core/system_clock.h"
#include "engine/notifications/scheduled_notifications.h"
#include "engine/resources/folder_resources.h"
#include "engine/store/slot_store.h"
#include "platform/log.h"
#include "platform/render.h"
#include "platform/scene.h"
#include "scene/game_scene.h"
#include "sdl/game_screen.h"
#include "sdl/scene_renderer.h"
#include "sdl/screenshot.h"
#include "sdl/sdl_audio.h"
#include "sdl/sdl_input.h"
#include "services/ad_settings.h"
#include "services/house_ads_setup.h"
#include "services/web_links.h"
#include "web/browser.h"
#include "web/local_storage_slots.h"
#include "web/web_haptics.h"
#include "web/web_save_transfer.h"
#include "web/web_share.h"

namespace gacha::web {
namespace {

constexpr const char* kAssets = "/assets";
constexpr const char* kDataFolder = "/data";  // pictures made for sharing; in memory only
// A frame that took longer than this (a tab brought back, a stall) counts as this long.
constexpr double kLongestFrame = 0.25;
// How long a frame builds the scene before it lets the page go on (its last part may run over).
constexpr double kBuildShareMs = 12;

double nowSeconds() { return emscripten_get_now() / 1000.0; }

/// Everything the game needs, alive as long as the page.
struct WebGame {
  SDL_Window* window = nullptr;
  SDL_Renderer* sdlRenderer = nullptr;
  std::unique_ptr<SystemClock> clock;
  std::unique_ptr<SeededRandom> random;
  std::unique_ptr<sdl::SdlInput> input;
  std::unique_ptr<LocalStorageSlots> slots;
  std::unique_ptr<SlotStore> store;
  std::unique_ptr<sdl::GameScreen> screen;
  std::unique_ptr<FolderResources> resources;
  std::unique_ptr<sdl::SdlAudio> audio;
  std::unique_ptr<sdl::ScreenshotQueue> screenshots;
  std::unique_ptr<WebShare> share;
  std::unique_ptr<WebHaptics> haptics;
  std::unique_ptr<EventLogAnalytics> analytics;
  std::unique_ptr<HouseAdNetwork> ads;
  std::unique_ptr<ScheduledNotifications> notifications;
  std::unique_ptr<WebSaveTransfer> transfer;
  std::unique_ptr<sdl::SceneRenderer> renderer;
  Platform platform;
  std::unique_ptr<Scene> scene;
  double start = 0, last = 0, lastFrame = 0;
  std::unique_ptr<GameSceneBuilder> builder;  // until the scene is built
  bool canvasContext = false;                  // the canvas's WebGL context asked for
  bool audioContext = false;                   // the page's audio context asked for
  bool ready = false;                          // built and begun
  bool warming = false;                        // making what the first frame shows
  bool paused = false;
  bool shown = false;
  Vec2 pointsToPixels{1, 1};
};

WebGame* game = nullptr;

/// The canvas takes the size of its box on the page (the safe area of the screen), drawn at the device's
/// pixel density so pixel art and text stay sharp; the game letterboxes itself inside.
void fitCanvas(WebGame& g) {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#stage", &cssW, &cssH);
  const int w = std::max(1, static_cast<int>(cssW)), h = std::max(1, static_cast<int>(cssH));
  int ww = 0, wh = 0;
  SDL_GetWindowSize(g.window, &ww, &wh);
  if (ww != w || wh != h) SDL_SetWindowSize(g.window, w, h);
  int pw = 0, ph = 0;
  SDL_GetRendererOutputSize(g.sdlRenderer, &pw, &ph);
  g.pointsToPixels = {static_cast<float>(pw) / static_cast<float>(w), static_cast<float>(ph) / static_cast<float>(h)};
  g.screen->fit(pw, ph);
  if (g.transfer) g.transfer->screenHeight = static_cast<float>(g.screen->height());
}

void setPaused(WebGame& g, bool paused) {
  if (paused == g.paused) return;
  g.paused = paused;
  g.scene->applicationFocus(!paused);
  g.scene->applicationPause(paused);
  if (paused) g.store->flush();
  g.last = nowSeconds();
}

/// A point of the game's screen (design pixels, lower-left origin) in the page's CSS pixels within the
/// game's box.
Vec2 screenToPage(const WebGame& g, Vec2 point) {
  const sdl::Viewport& v = g.screen->viewport();
  const float outX = static_cast<float>(v.x) + point.x * static_cast<float>(v.w) / sdl::kDesignWidth;
  const float outY = static_cast<float>(v.y + v.h) - point.y * static_cast<float>(v.h) / static_cast<float>(g.screen->height());
  return {outX / g.pointsToPixels.x, outY / g.pointsToPixels.y};
}

void buildScene(WebGame& g) {
  g.scene = std::make_unique<Scene>(g.platform);
  buildGameScene(*g.scene);
  g.scene->begin();
}

// The 「ひきつぎ」 window replaced the save: the game ends without saving its old progress over it and
// starts again on the new one.
void restartOnNewSave(WebGame& g) {
  g.scene.reset();
  g.transfer->restart.apply(*g.store);
  buildScene(g);
}

bool makeWindow(WebGame& g);
void makePlatform(WebGame& g);
void makeServices(WebGame& g);
bool startRenderer(WebGame& g);
void startAudio(WebGame& g);

/// Builds the scene a few parts at a time, one share a frame, then starts it in a frame of its own: the
/// page stays responsive and its loading bar moves while the game is set up. True once it runs.
bool buildSome(WebGame& g) {
  if (g.ready) return true;
  if (!g.window) {
    if (!makeWindow(g)) emscripten_cancel_main_loop();
    return false;
  }
  if (!g.resources) {
    makePlatform(g);
    return false;
  }
  if (!g.transfer) {
    makeServices(g);
    return false;
  }
  if (!g.canvasContext) {
    // A step of its own: the renderer takes it in the next (SDL makes one itself where there is none).
    g.canvasContext = true;
    if (!browser::makeCanvasContext()) log::info("render: the browser made no WebGL context for the canvas");
    return false;
  }
  if (!g.sdlRenderer) {
    if (!startRenderer(g)) emscripten_cancel_main_loop();
    return false;
  }
  if (!g.audioContext) {
    // A step of its own: the mixer opens on it in the next.
    g.audioContext = true;
    if (!browser::makeAudioContext()) log::info("audio: the browser has no audio context");
    return false;
  }
  if (!g.audio) {
    startAudio(g);
    return false;
  }
  try {
    if (!g.builder) {
      g.scene->begin();
      g.ready = true;
      g.start = g.last = nowSeconds();
      return false;  // the first frame in the next callback
    }
    const double until = emscripten_get_now() + kBuildShareMs;
    while (emscripten_get_now() < until) {
      const bool more = g.builder->step();
      browser::startingUp(static_cast<int>(g.builder->done()), static_cast<int>(GameSceneBuilder::steps()));
      if (!more) {
        g.builder.reset();
        break;
      }
    }
  } catch (const TableError& e) {
    std::fprintf(stderr, "gacha: %s\n", e.what());
    emscripten_cancel_main_loop();
  }
  return false;
}

void present(WebGame& g) {
  g.renderer->draw(*g.scene, *g.screen);
  g.screenshots->serve(g.sdlRenderer, g.screen->viewport());
  SDL_RenderPresent(g.sdlRenderer);
  if (!g.shown) {
    g.shown = true;
    browser::gameShown();
  }
}

void frame(void*) {
  WebGame& g = *game;
  if (!buildSome(g)) return;
  if (g.warming) {
    // The scene's first frame has run: the pictures and texts it shows are made a share a callback under
    // the loading screen (the scene waits meanwhile), so the frame that shows it only draws.
    fitCanvas(g);
    if (!g.renderer->warmUp(*g.scene, *g.screen, kBuildShareMs)) return;
    g.warming = false;
    g.last = g.lastFrame = nowSeconds();
    present(g);
    return;
  }
  fitCanvas(g);
  SDL_Event e;
  while (SDL_PollEvent(&e)) g.input->handle(e, *g.screen, g.pointsToPixels);
  if (g.paused) return;
  if (auto reading = browser::acceleration()) g.input->setAcceleration(*reading);

  // The browser calls back at the display's rate; the game runs at the rate it asks for (30 by default).
  const double now = nowSeconds();
  const int fps = g.scene->time().targetFrameRate > 0 ? g.scene->time().targetFrameRate : 30;
  if (now - g.lastFrame < 1.0 / fps - 0.004) return;
  g.lastFrame = now;
  const auto delta = static_cast<float>(std::min(now - g.last, kLongestFrame));
  g.last = now;
  g.scene->frame(delta);
  if (g.transfer->restart.pending()) restartOnNewSave(g);
  g.store->tick(now - g.start);

  if (!g.shown) {
    g.warming = true;  // drawn once what it shows is made
    return;
  }
  present(g);
}

int start() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  SDL_SetHint(SDL_HINT_EMSCRIPTEN_KEYBOARD_ELEMENT, "#canvas");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "gacha: SDL did not start: %s\n", SDL_GetError());
    return 1;
  }
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) log::warning(std::string("PNG support: ") + IMG_GetError());
  game = new WebGame();  // lives as long as the page
  emscripten_set_main_loop_arg(frame, nullptr, 0, false);
  return 0;
}

/// The window on the canvas, in the first frame callback, before the canvas has a WebGL context (SDL
/// sizes the canvas, which would resize the context's drawing buffer).
bool makeWindow(WebGame& g) {
  // Made for the renderer and at its box's size from the start: SDL's GL renderer would make a window
  // without GL again, and a new size resizes the canvas's drawing buffer, both long steps.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size("#stage", &cssW, &cssH);
  const int w = cssW >= 1 ? static_cast<int>(cssW) : sdl::kDesignWidth / 2;
  const int h = cssH >= 1 ? static_cast<int>(cssH) : sdl::kDesignHeight / 2;
  g.window = SDL_CreateWindow("ミルネアガチャ", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                              SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_OPENGL);
  if (!g.window) {
    std::fprintf(stderr, "gacha: no window on the canvas: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

/// The core of the platform the scene runs on (clock, input, save, screen, files), a callback after the
/// window.
void makePlatform(WebGame& g) {
  std::error_code ec;
  std::filesystem::create_directories(kDataFolder, ec);

  g.clock = std::make_unique<SystemClock>();
  g.random = std::make_unique<SeededRandom>(static_cast<std::uint32_t>(emscripten_random() * 4294967295.0));
  g.input = std::make_unique<sdl::SdlInput>();
  g.slots = std::make_unique<LocalStorageSlots>();
  g.store = std::make_unique<SlotStore>(*g.slots);
  browser::askPersistentStorage();
  g.screen = std::make_unique<sdl::GameScreen>();
  g.resources = std::make_unique<FolderResources>(kAssets);
  // The item pictures and the comic pages come after the start: the game waits for them rather than
  // finding them missing, and the page brings a picture asked for first.
  std::set<std::string, std::less<>> pictures;
  for (const std::string& file : browser::comingFiles())
    if (file.ends_with(".png")) pictures.insert(file.substr(0, file.rfind('.')));
  g.resources->expectPictures(std::move(pictures), [](const std::string& path) { browser::wantFile(path + ".png"); });
}

/// The services around the scene (sharing, links, ads, notifications, moving the save), a callback after
/// the platform's core.
void makeServices(WebGame& g) {
  g.screenshots = std::make_unique<sdl::ScreenshotQueue>();
  g.share = std::make_unique<WebShare>(*g.screenshots, kDataFolder);
  const WebLinks links = WebLinks::load(g.resources.get());
  g.share->setReviewPage(links.reviewPage);
  g.haptics = std::make_unique<WebHaptics>();
  g.analytics = std::make_unique<EventLogAnalytics>(std::string(kDataFolder) + "/analytics.jsonl", *g.clock);

  g.platform.clock = g.clock.get();
  g.platform.random = g.random.get();
  g.platform.input = g.input.get();
  g.platform.prefs = g.store.get();
  g.platform.screen = g.screen.get();
  g.platform.resources = g.resources.get();
  g.platform.haptics = g.haptics.get();
  g.platform.share = g.share.get();
  g.platform.analytics = g.analytics.get();
  // The house-ad network serves every ad placement from the game's own art, as on the desktop.
  g.ads = std::make_unique<HouseAdNetwork>(
      houseAdSettings(AdSettings::load(g.resources.get()), links.developerPage));
  connectHouseAds(*g.ads, g.platform);
  g.platform.ads = g.ads.get();
  // Notifications are kept and withdrawn as the game asks, but a page shows none.
  g.notifications = std::make_unique<ScheduledNotifications>(*g.clock, g.store.get(), nullptr, nullptr);
  g.platform.notifications = g.notifications.get();
  g.transfer = std::make_unique<WebSaveTransfer>([&g](Vec2 point) { return screenToPage(g, point); });
  g.platform.saveTransfer = g.transfer.get();
}

/// The canvas's WebGL renderer, in a frame callback of its own rather than with the window: making the
/// context and compiling SDL's programs is a long step of its own. False when there is none.
bool startRenderer(WebGame& g) {
  g.sdlRenderer = SDL_CreateRenderer(g.window, -1, SDL_RENDERER_ACCELERATED);
  if (!g.sdlRenderer) {
    std::fprintf(stderr, "gacha: no renderer for the canvas: %s\n", SDL_GetError());
    return false;
  }
  g.renderer = std::make_unique<sdl::SceneRenderer>(g.sdlRenderer, *g.resources);
  fitCanvas(g);
  return true;
}

/// The sound, once the page's audio context is made (a callback before): opening the mixer is a step of
/// its own. The scene is made once it is there.
void startAudio(WebGame& g) {
  g.audio = std::make_unique<sdl::SdlAudio>(kAssets);
  g.audio->setWaitsForFirstTouch(true);  // the page resumes sound on the first touch (game.js)
  // The music and the effects come after the start: a voice of one waits for it.
  for (const std::string& file : browser::comingFiles())
    if (file.ends_with(".ogg")) g.audio->expect(file.substr(0, file.rfind('.')));
  std::ifstream coming(std::string(kAssets) + "/Music/coming.txt");
  for (std::string track; std::getline(coming, track);)
    if (!track.empty()) g.audio->expect("Music/" + track);
  g.platform.audio = g.audio.get();
  g.scene = std::make_unique<Scene>(g.platform);
  g.builder = std::make_unique<GameSceneBuilder>(*g.scene);
}

}  // namespace
}  // namespace gacha::web

extern "C" {

/// The page was hidden (another tab, the phone locked, the tab closing) or shown again.
EMSCRIPTEN_KEEPALIVE void gacha_web_page_hidden(int hidden) {
  if (gacha::web::game && gacha::web::game->ready) gacha::web::setPaused(*gacha::web::game, hidden != 0);
}

/// A file that was not in the start package is in the asset folder now ("Comic/comic012.png").
EMSCRIPTEN_KEEPALIVE void gacha_web_file_arrived(const char* file) {
  gacha::web::WebGame* g = gacha::web::game;
  if (!g || !g->resources) return;
  const std::string path(file);
  const std::string name = path.substr(0, path.rfind('.'));
  if (path.ends_with(".png")) {
    g->resources->arrived(name);
    if (g->renderer) g->renderer->textures().forget(name);
  } else if (path.ends_with(".ogg") && g->audio) {
    g->audio->arrived(name);
  }
}

/// The mixer's rate and channels, for the page to decode music into (0 without a mixer). Samples are
/// signed 16-bit, interleaved.
EMSCRIPTEN_KEEPALIVE int gacha_web_mixer_rate() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!gacha::web::game || !gacha::web::game->audio ||
      gacha::web::game->audio->output() != gacha::sdl::SdlAudio::Output::Mixer || !Mix_QuerySpec(&rate, &format, &channels) ||
      format != AUDIO_S16SYS)
    return 0;
  return rate;
}
EMSCRIPTEN_KEEPALIVE int gacha_web_mixer_channels() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  return gacha_web_mixer_rate() > 0 && Mix_QuerySpec(&rate, &format, &channels) ? channels : 0;
}

/// A track of music the page fetched and decoded (`clip` as the game names it): `bytes` of samples in the
/// mixer's format, allocated with malloc; the audio keeps them.
EMSCRIPTEN_KEEPALIVE void gacha_web_music_decoded(const char* clip, Uint8* samples, int bytes) {
  if (!gacha::web::game || !gacha::web::game->audio || bytes <= 0) {
    std::free(samples);
    return;
  }
  Mix_Chunk* chunk = Mix_QuickLoad_RAW(samples, static_cast<Uint32>(bytes));
  if (chunk) chunk->allocated = 1;  // the samples go with the chunk
  else std::free(samples);
  gacha::web::game->audio->arrived(clip, chunk);
}

/// Where the active UI object of that name is drawn, as "x,y" in the page's CSS pixels within the game's
/// box; empty when there is none. For the browser test, which taps the game's own buttons as a finger would.
EMSCRIPTEN_KEEPALIVE const char* gacha_web_object_point(const char* name) {
  static std::string answer;
  answer.clear();
  gacha::web::WebGame* g = gacha::web::game;
  if (!g || !g->scene) return answer.c_str();
  const gacha::GameObject* object = g->scene->find(name);
  const gacha::GameObject* uiCamera = g->scene->find("UI Camera");
  const auto* camera = uiCamera ? uiCamera->getComponent<gacha::Camera>() : nullptr;
  if (!object || !camera) return answer.c_str();
  const gacha::Vec2 screen = camera->worldToScreenPoint(object->transform().position()).xy();
  const gacha::Vec2 page = gacha::web::screenToPage(*g, screen);
  answer = std::to_string(page.x) + "," + std::to_string(page.y);
  return answer.c_str();
}

/// The page is going away: the save is written now.
EMSCRIPTEN_KEEPALIVE void gacha_web_page_closing() {
  if (!gacha::web::game || !gacha::web::game->ready) return;
  gacha::web::game->scene->applicationQuit();
  gacha::web::game->store->flush();
}

}

int main() { return gacha::web::start(); }
