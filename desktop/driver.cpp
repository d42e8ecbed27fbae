#include "desktop/driver.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string_view>

#include "core/game_controller.h"
#include "core/game_data.h"
#include "core/save_transfer.h"
#include "desktop/automation/recorder.h"
#include "desktop/automation/runner.h"
#include "desktop/automation/sdl_display.h"
#include "desktop/curl_web.h"
#include "desktop/data_folder_guard.h"
#include "desktop/desktop_save_transfer.h"
#include "desktop/desktop_share.h"
#include "desktop/pictures_folder.h"
#include "desktop/freedesktop_notifications.h"
#include "desktop/game_window.h"
#include "desktop/renderer_choice.h"
#include "desktop/sdl_haptics.h"
#include "desktop/session_timers.h"
#include "engine/analytics/event_log.h"
#include "engine/core/system_clock.h"
#include "engine/notifications/scheduled_notifications.h"
#include "desktop/keyboard/keyboard_input.h"
#include "desktop/keyboard/sdl_keys.h"
#include "engine/resources/folder_resources.h"
#include "engine/store/data_folder.h"
#include "engine/store/file_store.h"
#include "engine/store/memory_store.h"
#include "engine/store/unkept_store.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "sdl/game_screen.h"
#include "sdl/scene_renderer.h"
#include "sdl/screenshot.h"
#include "sdl/sdl_audio.h"
#include "sdl/sdl_input.h"
#include "services/ad_settings.h"
#include "services/house_ads_setup.h"
#include "services/web_links.h"

namespace gacha::desktop {
namespace {

constexpr int kWindowWidth = 405, kWindowHeight = 720;
constexpr float kHeadlessFrame = 1.0f / 30.0f;
// A frame that took longer than this (a stall, a debugger) counts as this long.
constexpr double kLongestFrame = 0.25;

/// SDL and its helper libraries, shut down in reverse on every way out.
struct SdlSession {
  bool ok = false;
  SDL_Window* window = nullptr;
  SDL_Surface* target = nullptr;  // the offscreen picture in headless runs
  SDL_Renderer* renderer = nullptr;

  ~SdlSession() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (target) SDL_FreeSurface(target);
    if (TTF_WasInit()) TTF_Quit();
    IMG_Quit();
    SDL_Quit();
  }
};

std::filesystem::path executablePath() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : self;
}

std::filesystem::path executableFolder() {
  std::filesystem::path folder;
  if (char* base = SDL_GetBasePath()) {
    folder = base;
    SDL_free(base);
  }
  return folder;
}

/// The game's assets: beside the executable in a build folder, else where the install put them.
std::filesystem::path gameAssets() { return assetFolderBeside(executableFolder(), GACHA_INSTALLED_ASSETS); }

/// The data folder, made ready for use (0700); nothing, with a log line and `trouble` saying why, when it
/// cannot be used.
std::optional<std::filesystem::path> usableDataFolder(const Options& options,
                                                      std::optional<KeyValueStore::WriteTrouble>* trouble = nullptr) {
  std::string error;
  auto folder = locateDataFolder(options.dataDir, systemEnv, error);
  if (folder && prepareDataFolder(*folder, error)) return folder->path;
  log::error("save: " + error + "; this session's progress will not be kept");
  if (trouble) {
    const std::string where = folder ? folder->path.string() : options.dataDir.value_or(std::string());
    *trouble = KeyValueStore::WriteTrouble{where, error};
  }
  return std::nullopt;
}

/// The data folder a game session plays on. An offscreen run (a script, a replay, a screenshot) plays on a
/// folder only when --data-dir names one: it must never write into the player's own. `unusable` is set when
/// a folder was wanted but cannot be used.
std::optional<std::filesystem::path> sessionDataFolder(const Options& options,
                                                       std::optional<KeyValueStore::WriteTrouble>& unusable) {
  if (options.headless && !options.dataDir) {
    log::info("save: an offscreen run without --data-dir keeps its save in memory and writes no file");
    return std::nullopt;
  }
  return usableDataFolder(options, &unusable);
}

