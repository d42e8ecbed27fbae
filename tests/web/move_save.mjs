// Moves a save between the desktop and the browser through the page's own controls, as a player would:
// the desktop's moving code typed into the browser's 「コードを いれる」 field, the browser's save downloaded
// with 「ファイルに ほぞん」 and imported on the desktop, and a desktop export picked with 「ファイルから
// よみこむ」. A code or file cut short is refused and changes nothing. Usage: move_save.mjs SITE GACHA
// (GACHA: the native binary, for the desktop's side).
import { execFileSync } from "node:child_process";
import http from "node:http";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import process from "node:process";
import { VIEW, launchBrowser, phoneContext } from "./phone_browser.mjs";


const site = path.resolve(process.argv[2] || "build-web/site");
const gacha = path.resolve(process.argv[3] || "build/gacha");
const work = fs.mkdtempSync(path.join(os.tmpdir(), "gacha-move-"));

function fail(message) {
  console.error("browser test (moving a save): " + message);
  process.exitCode = 1;
  throw new Error(message);
}

const TYPES = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".png": "image/png", ".ogg": "audio/ogg", ".webmanifest": "application/manifest+json" };

function serve() {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://localhost");
    const file = path.join(site, decodeURIComponent(url.pathname === "/" ? "/index.html" : url.pathname));
    if (!file.startsWith(site + path.sep)) { res.writeHead(403).end(); return; }
    fs.readFile(file, (err, data) => {
      if (err) { res.writeHead(404).end(); return; }
      res.writeHead(200, { "Content-Type": TYPES[path.extname(file)] || "application/octet-stream" }).end(data);
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// The desktop's side: the real binary on a data folder of its own.
function desktop(args, input) {
  return execFileSync(gacha, args, { input: input || "", encoding: "utf8", stdio: ["pipe", "pipe", "pipe"] });
}

// "KEY\ttype\tvalue" lines of a save's text (the browser's slot or an export), as a map.
function keysOf(text) {
  const keys = new Map();
  for (const line of text.split("\n")) {
    const [key, type, value] = line.split("\t");
    if (value !== undefined && (type === "int" || type === "string")) keys.set(key, type + "\t" + value);
  }
  return keys;
}

// The keys whose values the running game moves by itself (its timers, the ad's last showing).
const MOVED_BY_PLAY = new Set(["LASTDATETIME", "CAPSULESPAWNTIME", "OPENADTIME"]);

function sameSave(found, wanted, what) {
  for (const [key, value] of wanted)
    if (!MOVED_BY_PLAY.has(key) && found.get(key) !== value)
      fail(`${what}: ${key} is ${found.get(key)}, it should be ${value}`);
  for (const key of found.keys()) if (!wanted.has(key) && !MOVED_BY_PLAY.has(key)) fail(`${what}: ${key} came from nowhere`);
}

// A desktop save of a long game: every item owned 0 to 60 times, the counters high, all within what the
// game holds (so that playing it on changes nothing but its timers).
function desktopSave(folder, seed) {
  let r = seed;
  const next = () => (r = (r * 1103515245 + 12345) % 2147483648);
  const have = Buffer.alloc(1 + 4 * 256);
  have[0] = 1;
  for (let k = 1; k < 256; ++k) have.writeInt32LE(next() % 61, 1 + 4 * k);
  const series = Buffer.from([1, 0, 0, 0, 0, 1, 0, 0, 0]);
  const utcTicks = BigInt(Date.now()) * 10000n + 621355968000000000n;
  const now = (utcTicks + 4611686018427387904n).toString();  // a UTC date
  const local = (utcTicks - 9223372036854775808n).toString();  // a local one: the app-open ad's, just shown
  const lines = {
    CAPSULESPAWNTIME: "string\t" + now, CURRENTSERIES: "int\t1", FEVERSPANTIME: "string\t0", FLAGASKEDATT: "int\t0",
    FLAGFEWEFFECTS: "int\t0", FLAGFIRSTBONUS: "int\t0", FLAGFIRSTLAUNCH: "int\t0", FLAGGCOMP: "int\t0", FLAGGENABLE: "int\t1",
    FLAGNOTIFICATION: "int\t1", HAVEITEM: "string\t" + have.toString("base64"), HAVESERIES: "string\t" + series.toString("base64"),
    LASTDATETIME: "string\t" + now, LOCKLEVEL: "int\t16", MUSICVOLUME: "int\t70", NEXTITEMNO: "int\t0",
    NOTIFICATIONPERMISSION: "int\t0", NUMOFBUNUSCAPSULE: "int\t0", NUMOFCAPSULE: "int\t12", NUMOFCOIN: "int\t" + (40 + seed % 50),
    NUMOFDROPCOIN: "int\t3", NUMOFGETCAPSULE: "int\t" + (3000 + seed), NUMOFPAGE: "int\t0", NUMOFSAME: "int\t2800",
    OPENADTIME: "string\t" + local,
    SEVOLUME: "int\t90", TUTORIALSTAGE: "int\t11",
  };
  // Written as exports were before their end line: a whole save imports so.
  const text = Object.keys(lines).sort().map((k) => k + "\t" + lines[k] + "\n").join("");
  const file = path.join(work, `older-export-${seed}.txt`);
  fs.writeFileSync(file, text);
  desktop(["--import-save", file, "--data-dir", folder]);
  return desktop(["--export-save", "-", "--data-dir", folder]);
}

const server = await serve();
const browser = await launchBrowser();
try {
  const context = await phoneContext(browser, ["clipboard-read", "clipboard-write"]);
  const page = await context.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(String(e)));
  page.on("console", (m) => { if (m.type() === "error") problems.push(m.text()); });
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
  await page.waitForSelector("#loading.gone", { timeout: 60000, state: "attached" });
  const cdp = await context.newCDPSession(page);
  const slot = (name) => page.evaluate((n) => localStorage.getItem("milnea-gacha:" + n) || "", name);
  const until = async (what, test, seconds) => {
    const end = Date.now() + seconds * 1000;
    while (Date.now() < end) {
      if (await test()) return;
      await page.waitForTimeout(200);
    }
    await page.screenshot({ path: path.join(site, "..", "move-save-failed.png") });
    fail(what);
  };
  // The game's own buttons, tapped where the game draws them.
  const where = (name) => page.evaluate((n) => Module.ccall("gacha_web_object_point", "string", ["string"], [n]), name);
  const tap = async (name) => {
    let at = "";
    await until(`no button "${name}" on the screen`, async () => (at = await where(name)) !== "", 10);
    const [x, y] = at.split(",").map(Number);
    const points = [{ x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 }];
    await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points });
    await page.waitForTimeout(100);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await page.waitForTimeout(400);
  };
  const openTransfer = async () => {
    await tap("settingsButton");
    await tap("settingsTransferButton");
  };

  // A new game in the browser: the first launch's story, then the machine.
  await until("the first launch did not end", async () => keysOf(await slot("prefs")).get("FLAGFIRSTLAUNCH") === "int\t0", 120);
  await page.waitForTimeout(3000);
  const newGame = await slot("prefs");

  // Desktop → code → browser.
  const from = path.join(work, "from");
  const desktopExport = desktopSave(from, 7);
  const code = desktop(["--export-code", "--data-dir", from]).trim();
  await openTransfer();
  await tap("transferEnterCodeButton");
  if (!(await page.isVisible("#codeField"))) fail("the code's field did not come up");
  // Cut short: refused, nothing changes.
  await page.fill("#codeField", code.slice(0, code.length - 10));
  await tap("transferReadButton");
  if (await where("transferReplaceButton")) fail("a code cut short was taken");
  await page.fill("#codeField", code);
  await page.screenshot({ path: path.join(site, "..", "browser-code-field.png") });
  await tap("transferReadButton");
  await tap("transferReplaceButton");
  await until("the code's save did not replace the browser's",
              async () => keysOf(await slot("prefs")).get("NUMOFGETCAPSULE") === "int\t3007", 10);
  await page.waitForTimeout(8000);  // the game starts again: its short opening
  sameSave(keysOf(await slot("prefs")), keysOf(desktopExport), "the browser after the code");
  sameSave(keysOf(await slot("save-before-reset")), keysOf(newGame), "the browser's backup");
  if (await page.isVisible("#codeField")) fail("the code's field stayed over the game");

  // Browser → file → desktop: the file imports on the desktop as exactly what it says.
  await openTransfer();
  const downloading = page.waitForEvent("download", { timeout: 5000 });
  await tap("transferSaveFileButton");
  const download = await downloading;
  if (download.suggestedFilename() !== "milnea-gacha-save.txt") fail("the file is named " + download.suggestedFilename());
  const file = path.join(work, "from-browser.txt");
  await download.saveAs(file);
  const fileText = fs.readFileSync(file, "utf8");
  sameSave(keysOf(fileText), keysOf(desktopExport), "the browser's file");
  const to = path.join(work, "to");
  desktop(["--import-save", file, "--data-dir", to]);
  const backOnDesktop = desktop(["--export-save", "-", "--data-dir", to]);
  if (backOnDesktop !== fileText) fail("the desktop's save of the browser's file is not the file:\n" + backOnDesktop);
  await tap("transferCloseButton");

  // Desktop → file → browser, after a file cut short is refused.
  const other = desktopSave(path.join(work, "other"), 21);
  const cut = path.join(work, "cut.txt"), whole = path.join(work, "whole.txt");
  fs.writeFileSync(cut, other.slice(0, Math.floor(other.length * 0.7)));
  fs.writeFileSync(whole, other);
  for (const picked of [cut, whole]) {
    await openTransfer();
    const choosing = page.waitForEvent("filechooser", { timeout: 5000 });
    await tap("transferLoadFileButton");
    await (await choosing).setFiles(picked);
    await page.waitForTimeout(800);
    if (picked === cut) {
      if (await where("transferReplaceButton")) fail("a file cut short was taken");
      await tap("transferCloseButton");
    } else {
      await tap("transferReplaceButton");
    }
  }
  await until("the picked file did not replace the browser's save",
              async () => keysOf(await slot("prefs")).get("NUMOFGETCAPSULE") === "int\t3021", 10);
  await page.waitForTimeout(3000);
  sameSave(keysOf(await slot("prefs")), keysOf(other), "the browser after the file");
  if (problems.length) fail("the page reported errors:\n  " + problems.join("\n  "));
  console.log(`browser test: a save moved desktop → code (${code.length} characters) → browser → file → desktop, ` +
              "and a desktop file back; cut codes and files refused");
} finally {
  await browser.close();
  server.close();
  fs.rmSync(work, { recursive: true, force: true });
}
