// Brings the site's files to the page, each downloaded once (SITE, written by make-site, names them):
// the game's code and the start package behind the loading bar, all three at once, the code compiled
// while it arrives; then, once the game shows, the later package, the music, and comic pages as they are
// first shown. A file comes through the offline worker when it looks after the page; before it does
// (a first visit), the page keeps what it fetched in the worker's cache itself, so nothing is fetched
// twice. Work on the main thread is cut in pieces of a few milliseconds, so the page never stalls.
"use strict";

var SiteLoader = (function () {
  const site = window.SITE;
  const fill = document.getElementById("fill");
  const statusLine = document.getElementById("status");
  const keeping = "caches" in window && window.isSecureContext;

  // Lets the browser paint and take touches between pieces of work.
  const channel = new MessageChannel();
  const waiting = [];
  channel.port1.onmessage = () => waiting.shift()();
  function yieldToPage() {
    if (window.scheduler && typeof window.scheduler.yield === "function") return window.scheduler.yield();
    return new Promise((resolve) => { waiting.push(resolve); channel.port2.postMessage(0); });
  }
  const SLICE_MS = 8;

  // ---- the loading bar: it only moves forward, and says how much is left to download ----
  const downloads = [];  // {size: bytes of the file, wire: bytes on the network, got: bytes of the file read}
  let shownShare = 0, shownText = "", drawQueued = false;
  let startSteps = 0, startStepsDone = 0;
  const DOWNLOAD_SHARE = 0.9;  // the rest of the bar is the start-up after the downloads
  function draw() {
    drawQueued = false;
    let wire = 0, got = 0;
    for (const d of downloads) {
      wire += d.wire;
      got += d.wire * Math.min(1, d.got / d.size);
    }
    const downloaded = wire > 0 ? got / wire : 0;
    const started = startSteps > 0 ? startStepsDone / startSteps : 0;
    const share = Math.max(shownShare, downloaded * DOWNLOAD_SHARE + started * (1 - DOWNLOAD_SHARE));
    if (share > shownShare) {
      shownShare = share;
      fill.style.width = (share * 100).toFixed(1) + "%";
    }
    const left = wire - got;
    const text = left > 0 ? "のこり " + Math.max(0.1, left / 1e6).toFixed(1) + "MB" : "まもなく はじまります";
    if (text !== shownText && statusLine.className === "") {
      shownText = text;
      statusLine.textContent = text;
    }
  }
  function redraw() {
    if (drawQueued) return;
    drawQueued = true;
    requestAnimationFrame(draw);
  }

  // ---- files ----
  // A file's bytes as they arrive, counted for the bar when `counted`; kept in the cache when no worker
  // looks after the page yet.
  async function open(file, counted) {
    const entry = { size: Math.max(1, file.size), wire: file.size, got: 0 };
    if (counted) {
      downloads.push(entry);
      redraw();
    }
    const response = await fetch(file.url);
    if (!response.ok) throw new Error(file.url + ": " + response.status);
    // What crosses the network: the compressed length when the server compressed it.
    const length = Number(response.headers.get("content-length"));
    if (length > 0) entry.wire = Math.min(entry.size, length);
    // Kept by the page itself: before the worker looks after the page it sees nothing, and a copy put
    // twice is the same copy.
    let body = response;
    if (keeping) {
      body = response.clone();
      caches.open(site.cache).then((cache) => cache.put(file.url, response)).catch(() => {});
    }
    const reader = body.body.getReader();
    return new ReadableStream({
      async pull(controller) {
        const { done, value } = await reader.read();
        if (done) {
          entry.got = entry.size;
          if (counted) redraw();
          controller.close();
          return;
        }
        entry.got += value.byteLength;
        if (counted) redraw();
        controller.enqueue(value);
      },
      cancel(reason) { reader.cancel(reason); },
    });
  }

  async function bytesOf(file, counted) {
    const stream = await open(file, counted);
    const reader = stream.getReader();
    let out = new Uint8Array(file.size), used = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      if (used + value.byteLength > out.length) {
        const grown = new Uint8Array(Math.max(out.length * 2, used + value.byteLength));
        grown.set(out.subarray(0, used));
        out = grown;
      }
      out.set(value, used);
      used += value.byteLength;
    }
    return used === out.length ? out : out.subarray(0, used);
  }

  // Writes a package's files into the game's file system, a slice of time at a time. A package is its
  // table of contents (its length in 4 bytes, then JSON: [path, offset, size]) and the files end to end.
  async function unpack(bytes, onFile) {
    const FS = Module.FS;
    const tableLength = new DataView(bytes.buffer, bytes.byteOffset, 4).getUint32(0, true);
    const table = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + tableLength)));
    const files = bytes.subarray(4 + tableLength);
    const folders = new Set();
    let sliceStart = performance.now();
    for (const [path, offset, size] of table) {
      const file = "/assets/" + path;
      const folder = file.slice(0, file.lastIndexOf("/"));
      if (!folders.has(folder)) {
        FS.mkdirTree(folder);
        folders.add(folder);
      }
      // The package's bytes stay where they are: the file system keeps a view of them, no copy.
      FS.writeFile(file, files.subarray(offset, offset + size), { canOwn: true });
      if (onFile) onFile(path);
      if (performance.now() - sliceStart > SLICE_MS) {
        await yieldToPage();
        sliceStart = performance.now();
      }
    }
  }

  function fail(text) {
    statusLine.textContent = text;
    statusLine.className = "error";
  }
  function failLoading(e) {
    fail("よみこめませんでした。つながりを たしかめて、もういちど ひらいてください (" + e + ")");
  }

  // ---- the start: code and start package at once, once this tab may play ----
  const domReady = new Promise((resolve) => {
    if (document.readyState !== "loading") resolve();
    else document.addEventListener("DOMContentLoaded", resolve, { once: true });
  });
  let wasm = null, startPack = null;
  function start() {
    if (wasm) return;
    wasm = open(site.wasm, true).then((stream) =>
      WebAssembly.compileStreaming(new Response(stream, { headers: { "Content-Type": "application/wasm" } })));
    const glue = bytesOf(site.js, true);
    startPack = bytesOf(site.packs.start, true);
    Promise.all([glue, domReady]).then(([code]) => {
      const script = document.createElement("script");
      script.src = URL.createObjectURL(new Blob([code], { type: "text/javascript" }));
      document.body.appendChild(script);
    }).catch(failLoading);
    startSteps = 2;  // the code ready, the package unpacked; the game adds the parts of its set-up
    wasm.catch(failLoading);
    startPack.catch(failLoading);
  }

  // ---- after the start ----
  const picturesComing = new Map();  // resource path -> fetch under way
  const laterFiles = new Set(site.packs.later.files);
  let laterPack = null;

  function loadLater(arrived) {
    if (!laterPack) {
      const pack = site.packs.later;
      laterPack = bytesOf(pack, false)
        .then((bytes) => unpack(bytes, (path) => {
          arrived(path);
        }))
        .catch((e) => console.warn("later pictures: " + e));
    }
    return laterPack;
  }

  async function loadMusic(arrived) {
    for (const [name, url, size] of site.music) {
      try {
        arrived(name, await bytesOf({ url, size }, false));
      } catch (e) {
        console.warn("music: " + name + " could not be fetched", e);
      }
    }
  }

  // Music decoded by the browser away from the page's thread, then turned into the mixer's samples a
  // slice at a time and handed to the game, so a track's arrival never stalls a frame.
  class MusicDecoder {
    async decode(name, bytes) {
      const rate = Module._gacha_web_mixer_rate(), channels = Module._gacha_web_mixer_channels();
      if (rate <= 0 || channels <= 0) return;  // no mixer: nothing would sound anyway
      const context = new OfflineAudioContext(channels, 1, rate);
      const audio = await context.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength));
      // The browser hands the decoded track over in a long task of its own (some 40 ms at 4x slowdown for
      // the longest): the conversion starts after it.
      await yieldToPage();
      const frames = audio.length;
      const sources = [];
      for (let c = 0; c < channels; ++c) sources.push(audio.getChannelData(Math.min(c, audio.numberOfChannels - 1)));
      const samples = Module._malloc(frames * channels * 2);
      if (!samples) throw new Error("no memory for " + name);
      let frame = 0, sliceStart = performance.now();
      while (frame < frames) {
        const out = Module.HEAP16;  // looked up again after every pause: the memory may have grown
        const end = Math.min(frames, frame + 8192);
        for (let f = frame, at = (samples >> 1) + frame * channels; f < end; ++f)
          for (let c = 0; c < channels; ++c, ++at) {
            const v = sources[c][f];
            out[at] = v >= 1 ? 32767 : v <= -1 ? -32768 : Math.round(v * 32767);
          }
        frame = end;
        if (performance.now() - sliceStart > SLICE_MS) {
          await yieldToPage();
          sliceStart = performance.now();
        }
      }
      Module.ccall("gacha_web_music_decoded", null, ["string", "number", "number"], ["Music/" + name, samples, frames * channels * 2]);
    }
  }

  return {
    MusicDecoder: MusicDecoder,
    /// Starts the downloads of the start (game.js calls it once this tab may play).
    start: start,
    /// Emscripten's hook: the module compiled while it downloaded, instantiated with the glue's imports.
    instantiateWasm(imports, receive) {
      wasm.then((module) => WebAssembly.instantiate(module, imports).then((instance) => {
        ++startStepsDone;
        redraw();
        receive(instance, module);
      })).catch(failLoading);
      return {};
    },
    /// Run before `main`: the start package into the file system.
    unpackStart() {
      Module.addRunDependency("start package");
      startPack
        .then((bytes) => unpack(bytes))
        .then(() => {
          ++startStepsDone;
          redraw();
          Module.removeRunDependency("start package");
        })
        .catch(failLoading);
    },
    /// The game shows: the later package, then the music in the order the game wants it.
    afterStart(pictureArrived, musicArrived) {
      loadLater(pictureArrived).then(() => loadMusic(musicArrived));
    },
    /// A file the game asks for that is not in yet ("Comic/comic012.png"): a comic page is fetched now,
    /// the later package's files come with it. False when the site has no such file to bring.
    want(path, arrived) {
      const page = site.pictures[path];
      if (page) {
        if (!picturesComing.has(path)) {
          picturesComing.set(path, bytesOf({ url: page[0], size: page[1] }, false)
            .then((bytes) => {
              Module.FS.mkdirTree("/assets/" + path.slice(0, path.lastIndexOf("/")));
              Module.FS.writeFile("/assets/" + path, bytes, { canOwn: true });
              arrived(path);
            })
            .catch((e) => {
              // Offline, say: the game goes on without it and asks again in a while.
              console.warn("picture " + path + " could not be fetched: " + e);
              setTimeout(() => {
                picturesComing.delete(path);
                arrived(path);
              }, 10000);
            }));
        }
        return true;
      }
      if (laterFiles.has(path)) {
        loadLater(arrived);
        return true;
      }
      return false;
    },
    /// The files the site brings after the start, as paths in the asset folder.
    comingFiles() { return Object.keys(site.pictures).concat(site.packs.later.files); },
    /// The game's set-up: `done` of `total` parts built.
    startingUp(done, total) {
      startSteps = 2 + total;
      startStepsDone = Math.max(startStepsDone, 2 + done);
      redraw();
    },
    fail: fail,
    yieldToPage: yieldToPage,
    redraw: redraw,
  };
})();
