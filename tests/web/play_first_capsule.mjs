// Plays a new game's first capsule in the browser build on a phone-sized screen, with real touches:
// the first launch's opening, a coin into the slot, the lever held for a round, the capsule at the outlet
// tapped open. The result is read back from the save in the page's local storage; the picture must not
// be blank; turned sideways the phone shows the card that asks for it upright, the game paused behind it;
// after a reload the game goes on from the same save. A second tab waits while the first plays (with Web
// Locks and without), and a save cut by hand falls back to its backup.
//
// The site is served as the plainest hosts do, without validators (no Last-Modified, no ETag) and
// uncompressed, and every request is counted: the first visit downloads each file once, the comic pages
// only when one is shown, and a reload downloads nothing again but the offline worker's own check. A
// hidden page falls silent; offline, a comic page read once still shows.
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import process from "node:process";
import { VIEW, launchBrowser, phoneContext } from "./phone_browser.mjs";


const site = path.resolve(process.argv[2] || "build-web/site");
// The machine view: 6.4 world units across the screen, the camera 0.3 above the world's origin.
const WORLD_WIDTH = 6.4, CAMERA_Y = 0.3;
const COIN_SLOT = [1.28, -0.52], LEVER = [1.28, -1.56], OUTLET = [-0.25, -1.6];

function toPage([x, y]) {
  const perUnit = VIEW.width / WORLD_WIDTH;
  return { x: VIEW.width / 2 + x * perUnit, y: VIEW.height / 2 - (y - CAMERA_Y) * perUnit };
}

const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".png": "image/png", ".ogg": "audio/ogg", ".webmanifest": "application/manifest+json" };

const served = new Map();  // path -> times sent
let servedBytes = 0;
function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://localhost");
    const file = path.join(site, decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname));
    if (!file.startsWith(site + path.sep)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404).end(); return; }
      served.set(url.pathname, (served.get(url.pathname) || 0) + 1);
      servedBytes += data.length;
      res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" }).end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

function fail(message) {
  console.error("browser test: " + message);
  process.exitCode = 1;
  throw new Error(message);
}

// The saved value of a key, as the game wrote it ("KEY\tint\t8" lines).
async function saved(page, key) {
  return page.evaluate((k) => {
    const text = localStorage.getItem("milnea-gacha:prefs") || "";
    const line = text.split("\n").find((l) => l.startsWith(k + "\t"));
    return line ? line.split("\t")[2] : null;
  }, key);
}

async function waitSaved(page, key, value, seconds) {
  const until = Date.now() + seconds * 1000;
  let last = null;
  while (Date.now() < until) {
    last = await saved(page, key);
    if (last === value) return;
    await page.waitForTimeout(200);
  }
  fail(`${key} should be ${value} within ${seconds} s; it is ${last}`);
}

async function touch(cdp, type, point) {
  await cdp.send("Input.dispatchTouchEvent", {
    type, touchPoints: type === "touchEnd" ? [] : [{ x: point.x, y: point.y, radiusX: 4, radiusY: 4, force: 1, id: 1 }],
  });
}

async function tap(cdp, page, world) {
  const p = toPage(world);
  await touch(cdp, "touchStart", p);
  await page.waitForTimeout(120);
  await touch(cdp, "touchEnd", p);
}

// Distinct colours and the largest share of one colour in the page's picture, decoded by the page itself.
async function pictureStats(page) {
  const png = (await page.screenshot()).toString("base64");
  return page.evaluate(async (data) => {
    const img = new Image();
    img.src = "data:image/png;base64," + data;
    await img.decode();
    const c = document.createElement("canvas");
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, c.width, c.height).data;
    const counts = new Map();
    for (let i = 0; i < px.length; i += 4 * 7) {
      const key = (px[i] >> 3) << 10 | (px[i + 1] >> 3) << 5 | px[i + 2] >> 3;
      counts.set(key, (counts.get(key) || 0) + 1);
    }
    const total = px.length / (4 * 7);
    return { colours: counts.size, largestShare: Math.max(...counts.values()) / total };
  }, png);
}

async function waitShown(page) {
  await page.waitForSelector("#loading.gone", { timeout: 60000, state: "attached" });
}

// The site's own size: every file but the compressed copies.
function siteSize() {
  let bytes = 0;
  for (const f of fs.readdirSync(site, { recursive: true })) {
    const full = path.join(site, f);
    if (fs.statSync(full).isFile() && !/\.(br|gz)$/.test(f)) bytes += fs.statSync(full).size;
  }
  return bytes;
}