/// The store in the data folder. Without one: a memory store, which keeps nothing; when the folder was
/// wanted and cannot be used, one that says so on every write, so the player hears it and a headless run
/// fails.
std::unique_ptr<KeyValueStore> openStore(const std::optional<std::filesystem::path>& dataFolder, FileStore*& file,
                                         const std::optional<KeyValueStore::WriteTrouble>& unusable = std::nullopt) {
  file = nullptr;
  if (!dataFolder) {
    if (unusable) return std::make_unique<UnkeptStore>(unusable->where, unusable->why);
    return std::make_unique<MemoryStore>();
  }
  auto store = std::make_unique<FileStore>(*dataFolder);
  if (!store->loadProblem().empty()) log::warning("save: " + store->loadProblem());
  file = store.get();
  return store;
}

/// The renderer is SDL's OpenGL one on a GL that runs on the processor (Mesa's llvmpipe, softpipe, swrast).
bool drawsWithSoftwareGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::string_view(info.name).find("opengl") == std::string_view::npos)
    return false;
  using GetString = const unsigned char* (*)(unsigned int);
  constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  if (!name) return false;
  const std::string_view gl(reinterpret_cast<const char*>(name));
  log::info("GL renderer: " + std::string(gl));
  return isSoftwareGlRenderer(gl);
}

bool startWindow(SdlSession& sdl, const std::optional<WindowPlacement>& saved) {
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");
  // Without a display SDL quietly falls back to its invisible drivers (and Wayland's library complains on
  // the way), so look first; naming a driver in SDL_VIDEODRIVER skips the guess.
  const bool driverChosen = SDL_getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driverChosen && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    std::fprintf(stderr, "gacha: no display found (DISPLAY and WAYLAND_DISPLAY are unset); "
                         "run with --headless to play offscreen\n");
    return false;
  }
  // On a Wayland desktop the game is a Wayland window of its own: there a desktop scaled to 200 % gives it a
  // drawable of twice its size to draw sharp into, where through XWayland it would be enlarged, blurred. X11
  // stays the fallback; SDL_VIDEODRIVER still decides when set.
  if (!driverChosen && SDL_getenv("WAYLAND_DISPLAY")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "wayland,x11");
  // The desktop matches the window to its menu entry and icon by its class (the entry's StartupWMClass).
  // SDL reads it from the environment when the window is made; programs the game starts never see it.
  const bool ownClass = !SDL_getenv("SDL_VIDEO_X11_WMCLASS") && !SDL_getenv("SDL_VIDEO_WAYLAND_WMCLASS");
  if (ownClass) {
    setenv("SDL_VIDEO_X11_WMCLASS", GACHA_APP_ID, 1);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", GACHA_APP_ID, 1);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "gacha: no display to open a window on (%s); run with --headless to play offscreen\n",
                 SDL_GetError());
    return false;
  }
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!driverChosen && (driver == "offscreen" || driver == "dummy")) {
    std::fprintf(stderr, "gacha: no display found; run with --headless to play offscreen\n");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) log::info(std::string("no sensors: ") + SDL_GetError());
  sdl.window = SDL_CreateWindow("ミルネアガチャ", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!sdl.window) {
    std::fprintf(stderr, "gacha: the window could not be opened (%s); run with --headless to play offscreen\n",
                 SDL_GetError());
    return false;
  }
  if (ownClass) {
    unsetenv("SDL_VIDEO_X11_WMCLASS");
    unsetenv("SDL_VIDEO_WAYLAND_WMCLASS");
  }
  // Smaller than this, nothing the game writes can be read: the window refuses to shrink past it.
  SDL_SetWindowMinimumSize(sdl.window, kMinWindowWidth, kMinWindowHeight);
  // GL emulated on the processor (Mesa's llvmpipe, as on a machine without a GPU) costs about twice the
  // processor time of SDL's own software renderer drawing into the window's surface, and much more memory.
  const bool rendererChosen = SDL_getenv("SDL_RENDER_DRIVER") != nullptr;
  if (!rendererChosen && glSurelyDrawsInSoftware(sdl.window)) {
    log::info("no GL on a GPU here: using SDL's software renderer");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_ACCELERATED);
    if (sdl.renderer && !rendererChosen && drawsWithSoftwareGl(sdl.renderer)) {
      log::info("the GL driver draws in software: using SDL's software renderer instead");
      SDL_DestroyRenderer(sdl.renderer);
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      sdl.renderer = nullptr;
    }
  }
  if (!sdl.renderer) sdl.renderer = SDL_CreateRenderer(sdl.window, -1, SDL_RENDERER_SOFTWARE);
  if (!sdl.renderer) {
    // A window system without a framebuffer of its own (Wayland) has SDL's software renderer draw through
    // GL, or not at all: then GL it is.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    sdl.renderer = SDL_CreateRenderer(sdl.window, -1, 0);
  }
  if (!sdl.renderer) {
    std::fprintf(stderr, "gacha: no renderer for the window: %s\n", SDL_GetError());
    return false;
  }
  // After the renderer: making it may make the window anew, at its first place.
  if (saved) placeWindow(sdl.window, *saved);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(sdl.renderer, &info) == 0)
    log::info(std::string("drawing with SDL's ") + info.name + " renderer on " + driver);
  int pointsW = 0, pointsH = 0, pixelsW = 0, pixelsH = 0;
  SDL_GetWindowSize(sdl.window, &pointsW, &pointsH);
  SDL_GetRendererOutputSize(sdl.renderer, &pixelsW, &pixelsH);
  if (pixelsW != pointsW)  // a scaled desktop: the game draws at the drawable's full size
    log::info("window " + std::to_string(pointsW) + "x" + std::to_string(pointsH) + " points, drawn at " +
              std::to_string(pixelsW) + "x" + std::to_string(pixelsH) + " pixels");
  return true;
}

