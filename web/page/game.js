// The page around the game: the browser's side of the game's services (storage, motion, vibration,
// links, sharing, the clipboard, the moving code's field, save files), sound unlocked on the first touch,
// the page's visibility (hidden, the game pauses and falls silent), the files that come after the start
// (loader.js brings them), and the offline worker. The game's code (gacha.js) calls into `Module.gacha`.
"use strict";

var Module = (function () {
  const loading = document.getElementById("loading");
  const statusLine = document.getElementById("status");
  const SLOT_PREFIX = "milnea-gacha:";
  const codeField = document.getElementById("codeField");
  let picked = null;  // the text of the file the player picked, until the game takes it
  const G = 9.80665;

  let motion = null;  // the latest reading in g, as the game reads it
  let motionListening = false;
  let motionAsked = false;

  // Android's browsers read +g up the screen for a phone held upright, iOS's -g; the game reads gravity's
  // pull (upright is (0, -1, 0)).
  const IOS = /iPhone|iPad|iPod/.test(navigator.userAgent) ||
              (navigator.platform === "MacIntel" && navigator.maxTouchPoints > 1);
  const toGame = IOS ? 1 / G : -1 / G;
  function listenMotion() {
    if (motionListening) return;
    motionListening = true;
    window.addEventListener("devicemotion", (event) => {
      const a = event.accelerationIncludingGravity;
      if (!a || a.x === null || a.y === null) return;
      motion = [a.x * toGame, a.y * toGame, (a.z || 0) * toGame];
    });
  }
  // iOS asks the player first, and only from a touch; elsewhere the sensor simply reports.
  const motionNeedsPermission = typeof DeviceMotionEvent !== "undefined" &&
                                typeof DeviceMotionEvent.requestPermission === "function";
  if (!motionNeedsPermission && typeof DeviceMotionEvent !== "undefined") listenMotion();

  // Browsers keep sound off until the player touches the page: a touch resumes it. The motion sensor's
  // question is asked from a touch too; a browser that did not count that touch as the player's (iOS
  // counts only a touch's end) refuses, and the next touch asks again.
  function touched(event) {
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio && audio.state !== "running") audio.resume().catch(() => {});
    if (motionNeedsPermission && !motionAsked && event.type !== "keydown") {
      motionAsked = true;
      DeviceMotionEvent.requestPermission()
        .then((state) => { if (state === "granted") listenMotion(); })
        .catch(() => { motionAsked = false; });
    }
  }
  for (const type of ["pointerdown", "touchend", "mousedown", "click", "keydown"])
    window.addEventListener(type, touched, { capture: true });

  // A file that came after the start is in the file system now: the game looks again.
  function fileArrived(path) { Module.ccall("gacha_web_file_arrived", null, ["string"], [path]); }
  const music = new SiteLoader.MusicDecoder();
  function musicArrived(name, bytes) {
    music.decode(name, bytes).catch((e) => console.warn("music: " + name + " could not be decoded", e));
  }

  const gacha = {
    readSlot(name) {
      try { return window.localStorage.getItem(SLOT_PREFIX + name); } catch (e) { return null; }
    },
    writeSlot(name, text) {
      try { window.localStorage.setItem(SLOT_PREFIX + name, text); return true; } catch (e) { return false; }
    },
    askPersistentStorage() {
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    },
    acceleration() { return motion; },
    canVibrate() { return typeof navigator.vibrate === "function"; },
    vibrate(ms) { return typeof navigator.vibrate === "function" && navigator.vibrate(ms); },
    openPage(address) {
      let url;
      try { url = new URL(address); } catch (e) { return false; }
      if (url.protocol !== "http:" && url.protocol !== "https:") return false;
      window.open(url.href, "_blank", "noopener");
      return true;
    },
    share(path, text) {
      let file = null;
      try {
        file = new File([Module.FS.readFile(path)], "screenshot.png", { type: "image/png" });
      } catch (e) {
        console.warn("share: no picture at " + path);
      }
      const withFile = file ? { files: [file], text: text } : { text: text };
      if (navigator.share && (!navigator.canShare || navigator.canShare(withFile))) {
        navigator.share(withFile).catch(() => {});
        return;
      }
      // No share sheet: the picture is downloaded and the text copied, for the player to post.
      if (file) {
        const link = document.createElement("a");
        link.href = URL.createObjectURL(file);
        link.download = "screenshot.png";
        document.body.appendChild(link);
        link.click();
        link.remove();
        setTimeout(() => URL.revokeObjectURL(link.href), 60000);
      }
      if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(() => {});
    },
    copyText(text) {
      if (!navigator.clipboard || !navigator.clipboard.writeText) return false;
      navigator.clipboard.writeText(text).catch(() => console.warn("clipboard: the code could not be copied"));
      return true;
    },
    // The moving code's field, over the game's box at the rectangle the game gives (CSS pixels of #stage).
    showField(left, top, width, height) {
      Object.assign(codeField.style, { left: left + "px", top: top + "px", width: width + "px", height: height + "px",
                                       fontSize: Math.max(12, Math.round(width / 26)) + "px" });
      codeField.value = "";
      codeField.hidden = false;
      codeField.focus();
    },
    hideField() {
      codeField.hidden = true;
      codeField.blur();
    },
    fieldText() { return codeField.value.slice(0, 8192); },
    addFieldText(text) { codeField.value += text; },
    // The export file downloaded, as --export-save writes it.
    saveFile(name, text) {
      const link = document.createElement("a");
      link.href = URL.createObjectURL(new Blob([text], { type: "text/plain;charset=utf-8" }));
      link.download = name;
      document.body.appendChild(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 60000);
    },
    // A file picked, read as text; the game takes it on a later frame. Larger than a save can be: refused.
    pickFile() {
      const input = document.createElement("input");
      input.type = "file";
      input.accept = ".txt,text/plain";
      input.addEventListener("change", () => {
        const file = input.files && input.files[0];
        if (!file) return;
        if (file.size > (64 << 20)) { picked = ""; return; }
        file.text().then((text) => { picked = text; }).catch(() => { picked = ""; });
      });
      input.click();
    },
    takePickedFile() {
      const text = picked;
      picked = null;
      return text;
    },
    gameShown() {
      loading.classList.add("gone");
      setTimeout(() => { loading.style.display = "none"; }, 500);
      performance.mark("gacha:first-frame");
      tellHidden();  // a game that started sideways waits behind the card
      SiteLoader.afterStart(fileArrived, musicArrived);
    },
    startingUp(done, total) { SiteLoader.startingUp(done, total); },
    // The canvas's WebGL context, made ahead of the game's renderer, which takes this one
    // (Module.preinitializedWebGLContext): making it is a long step of its own. Asked for as SDL asks (no
    // alpha, no antialiasing, a depth buffer). False where the browser has no WebGL.
    makeCanvasContext() {
      const context = Module.canvas.getContext("webgl", { alpha: false, antialias: false, depth: true, stencil: false });
      if (context) Module.preinitializedWebGLContext = context;
      return !!context;
    },
    // The page's audio context, made ahead of the mixer, which takes the one it finds here (SDL's own
    // place for it): making it is a long step of its own. False where the browser has none.
    makeAudioContext() {
      Module.SDL2 = Module.SDL2 || {};
      if (!Module.SDL2.audioContext) {
        const Context = window.AudioContext || window.webkitAudioContext;
        if (Context) Module.SDL2.audioContext = new Context();
      }
      return !!Module.SDL2.audioContext;
    },
    comingFiles() { return SiteLoader.comingFiles(); },
    wantFile(path) { return SiteLoader.want(path, fileArrived); },
  };

  // Hidden (another tab, the phone locked), or a phone held sideways (a touch screen, landscape, too low
  // for the portrait game, which shows the card that asks for it upright): the game pauses as an app sent
  // to the background does, and the sound stops with it; shown again, both go on. A wide desktop window
  // plays on.
  const sideways = window.matchMedia("(orientation: landscape) and (pointer: coarse) and (max-height: 560px)");
  function tellHidden() {
    document.body.classList.toggle("sideways", sideways.matches);
    // Called once while this very script still builds `Module`: the game is not running then.
    if (typeof Module === "undefined" || !Module.calledRun) return;
    const away = document.hidden || sideways.matches;
    const audio = Module.SDL2 && Module.SDL2.audioContext;
    if (audio) {
      if (away) audio.suspend().catch(() => {});
      else audio.resume().catch(() => {});
    }
    Module._gacha_web_page_hidden(away ? 1 : 0);
  }
  sideways.addEventListener("change", tellHidden);
  document.addEventListener("visibilitychange", tellHidden);
  tellHidden();
  window.addEventListener("pagehide", () => { if (Module.calledRun) Module._gacha_web_page_closing(); });

  if ("serviceWorker" in navigator && window.isSecureContext)
    navigator.serviceWorker.register("sw.js").catch(() => {});

  // One tab at a time plays on the save, as one game at a time plays on a data folder: another tab of the
  // game says it is open elsewhere, and starts once that one closes (reading the save it left). Web Locks
  // where the page is secure; over plain http (a phone on the local network) the tabs of this address ask
  // each other on a BroadcastChannel, and the one that asked first wins a tie.
  function whenTheSaveIsOurs(start) {
    const NAME = "milnea-gacha:save";
    const bar = document.getElementById("bar");
    const elsewhere = () => {
      statusLine.textContent = "ほかのタブで あそんでいます\nそのタブを とじると\nここで つづきから あそべます";
      statusLine.className = "elsewhere";
      bar.style.visibility = "hidden";  // nothing loads meanwhile
    };
    const play = () => {
      statusLine.textContent = "よみこみ中…";
      statusLine.className = "";
      bar.style.visibility = "";
      start();
    };
    const forever = () => new Promise(() => {});  // a lock is held for as long as the page lives
    if (navigator.locks && typeof navigator.locks.request === "function") {
      navigator.locks.request(NAME, { ifAvailable: true }, (lock) => {
        if (lock) { play(); return forever(); }
        elsewhere();
        navigator.locks.request(NAME, () => { play(); return forever(); });
        return null;
      });
      return;
    }
    if (typeof BroadcastChannel !== "function") { play(); return; }
    const channel = new BroadcastChannel(NAME);
    const me = performance.timeOrigin + Math.random();  // earlier tabs ask with smaller numbers
    let state = "asking", answered = false;
    channel.onmessage = (event) => {
      const m = event.data || {};
      if (m.type === "here") answered = true;
      else if (m.type === "who" && (state === "playing" || (state === "asking" && me < m.id)))
        channel.postMessage({ type: "here" });
      else if (m.type === "bye" && state === "elsewhere") ask();
    };
    function ask() {
      state = "asking";
      answered = false;
      channel.postMessage({ type: "who", id: me });
      setTimeout(() => {
        if (answered) {
          state = "elsewhere";
          elsewhere();
          // Asked again now and then, in case the other tab went without a word.
          setTimeout(() => { if (state === "elsewhere") ask(); }, 2000);
          return;
        }
        state = "playing";
        window.addEventListener("pagehide", () => channel.postMessage({ type: "bye" }));
        play();
      }, 300);
    }
    ask();
  }

  // The browser starts its audio side the first time the page asks about sound, and a new AudioContext
  // waits for it (some 40 ms at 4x slowdown, in one of the game's first steps). Asking which outputs there
  // are starts it in the background while the code downloads; the answer is not needed.
  function wakeAudio() {
    if (navigator.mediaDevices && typeof navigator.mediaDevices.enumerateDevices === "function")
      navigator.mediaDevices.enumerateDevices().catch(() => {});
  }

  // The game's code and its assets are loaded only once this tab may play: until then nothing can write.
  whenTheSaveIsOurs(() => {
    SiteLoader.start();
    wakeAudio();
  });

  return {
    gacha: gacha,
    canvas: document.getElementById("canvas"),
    instantiateWasm: SiteLoader.instantiateWasm,
    preRun: [SiteLoader.unpackStart],
    print(text) { console.log(text); },
    printErr(text) { console.warn(text); },
    onAbort(what) { SiteLoader.fail("ごめんなさい、このブラウザでは遊べません (" + what + ")"); },
  };
})();
