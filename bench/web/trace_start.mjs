// Where the long tasks of a first visit go: one visit as `first_visit.mjs` makes it (new profile, 390 x 844,
// 4x CPU slowdown, the site behind the same throttled link), recorded as a Chromium performance trace with
// the CPU sampler on. Prints every task of the page's main thread over 50 ms (or --over) after the loading bar, with the
// functions its samples fell in (self time, and the callers that hold the most time). Function names of the
// game's code need a link with names kept (`make web CMAKE_ARGS=-DGACHA_WEB_PROFILING=ON`).
// Usage: bench/web/trace SITE [--cpu 4] [--kbit 9000] [--rtt-ms 60] [--top 12] [--over 50 (ms)] [--save trace.json]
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
  return at > 0 ? process.argv[at + 1] : fallback;
}
const site = path.resolve(process.argv[2] || "build-web/site");
const CPU = Number(option("cpu", 4)), KBIT = Number(option("kbit", 9000)), RTT = Number(option("rtt-ms", 60));
const TOP = Number(option("top", 12)), SAVE = option("save", ""), OVER = Number(option("over", 50));

// The samples of the main thread's profile, as [time µs, leaf node id], with the call tree's nodes.
function samplesOf(events, mainTid) {
  const nodes = new Map(), samples = [];
  const profiles = new Map();  // profile id -> { time }
  for (const e of events) {
    if (e.name === "Profile" && e.tid === mainTid) profiles.set(e.id, { time: e.args.data.startTime });
  }
  for (const e of events) {
    if (e.name !== "ProfileChunk" || !profiles.has(e.id)) continue;
    const p = profiles.get(e.id), data = e.args.data;
    for (const n of (data.cpuProfile && data.cpuProfile.nodes) || []) nodes.set(n.id, n);
    const ids = (data.cpuProfile && data.cpuProfile.samples) || [], deltas = data.timeDeltas || [];
    for (let i = 0; i < ids.length; ++i) {
      p.time += deltas[i] || 0;
      samples.push([p.time, ids[i]]);
    }
  }
  return { nodes, samples };
}

const nameOf = (n) => (n && n.callFrame && (n.callFrame.functionName || `(${n.callFrame.url.split("/").pop() || "anonymous"})`)) || "?";

function summarize(task, nodes, samples) {
  const self = new Map(), inclusive = new Map();
  let count = 0;
  for (const [t, id] of samples) {
    if (t < task.ts || t > task.ts + task.dur) continue;
    ++count;
    const leaf = nameOf(nodes.get(id));
    self.set(leaf, (self.get(leaf) || 0) + 1);
    const seen = new Set();
    for (let n = nodes.get(id); n; n = nodes.get(n.parent)) {
      const name = nameOf(n);
      if (seen.has(name)) continue;
      seen.add(name);
      inclusive.set(name, (inclusive.get(name) || 0) + 1);
    }
  }
  const top = (m) => [...m].sort((a, b) => b[1] - a[1]).slice(0, TOP)
    .map(([name, n]) => `    ${(100 * n / Math.max(1, count)).toFixed(0).padStart(3)} %  ${name}`).join("\n");
  return `  self:\n${top(self)}\n  inclusive:\n${top(inclusive)}`;
}

const { server, host, port } = await startServer(site);
const browser = await chromium.launch({
  executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
  args: [...(process.getuid && process.getuid() === 0 ? ["--no-sandbox"] : []), "--use-angle=swiftshader",
         "--enable-unsafe-swiftshader", "--autoplay-policy=no-user-gesture-required"],
});
const link = new ThrottledLink({ target: { host, port }, downKbit: KBIT, rttMs: RTT });
try {
  const address = `http://127.0.0.1:${await link.listen()}/`;
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2,
                                             isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: CPU });
  const file = SAVE || path.join(fs.mkdtempSync("/tmp/gacha-trace-"), "trace.json");
  await browser.startTracing(page, { path: file, screenshots: false, categories: [
    "toplevel", "devtools.timeline", "disabled-by-default-devtools.timeline", "v8.execute", "blink.user_timing",
    "disabled-by-default-v8.cpu_profiler", "gpu", "loading"] });
  await page.goto(address, { waitUntil: "commit" });
  await page.waitForFunction(() => performance.getEntriesByName("gacha:first-frame").length > 0, null,
                             { timeout: 120000, polling: 100 });
  await page.waitForTimeout(6000);
  await browser.stopTracing();
  await context.close();

  const events = JSON.parse(fs.readFileSync(file, "utf8")).traceEvents;
  const main = events.find((e) => e.name === "thread_name" && e.args.name === "CrRendererMain" &&
                           events.some((x) => x.tid === e.tid && x.name === "ProfileChunk"));
  const mainTid = main ? main.tid : events.find((e) => e.name === "thread_name" && e.args.name === "CrRendererMain").tid;
  const marks = events.filter((e) => e.tid === mainTid && /gacha:first-frame|firstContentfulPaint/.test(e.name));
  const bar = marks.find((e) => e.name === "firstContentfulPaint"), frame = marks.find((e) => /gacha/.test(e.name));
  const { nodes, samples } = samplesOf(events, mainTid);
  const tasks = events.filter((e) => e.tid === mainTid && e.ph === "X" && e.name === "RunTask" &&
                              e.dur > OVER * 1000 && (!bar || e.ts + e.dur > bar.ts));
  const origin = bar ? bar.ts : tasks.length ? tasks[0].ts : 0;
  console.log(`trace ${file}; times from the loading bar; first frame at ${frame ? ((frame.ts - origin) / 1000).toFixed(0) : "?"} ms`);
  for (const t of tasks) {
    console.log(`task at ${((t.ts - origin) / 1000).toFixed(0)} ms, ${(t.dur / 1000).toFixed(0)} ms`);
    console.log(summarize(t, nodes, samples));
  }
} finally {
  link.close();
  await browser.close();
  server.kill();
}