bool startOffscreen(SdlSession& sdl, int width, int height) {
  // No video driver at all: the software renderer draws straight into a picture in memory.
  if (SDL_Init(SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "gacha: SDL did not start: %s\n", SDL_GetError());
    return false;
  }
  sdl.target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (sdl.target) sdl.renderer = SDL_CreateSoftwareRenderer(sdl.target);
  if (!sdl.renderer) {
    std::fprintf(stderr, "gacha: no offscreen renderer: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

/// The size the renderer draws at, in pixels, and the factor from window points to those pixels.
void outputSize(const SdlSession& sdl, int& w, int& h, Vec2& pointsToPixels) {
  SDL_GetRendererOutputSize(sdl.renderer, &w, &h);
  pointsToPixels = {1, 1};
  if (sdl.window) {
    int pw = 0, ph = 0;
    SDL_GetWindowSize(sdl.window, &pw, &ph);
    if (pw > 0 && ph > 0)
      pointsToPixels = {static_cast<float>(w) / static_cast<float>(pw), static_cast<float>(h) / static_cast<float>(ph)};
  }
}

class FrameLoop {
 public:
  FrameLoop(const Options& options, SdlSession& sdl, std::unique_ptr<Scene>& scene, sdl::GameScreen& screen, sdl::SdlInput& input,
            KeyboardInput& keys, sdl::SceneRenderer& renderer, sdl::ScreenshotQueue& screenshots, KeyValueStore& prefs, FileStore* store,
            automation::RecordingSession* recording, ScheduledNotifications& notifications,
            std::optional<std::filesystem::path> dataFolder, double& headlessSeconds)
      : options_(options), sdl_(sdl), scene_(scene), screen_(screen), input_(input), keys_(keys), renderer_(renderer),
        screenshots_(screenshots), prefs_(prefs), store_(store), recording_(recording), notifications_(notifications),
        dataFolder_(std::move(dataFolder)), headlessSeconds_(headlessSeconds) {
    if (sdl_.window) window_.emplace(sdl_.window);
  }

  void setTransfer(DesktopSaveTransfer* transfer) { transfer_ = transfer; }

  int run() {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    auto seconds = [&] { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency; };
    const double start = seconds();
    double last = start, deadline = start;
    int framesDone = 0;
    int status = 0;
    const bool headless = sdl_.window == nullptr;
    const int frameLimit = options_.frames.value_or(options_.screenshot ? 1 : 0);

    while (running_) {
      int w = 0, h = 0;
      outputSize(sdl_, w, h, pointsToPixels_);
      screen_.fit(w, h);
      handleEvents();
      if (!running_) break;
      // Due notifications show, and clicks on shown ones arrive, whether the window is up or not.
      notifications_.tick();
      if (paused_) {
        // Minimised: the app is in the background; nothing runs, the store still writes what is due.
        if (store_) store_->tick(seconds() - start);
        SDL_WaitEventTimeout(nullptr, 100);
        last = deadline = seconds();
        continue;
      }

      outputSize(sdl_, w, h, pointsToPixels_);
      screen_.fit(w, h);  // again: the events may have resized the window

      const double now = seconds();
      // A recording steps exactly as its replay will: 1/30 s of game time per frame, whatever the real time.
      const float delta = headless || recording_ ? kHeadlessFrame
                                                 : static_cast<float>(std::min(now - last, kLongestFrame));
      last = now;
      scene_->frame(delta);
      if (headless) headlessSeconds_ += delta;
      if (transfer_ && transfer_->restart.pending()) restartOnNewSave();
      if (store_) store_->tick(now - start);

      ++framesDone;
      if (frameLimit > 0 && framesDone >= frameLimit) {
        if (options_.screenshot) {
          screenshots_.request(*options_.screenshot, [&status](bool saved, const std::string&) {
            if (!saved) status = 1;
          });
        }
        running_ = false;
      }
      // Offscreen, nobody sees a frame that is not captured: draw only those, so automation runs at the
      // speed of the game logic.
      if (!headless || screenshots_.pending()) {
        renderer_.draw(*scene_, screen_);
        screenshots_.serve(sdl_.renderer, screen_.viewport());
        SDL_RenderPresent(sdl_.renderer);
      }

      if (!headless) {
        // Sleep to the frame rate the scene asks for; a late frame moves the schedule instead of rushing.
        const int fps = scene_->time().targetFrameRate > 0 ? scene_->time().targetFrameRate : 30;
        const double period = 1.0 / fps;
        deadline += period;
        const double after = seconds();
        if (deadline < after - period) deadline = after;
        if (deadline > after) SDL_Delay(static_cast<Uint32>((deadline - after) * 1000.0));
      }
    }
    if (recording_) recording_->finish();
    if (window_ && dataFolder_) savePlacement(*dataFolder_, window_->windowed());
    // Closing the window sends the app away first, as leaving an app does on a phone, so what the game
    // schedules for its time away is there to be handed on.
    if (!headless) {
      scene_->applicationFocus(false);
      if (!paused_) scene_->applicationPause(true);
    }
    scene_->applicationQuit();
    notifications_.quit();
    if (!prefs_.flush()) {
      log::error("save: the progress could not be written on quit");
      if (status == 0) status = 1;  // a run whose progress is lost did not succeed
    }
    return status;
  }


 private:
  // The 「ひきつぎ」 window replaced the save: the game ends without saving its old progress over it and
  // starts again on the new one, as a relaunch would.
  void restartOnNewSave() {
    const Platform platform = scene_->platform();  // the scene holds its own copy
    scene_.reset();
    transfer_->restart.apply(prefs_);
    scene_ = std::make_unique<Scene>(platform);
    buildScene(*scene_);
    scene_->begin();
    if (recording_) recording_->attach(*scene_);
    keys_.attach(*scene_);
  }

  void handleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (transfer_ && transfer_->handle(e)) continue;
      switch (e.type) {
        case SDL_QUIT: running_ = false; break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat && window_) window_->toggleFullscreen();
          if (takeKey(e.key)) continue;  // the screen had a touch for it: no tilt, no quit
          if (e.key.keysym.sym == SDLK_ESCAPE) running_ = false;
          break;
        case SDL_KEYUP:
          if (const auto key = gameKey(e.key.keysym)) {
            keys_.release(*key);
            taken_.erase(*key);
          }
          break;
        case SDL_WINDOWEVENT: windowEvent(e.window); break;
        default: break;
      }
      input_.handle(e, screen_, pointsToPixels_);
    }
  }

  /// A key of the game's keyboard goes to the keyboard's finger; true when the screen took it. A key held
  /// down repeats only where that means something: another scroll of a comic page.
  bool takeKey(const SDL_KeyboardEvent& k) {
    const auto key = gameKey(k.keysym);
    if (!key) return false;
    // Typing a code, the letters and the space are text; only Esc still closes (back out of the field).
    if (transfer_ && transfer_->typing() && *key != Key::Escape) return false;
    if (k.repeat) {
      if (!taken_.contains(*key)) return false;
      if (*key == Key::Up || *key == Key::Down) keys_.press(*key);
      return true;
    }
    if (!keys_.press(*key)) return false;
    taken_.insert(*key);
    return true;
  }

  void windowEvent(const SDL_WindowEvent& w) {
    if (window_ && !window_->counts(w)) return;
    switch (w.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN: setPaused(true); break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
      case SDL_WINDOWEVENT_SHOWN: setPaused(false); break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        input_.cancelPointer();
        scene_->applicationFocus(false);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED: scene_->applicationFocus(true); break;
      default: break;
    }
  }

  void setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (recording_) recording_->paused(paused);
    scene_->applicationPause(paused);
    if (paused && store_) store_->flush();
  }

  const Options& options_;
  SdlSession& sdl_;
  std::unique_ptr<Scene>& scene_;
  DesktopSaveTransfer* transfer_ = nullptr;
  sdl::GameScreen& screen_;
  sdl::SdlInput& input_;
  KeyboardInput& keys_;
  std::set<Key> taken_;  // keys held down whose press the screen took
  sdl::SceneRenderer& renderer_;
  sdl::ScreenshotQueue& screenshots_;
  KeyValueStore& prefs_;  ///< the session's store, written on quit
  FileStore* store_;      ///< the same when it is the data folder's file, written as it goes
  automation::RecordingSession* recording_;
  ScheduledNotifications& notifications_;
  std::optional<std::filesystem::path> dataFolder_;  ///< where the window's place is kept
  double& headlessSeconds_;  ///< the game time of an offscreen run, which its sound voices are timed on
  std::optional<GameWindow> window_;
  Vec2 pointsToPixels_{1, 1};
  bool running_ = true;
  bool paused_ = false;
};

}  // namespace

