// A phone's first visit to the site, measured the way a player meets it: a new browser profile at
// 390 x 844, 4x CPU slowdown, the site behind a 9 Mbit/s link with a 60 ms round trip (a good 4G
// connection). Prints, for each run and as the median of the runs:
//   bytes      what crossed the link by the first frame, and in all once the network fell quiet (the later
//              pictures and the music included), beside the site's start package and code
//   bar        the loading bar on screen (the page's first paint)
//   frame      the game's first frame
//   usable     the game takes touches without delay: the first frame, or the end of the last long task
//              after it once 5 s pass without one
//   longest    the longest task after the loading bar showed (a long task is one over 50 ms)
import { createRequire } from "node:module";
import fs from "node:fs";
import path from "node:path";
import process from "node:process";
import { startServer } from "./site_server.mjs";
import { ThrottledLink } from "./throttled_link.mjs";

const require = createRequire(import.meta.url);
const { chromium } = require("playwright-core");

function option(name, fallback) {
  const at = process.argv.indexOf("--" + name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
}
const site = path.resolve(process.argv[2] || "build-web/site");
const KBIT = option("kbit", 9000), RTT = option("rtt-ms", 60), CPU = option("cpu", 4), RUNS = option("runs", 3);

// Marks the page records for us: its first paint, the game's first frame (game.js), every long task.
function observe() {
  window.__bench = { longTasks: [] };
  new PerformanceObserver((list) => {
    for (const e of list.getEntries()) window.__bench.longTasks.push({ start: e.startTime, duration: e.duration });
  }).observe({ type: "longtask", buffered: true });
}

async function visit(browser, link) {
  const address = `http://127.0.0.1:${await link.listen()}/`;
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await page.addInitScript(observe);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: CPU });
  const before = link.bytesDown + link.bytesUp;
  await page.goto(address, { waitUntil: "commit" });
  await page.waitForFunction(() => performance.getEntriesByName("gacha:first-frame").length > 0, null,
                             { timeout: 120000, polling: 100 });
  // The network falls quiet once the later pictures and the music are in; long tasks are watched 5 s more.
  for (;;) {
    await page.waitForTimeout(500);
    if (performance.now() - link.lastTraffic > 3000) break;
  }
  await page.waitForTimeout(5000);
  const total = link.bytesDown + link.bytesUp - before;
  const marks = await page.evaluate(() => {
    const paint = performance.getEntriesByName("first-contentful-paint")[0];
    const frame = performance.getEntriesByName("gacha:first-frame")[0];
    const nav = performance.getEntriesByType("navigation")[0];
    // What the page had received by its first frame, headers included, as the browser counts it.
    const byFrame = [nav, ...performance.getEntriesByType("resource")]
      .filter((r) => r && r.responseEnd <= frame.startTime).reduce((n, r) => n + r.transferSize, 0);
    const scripts = performance.getEntriesByType("resource").map((r) => `${r.name.split("/").pop()} ${r.startTime.toFixed(0)}-${r.responseEnd.toFixed(0)}`);
    return { bar: paint ? paint.startTime : NaN, frame: frame.startTime, longTasks: window.__bench.longTasks, byFrame,
             nav: nav ? `response ${nav.responseStart.toFixed(0)}-${nav.responseEnd.toFixed(0)} dom ${nav.domInteractive.toFixed(0)}` : "", scripts };
  });
  await context.close();
  if (process.env.BENCH_VERBOSE) console.log(marks);
  const after = marks.longTasks.filter((t) => t.start + t.duration > marks.bar);
  const longest = after.reduce((m, t) => Math.max(m, t.duration), 0);
  let usable = marks.frame;
  for (const t of after) if (t.start + t.duration > usable && t.start < usable + 5000) usable = t.start + t.duration;
  return { bar: marks.bar, frame: marks.frame, usable, longest, longCount: after.length, atFrame: marks.byFrame, total };
}

const { server, host, port } = await startServer(site);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: [...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []), "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
});
try {
  const index = JSON.parse(/var SITE = (.*?);<\/script>/.exec(fs.readFileSync(path.join(site, "index.html"), "utf8"))[1]);
  const sizeOf = (url) => fs.statSync(path.join(site, url)).size;
  const brOf = (url) => sizeOf(url + ".br");
  const startAndCode = [index.packs.start.url, index.wasm.url, index.js.url];
  const mb = (n) => (n / 1e6).toFixed(2) + " MB";
  let siteBytes = 0;
  for (const f of fs.readdirSync(site, { recursive: true }))
    if (fs.statSync(path.join(site, f)).isFile() && !/\.(br|gz)$/.test(f)) siteBytes += fs.statSync(path.join(site, f)).size;
  console.log(`site ${mb(siteBytes)}; start package ${mb(sizeOf(index.packs.start.url))}, start package and code ` +
              `${mb(startAndCode.reduce((n, u) => n + sizeOf(u), 0))} (${mb(startAndCode.reduce((n, u) => n + brOf(u), 0))} brotli)`);
  console.log(`link ${KBIT / 1000} Mbit/s, ${RTT} ms round trip, CPU ${CPU}x slower`);
  // The browser reports only tasks over 50 ms (bench/web/trace measures the shorter ones).
  const longest = (ms) => (ms > 0 ? `${ms.toFixed(0)} ms` : "under 50 ms");
  const runs = [];
  for (let run = 0; run < RUNS; ++run) {
    const link = new ThrottledLink({ target: { host, port }, downKbit: KBIT, rttMs: RTT });
    const r = await visit(browser, link);
    link.close();
    runs.push(r);
    console.log(`run ${run + 1}: bytes ${mb(r.atFrame)} by the first frame, ${mb(r.total)} in all; bar ${r.bar.toFixed(0)} ms, ` +
                `first frame ${r.frame.toFixed(0)} ms, usable ${r.usable.toFixed(0)} ms, longest task ${longest(r.longest)} ` +
                `(${r.longCount} over 50 ms)`);
  }
  const median = (key) => runs.map((r) => r[key]).sort((a, b) => a - b)[Math.floor(runs.length / 2)];
  console.log(`median: bytes ${mb(median("atFrame"))} by the first frame, ${mb(median("total"))} in all; ` +
              `loading bar ${median("bar").toFixed(0)} ms; first frame ${median("frame").toFixed(0)} ms; ` +
              `usable ${median("usable").toFixed(0)} ms; longest task ${longest(median("longest"))}`);
} finally {
  await browser.close();
  server.kill();
}