function downloadedTwice() {
  return [...served].filter(([, n]) => n > 1).map(([p, n]) => `${p} (${n} times)`);
}

// A comic page as the game asks for one it shows (its resources ask the page for a picture still to
// come; the game's side of that is covered by the unit tests): true once the page is in the game's files.
async function showComicPage(page, name) {
  return page.evaluate(async (file) => {
    if (!Module.gacha.wantFile(file)) return false;
    for (let i = 0; i < 100 && !Module.FS.analyzePath("/assets/" + file).exists; ++i)
      await new Promise((r) => setTimeout(r, 100));
    return Module.FS.analyzePath("/assets/" + file).exists;
  }, name);
}

async function audioState(page) {
  return page.evaluate(() => [document.visibilityState, Module.SDL2 && Module.SDL2.audioContext
    ? Module.SDL2.audioContext.state : "none"]);
}

const server = await serve();
const browser = await launchBrowser();
try {
  const context = await phoneContext(browser, ["clipboard-read", "clipboard-write", "accelerometer", "gyroscope"]);
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(String(e)));
  // Errors, and any picture, sound or font the game could not load from the packed assets.
  const unloaded = /cannot be played|is missing|could not be loaded|missing picture|missing text asset|not a readable/;
  page.on("console", (m) => { if (m.type() === "error" || unloaded.test(m.text())) problems.push(m.text() + (m.location().url ? " (" + m.location().url + ")" : "")); });
  const address = `http://127.0.0.1:${server.address().port}/`;
  await page.goto(address);
  await waitShown(page);
  const cdp = await context.newCDPSession(page);

  // The first launch's story runs 55 s and ends at the machine, filled two seconds later.
  await waitSaved(page, "FLAGFIRSTLAUNCH", "0", 120);
  await waitSaved(page, "NUMOFCOIN", "10", 1);
  await page.waitForTimeout(3000);

  await tap(cdp, page, COIN_SLOT);
  await waitSaved(page, "NUMOFCOIN", "8", 5);
  // The first touch asked for the motion sensor (allowed here). The phone held upright, as the sensor
  // reports it: the game reads gravity down the screen.
  const upright = await page.evaluate(() => {
    window.dispatchEvent(new DeviceMotionEvent("devicemotion",
      { accelerationIncludingGravity: { x: 0, y: 9.80665, z: 0 } }));
    return Module.gacha.acceleration();
  });
  if (!upright || Math.abs(upright[0]) > 1e-6 || Math.abs(upright[1] + 1) > 1e-6)
    fail(`the motion sensor's upright reading reached the game as ${JSON.stringify(upright)}`);

  await page.waitForTimeout(1000);  // the lever wakes 0.7 s after the coin
  // The lever turns a step a frame: held until the capsule drops, however fast this machine draws.
  const lever = toPage(LEVER);
  await touch(cdp, "touchStart", lever);
  await waitSaved(page, "NUMOFCAPSULE", "19", 20);
  await touch(cdp, "touchEnd", lever);
  // The capsule rolls to the outlet; tapped there until it opens.
  for (let attempt = 0; attempt < 10 && (await saved(page, "NUMOFGETCAPSULE")) !== "1"; ++attempt) {
    await page.waitForTimeout(1000);
    await tap(cdp, page, OUTLET);
  }
  await waitSaved(page, "NUMOFGETCAPSULE", "1", 8);
  await page.waitForTimeout(3000);  // the card comes up

  const stats = await pictureStats(page);
  if (stats.colours < 40 || stats.largestShare > 0.8)
    fail(`the picture looks blank: ${stats.colours} colours, one of them ${Math.round(stats.largestShare * 100)} %`);
  await page.screenshot({ path: path.join(site, "..", "browser-test.png") });

  // Sharing without a share sheet (as here): the picture is downloaded and the text copied. Links open only
  // for http and https.
  const download = page.waitForEvent("download", { timeout: 5000 }).catch(() => null);
  const shared = await page.evaluate(() => {
    Module.FS.writeFile("/data/screenshot.png", new Uint8Array([0x89, 0x50, 0x4e, 0x47]));
    Module.gacha.share("/data/screenshot.png", "「ミルネアガチャ」で\n【トマト】をGET！");
    return { sheet: !!navigator.share, script: Module.gacha.openPage("javascript:alert(1)") };
  });
  if (!shared.sheet) {
    const file = await download;
    if (!file || file.suggestedFilename() !== "screenshot.png") fail("sharing did not download the picture");
    await page.waitForTimeout(300);
    const copied = await page.evaluate(() => navigator.clipboard.readText().catch(() => ""));
    if (!copied.includes("【トマト】をGET！")) fail(`sharing did not copy the text (the clipboard holds "${copied}")`);
  }
  if (shared.script) fail("a javascript: address was opened as a page");

  // The first visit: each file once, from a server without validators; no comic page yet; the later
  // pictures, the effects and the music in.
  await page.waitForTimeout(3000);
  if (downloadedTwice().length) fail("the first visit downloaded files twice: " + downloadedTwice().join(", "));
  const comics = [...served.keys()].filter((p) => p.startsWith("/comic/"));
  if (comics.length) fail("comic pages were downloaded before one was shown: " + comics.join(", "));
  const firstVisit = servedBytes, whole = siteSize();
  if (firstVisit > whole + 16384) fail(`the first visit moved ${firstVisit} bytes for a site of ${whole}`);
  if (![...served.keys()].some((p) => p.startsWith("/music/"))) fail("no music was fetched after the start");

  // A comic page is fetched when it is first shown, once.
  if (!(await showComicPage(page, "Comic/comic001.png"))) fail("the first comic page did not come when asked for");
  if (!(await showComicPage(page, "Comic/comic001.png"))) fail("the first comic page went away");
  const pageOne = [...served].filter(([p]) => p.startsWith("/comic/comic001."));
  if (pageOne.length !== 1 || pageOne[0][1] !== 1) fail("the first comic page was not fetched once: " + JSON.stringify(pageOne));

  // Hidden (another tab in front, the phone locked), the game falls silent; shown again, the sound goes
  // on. Headless Chromium keeps every page visible, so the page is told it is hidden as a browser would.
  const running = await audioState(page);
  if (running[1] !== "running") fail(`the sound should be on while the game shows; it is ${running[1]}`);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => h });
    Object.defineProperty(document, "visibilityState", { configurable: true, get: () => (h ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  await page.waitForTimeout(500);
  const hidden = await audioState(page);
  const coinsHidden = await saved(page, "NUMOFCOIN");
  if (hidden[1] !== "suspended") fail(`a hidden page should be silent: its sound is ${hidden[1]}`);
  await setHidden(false);
  await page.waitForTimeout(500);
  const back = await audioState(page);
  if (back[1] !== "running") fail(`shown again, the sound is ${back[1]}`);
  if (coinsHidden !== "8") fail(`the save written on hiding holds ${coinsHidden} coins`);

  // Around the game's box (a notch, the home bar) the page shows the game's sky and meadow, never black.
  const surround = await page.evaluate(() => getComputedStyle(document.body).backgroundImage);
  if (!/gradient/.test(surround)) fail(`the page around the game is plain (${surround})`);

  // Turned sideways, the phone shows the card that asks for it upright over the whole page, and the game
  // is paused behind it; held upright again, the card goes and the game plays on.
  await page.evaluate(() => {
    const tell = Module._gacha_web_page_hidden;
    window.gameHidden = [];
    Module._gacha_web_page_hidden = (hidden) => { window.gameHidden.push(hidden); tell(hidden); };
  });
  await page.setViewportSize({ width: VIEW.height, height: VIEW.width });
  await page.waitForTimeout(1000);
  const sideways = await page.evaluate(() => {
    const card = document.getElementById("turn");
    const box = card.getBoundingClientRect();
    const atCentre = document.elementFromPoint(innerWidth / 2, innerHeight / 2);
    return { shown: getComputedStyle(card).display !== "none", covers: box.width >= innerWidth && box.height >= innerHeight,
             onTop: card.contains(atCentre), text: card.textContent, hidden: window.gameHidden.slice() };
  });
  await page.screenshot({ path: path.join(site, "..", "browser-test-sideways.png") });
  if (!sideways.shown || !sideways.covers || !sideways.onTop) fail(`the sideways card is not over the page: ${JSON.stringify(sideways)}`);
  if (!sideways.text.includes("スマホを たてにしてね")) fail(`the sideways card says "${sideways.text}"`);
  if (sideways.hidden.at(-1) !== 1) fail(`the game was not paused behind the sideways card: ${JSON.stringify(sideways.hidden)}`);
  await page.setViewportSize(VIEW);
  await page.waitForTimeout(1000);
  const upright2 = await page.evaluate(() => ({ shown: getComputedStyle(document.getElementById("turn")).display !== "none",
                                                hidden: window.gameHidden.slice() }));
  if (upright2.shown || upright2.hidden.at(-1) !== 0) fail(`held upright again, the card stays or the game stays paused: ${JSON.stringify(upright2)}`);

  // A reload plays on from the save: the opened capsule stays counted while the new page runs and saves.
  // It downloads nothing again: the offline worker answers, and only checks itself with the server.
  const beforeReload = new Map(served);
  await page.reload();
  await waitShown(page);
  await page.waitForTimeout(5000);
  await waitSaved(page, "NUMOFGETCAPSULE", "1", 1);
  await waitSaved(page, "FLAGFIRSTLAUNCH", "0", 1);
  await waitSaved(page, "NUMOFCOIN", "8", 1);
  const again = [...served].filter(([p, n]) => p !== "/sw.js" && n !== (beforeReload.get(p) || 0)).map(([p]) => p);
  if (again.length) fail("a reload downloaded again: " + again.join(", "));

  // Offline, the page read once still shows: the game starts from the worker's cache and the page comes
  // from it too.
  await context.setOffline(true);
  await page.reload();
  await waitShown(page);
  await page.waitForTimeout(3000);
  const offlineAt = servedBytes;
  if (!(await showComicPage(page, "Comic/comic001.png"))) fail("offline, the comic page read before did not come");
  if (servedBytes !== offlineAt) fail("offline, the server was asked for files");
  await context.setOffline(false);

  // A second tab of the game says it is open elsewhere and loads nothing, so it cannot write; once the
  // first tab closes, it plays on the save the first one left.
  const second = await context.newPage();
  second.on("pageerror", (e) => problems.push(String(e)));
  await second.goto(address);
  await second.waitForSelector("#status.elsewhere", { timeout: 10000 });
  await second.waitForTimeout(2000);
  if (await second.evaluate(() => !!Module.FS || performance.getEntriesByType("resource").some((r) => /\.(wasm|pack)$/.test(r.name))))
    fail("a second tab loaded the game while the first played");
  await page.close();
  await waitShown(second);
  await second.waitForTimeout(3000);
  await waitSaved(second, "NUMOFGETCAPSULE", "1", 1);
  await second.close();

  // A save cut by hand: the game plays on from its backup, and keeps the cut text.
  const outside = await context.newPage();  // a page of the same address that is not the game
  await outside.goto(address + "sw.js");
  const cut = await outside.evaluate(() => {
    const text = localStorage.getItem("milnea-gacha:prefs");
    localStorage.setItem("milnea-gacha:prefs", text.slice(0, text.length / 2));
    return text.slice(0, text.length / 2);
  });
  const third = await context.newPage();
  const said = [];
  third.on("console", (m) => said.push(m.text()));
  await third.goto(address);
  await waitShown(third);
  await third.waitForTimeout(3000);
  if (!said.some((line) => line.includes("restored the previous save")))
    fail("the cut save did not fall back to its backup:\n  " + said.join("\n  "));
  if ((await third.evaluate(() => localStorage.getItem("milnea-gacha:prefs.damaged"))) !== cut)
    fail("the cut save was not kept aside");
  await third.close();
  await outside.close();

  // Without Web Locks (a page over plain http), the tabs settle it among themselves just the same.
  const plain = await browser.newContext({ viewport: VIEW, isMobile: true, hasTouch: true });
  await plain.addInitScript(() => Object.defineProperty(Navigator.prototype, "locks", { get: () => undefined }));
  const first = await plain.newPage();
  await first.goto(address);
  await waitShown(first);
  const other = await plain.newPage();
  await other.goto(address);
  await other.waitForSelector("#status.elsewhere", { timeout: 10000 });
  await first.close({ runBeforeUnload: true });
  await waitShown(other);
  await plain.close();

  if (problems.length) fail("the page reported errors:\n  " + problems.join("\n  "));
  const mb = (bytes) => (bytes / 1e6).toFixed(2) + " MB";
  console.log(`browser test: the first capsule played by touch and survived a reload (${stats.colours} colours); ` +
              `the first visit moved ${mb(firstVisit)} of a ${mb(whole)} site, each file once; a comic page came ` +
              `on demand and showed offline; a hidden page was silent`);
} finally {
  await browser.close();
  server.close();
}