int runSaveCommand(const Options& options) {
  if (options.exportSave) return runExportCommand(options.dataDir, *options.exportSave);
  if (options.exportCode) return runExportCommand(options.dataDir, "-", true);
  // What is imported is read before the folder is locked: however long its source takes, a game started
  // meanwhile is never told that one is already running.
  std::optional<std::string> imported, code;
  if (options.importSave && !(imported = readImportSource(*options.importSave, std::cerr))) return 1;
  if (options.importCode && !(code = readCodeSource(*options.importCode, std::cerr))) return 1;
  const std::optional<std::filesystem::path> folder = usableDataFolder(options);
  if (!folder) return 1;  // never import into a memory store
  std::unique_ptr<FolderLock> lock;  // outlives the store, which writes what is pending when it closes
  if (!lockDataFolder(*folder, FolderLock::Mode::Exclusive, kSaveCommandWait, lock)) return 1;
  FileStore* file = nullptr;
  std::unique_ptr<KeyValueStore> store = openStore(folder, file);
  // An import keeps the save it replaces where --reset keeps it: one step back is always possible.
  const std::filesystem::path backup = *folder / kResetBackupName;
  if (imported) return importSaveCommand(*store, *imported, *options.importSave, std::cout, std::cerr, &backup);
  if (code) return importCodeCommand(*store, *code, std::cout, std::cerr, &backup);
  // Asked only of a player at a terminal; scripts and pipes go on, and --yes skips the question.
  const bool ask = !options.yes && isatty(STDIN_FILENO) != 0;
  return resetWithBackupCommand(*store, backup, ask, std::cin, std::cout, std::cerr);
}

int runGame(const Options& options) {
  // An automation script is read first: its set-up may say how large the offscreen picture is.
  std::optional<automation::Script> script;
  if (options.script) {
    automation::ScriptError error;
    script = automation::loadScript(*options.script, error);
    if (!script) {
      std::fprintf(stderr, "gacha: %s\n", automation::describeError(*options.script, error).c_str());
      return 2;
    }
  }
  std::optional<KeyValueStore::WriteTrouble> unusableFolder;
  const std::optional<std::filesystem::path> dataFolder = sessionDataFolder(options, unusableFolder);
  SdlSession sdl;
  const Vec2 size = script && script->screen ? *script->screen : Vec2{sdl::kDesignWidth, sdl::kDesignHeight};
  if (!(options.headless ? startOffscreen(sdl, static_cast<int>(size.x), static_cast<int>(size.y))
                         : startWindow(sdl, dataFolder ? loadPlacement(*dataFolder) : std::nullopt)))
    return 1;
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) log::warning(std::string("PNG support: ") + IMG_GetError());

  const std::filesystem::path assets = gameAssets();
  std::error_code ec;
  if (!std::filesystem::is_directory(assets, ec))
    log::error("no asset folder at " + assets.string() + " nor at " + GACHA_INSTALLED_ASSETS +
               " from the game's folder: build the game with `make` (or install it) so pictures can be drawn");
  if (sdl.window) setWindowIcon(sdl.window, assets);

  // Scripts and recordings play on a virtual clock that moves with the frames, from a start and a seed that
  // the script's set-up, --clock and --seed decide.
  automation::RunOptions runOptions;
  runOptions.seed = options.seed;
  if (options.clock) runOptions.clock = automation::parseInstant(*options.clock);
  const automation::RunStart start = automation::resolveStart(script ? *script : automation::Script{}, runOptions);
  automation::VirtualClock scriptClock(start.utc, start.localOffset);
  SystemClock systemClock;
  SeededRandom random(start.seed);  // --seed, else taken from the clock
  sdl::SdlInput input;
  if (!options.headless) input.openSensor();
  KeyboardInput keys(input);  // the keyboard's finger over the mouse's; recordings write what both touch
  std::unique_ptr<automation::RecordingSession> recording;
  if (options.record) {
    recording = std::make_unique<automation::RecordingSession>(*options.record, start, keys);
    if (!recording->ok()) {
      std::fprintf(stderr, "gacha: the recording cannot be written to %s\n", options.record->c_str());
      return 1;
    }
    std::printf("gacha: recording to %s (seed %u, clock %s)\n", options.record->c_str(), start.seed,
                automation::formatInstant(start.utc, start.localOffset).c_str());
  }
  Clock& clock = script ? scriptClock : recording ? static_cast<Clock&>(recording->clock()) : systemClock;
  sdl::GameScreen screen;
  FolderResources resources(assets);
  std::unique_ptr<FolderLock> folderLock;  // one game per folder; outlives the store
  if (dataFolder && !lockDataFolder(*dataFolder, FolderLock::Mode::Exclusive, 0, folderLock)) return 1;
  FileStore* fileStore = nullptr;
  std::unique_ptr<KeyValueStore> store = openStore(dataFolder, fileStore, unusableFolder);
  sdl::SceneRenderer renderer(sdl.renderer, resources, sdl.target, sdl.window);
  // Frames are captured here after drawing: for --screenshot and for sharing (automation draws the frames
  // that have requests waiting, see automation/sdl_display.h).
  sdl::ScreenshotQueue screenshots;

  // Headless runs mix nothing: no sound thread, never a sound from the speakers, voices still timed, on
  // the game's clock like everything else in such a run.
  sdl::SdlAudio audio(assets, options.headless ? sdl::SdlAudio::Output::Silent : sdl::SdlAudio::Output::Mixer);
  double headlessSeconds = 0;
  if (options.headless) audio.setClock([&headlessSeconds] { return headlessSeconds; });
  DesktopShare share(!options.headless, &screenshots, dataFolder.value_or(std::filesystem::path()), sdl.window);
  const WebLinks links = WebLinks::load(&resources);
  share.setReviewPage(links.reviewPage);  // no store here: ratings go to the web page
  // Script runs keep to their data folder; a player's window also keeps shared pictures in Pictures.
  if (!options.headless) share.findPicturesFolderWhenSharing(picturesFolder);
  SdlHaptics haptics;  // a game controller's rumble, when one is attached
  EventLogAnalytics analytics(dataFolder ? *dataFolder / "analytics.jsonl" : std::filesystem::path(), clock);

  Platform platform;
  platform.clock = &clock;
  platform.random = recording ? &recording->random() : &random;
  platform.input = recording ? &recording->input() : &keys;
  platform.prefs = store.get();
  platform.screen = &screen;
  platform.resources = &resources;
  platform.audio = &audio;
  platform.haptics = &haptics;
  platform.share = &share;
  platform.analytics = &analytics;
  // The house-ad network serves every ad placement from the game's own art.
  HouseAdNetwork ads(houseAdSettings(AdSettings::load(&resources), links.developerPage));
  connectHouseAds(ads, platform);
  platform.ads = &ads;
  // Web requests of the icon ads; the shipped settings give them no address, so none is made.
  CurlWeb web;
  platform.web = &web;
  // The 「ひきつぎ」 window's backup, restart and typed code.
  DesktopSaveTransfer transfer(dataFolder);
  platform.saveTransfer = &transfer;
  // Notifications reach the desktop only from a window; offscreen runs keep theirs to themselves.
  std::unique_ptr<FreedesktopNotifications> notificationDisplay;
  std::unique_ptr<SessionTimers> sessionTimers;
  if (!options.headless) {
    notificationDisplay = std::make_unique<FreedesktopNotifications>(assets / "Notification");
    if (!notificationDisplay->available())
      log::info("notifications: " + notificationDisplay->problem() + "; the game shows none");
    const std::filesystem::path self = executablePath();
    if (dataFolder && !self.empty()) sessionTimers = std::make_unique<SessionTimers>(*dataFolder, self);
  }
  ScheduledNotifications notifications(clock, store.get(), notificationDisplay.get(), sessionTimers.get());
  platform.notifications = &notifications;
  if (sdl.window) {
    // A click on one of the game's notifications brings its window back.
    notifications.onOpened = [window = sdl.window] {
      SDL_RestoreWindow(window);
      SDL_RaiseWindow(window);
    };
  }
  if (options.openedNotification) {
    if (!dataFolder)
      log::warning("notifications: no data folder to find the opened notification in");
    else if (auto content = handedOverContent(*dataFolder, *options.openedNotification))
      notifications.openedAtLaunch(std::move(*content));
    else
      log::info("notifications: the opened notification was withdrawn already");
  }
  // Sharing asks `screenshots` for the picture of the current frame.

  int w = 0, h = 0;
  Vec2 pointsToPixels;
  outputSize(sdl, w, h, pointsToPixels);
  screen.fit(w, h);

  if (script) {
    // Automation: the runner builds, plays, relaunches and quits the scene itself.
    automation::SdlDisplay display(sdl.renderer, renderer, screen, &screenshots);
    automation::Host host;
    host.platform = platform;
    host.clock = &scriptClock;
    host.start = start;
    host.build = buildScene;
    host.setAdFailures = [&ads](std::string_view list) { return applyHouseFailures(ads.settings, list); };
    host.display = &display;
    host.restart = &transfer.restart;
    host.tick = [fileStore](double seconds) {
      if (fileStore) fileStore->tick(seconds);
    };
    host.gameTime = [&headlessSeconds](double seconds) { headlessSeconds = seconds; };
    try {
      return automation::runScript(*script, host, runOptions, std::cout, std::cerr);
    } catch (const TableError& e) {
      std::fprintf(stderr, "gacha: %s\n", e.what());
      return 1;
    }
  }
  if (recording) recording->writeHeader(*store, screen);

#ifdef NDEBUG
  // A player's game goes on past a missing operation (logged once); scripts and debug builds stop at it.
  setMissingOperationPolicy(MissingOperationPolicy::LogOnce);
#endif
  auto scene = std::make_unique<Scene>(platform);
  try {
    buildScene(*scene);
    scene->begin();
  } catch (const TableError& e) {
    // A broken table is a broken build: say where, keep the save untouched, and stop.
    std::fprintf(stderr, "gacha: %s\n", e.what());
    return 1;
  }
  if (recording) recording->attach(*scene);
  keys.attach(*scene);
  FrameLoop loop(options, sdl, scene, screen, input, keys, renderer, screenshots, *store, fileStore, recording.get(), notifications,
                 dataFolder, headlessSeconds);
  loop.setTransfer(&transfer);
  const int status = loop.run();
  scene.reset();  // behaviours see onDestroy while every service is still there
  return status;
}

int runShowNotification(const Options& options) {
  // A session timer names the folder in its environment (see session_timers.h).
  Options timer = options;
  if (!timer.dataDir) timer.dataDir = systemEnv(SessionTimers::kDataFolderVariable);
  const std::optional<std::filesystem::path> dataFolder = usableDataFolder(timer);
  if (!dataFolder) return 1;
  return showHandedOverNotification(*dataFolder, executablePath(), gameAssets() / "Notification",
                                    *options.showNotification);
}

namespace {

// The game controller alone on the shipped tables and `store`, after its first frame: what the commands that
// read the game's rules without playing need. Nothing when a table is broken (said on standard error).
struct ControllerOnly {
  explicit ControllerOnly(KeyValueStore& store)
      : resources(gameAssets()), random(std::random_device{}()), platform(services(store)) {}
  Platform services(KeyValueStore& store) {
    Platform p;
    p.resources = &resources;
    p.random = &random;
    p.prefs = &store;
    p.clock = &clock;
    return p;
  }
  GameControllerScript* begin() {
    auto& controller = scene.create("GameController").addComponent<GameControllerScript>();
    try {
      scene.begin();
      scene.frame(1.0f / 30);  // the first frame loads the progress and builds the series list
    } catch (const TableError& e) {
      std::fprintf(stderr, "gacha: %s\n", e.what());
      return nullptr;
    }
    return &controller;
  }
  FolderResources resources;
  SeededRandom random;
  SystemClock clock;
  Platform platform;
  Scene scene{platform};
};

}  // namespace

int runSimulation() {
  // The game controller reads the shipped tables as it does at start-up, then plays its simulation; its two
  // developer log lines are this command's output.
  MemoryStore store;  // a fresh game, never the player's save
  ControllerOnly game(store);
  GameControllerScript* controller = game.begin();
  if (!controller) return 1;
  auto previous = log::setSink([](log::Level level, std::string_view text) {
    std::FILE* out = level == log::Level::Info ? stdout : stderr;
    std::fprintf(out, "%.*s\n", static_cast<int>(text.size()), text.data());
  });
  controller->Debug_TestPlay();
  log::setSink(std::move(previous));
  return 0;
}

int runOdds(const Options& options) {
  // The save is copied into memory first: the controller's first frame may save, and this command only reads.
  MemoryStore copy;
  std::string error;
  const auto folder = locateDataFolder(options.dataDir, systemEnv, error);
  std::error_code ec;
  if (folder && std::filesystem::is_directory(folder->path, ec)) {
    // Read as an export reads it: a damaged save is reported, never moved aside.
    FileStore::Snapshot saved = FileStore::read(folder->path);
    if (!saved.problem.empty()) log::warning("save: " + saved.problem);
    copy = std::move(saved.values);
    std::printf("%s: %s\n", "save", folder->path.string().c_str());
  } else {
    std::printf("save: none yet, a fresh game\n");
  }
  ControllerOnly game(copy);
  GameControllerScript* controller = game.begin();
  if (!controller) return 1;
  std::printf("%s", oddsText(describeOdds(controller->getDrawOdds(), GameControllerScript::PLAY_COST)).c_str());
  return 0;
}

}  // namespace gacha::desktop
