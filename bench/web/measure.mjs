// Measures the web build in headless Chromium (SwiftShader's WebGL 2), beside the desktop build on
// llvmpipe when asked: the download (each file as stored and gzipped as scripts/web/serve.py
// sends it), the time from navigation to the menu's first frame (fresh profiles), and for each
// level named its frames while the autopilot plays: the animation frames' spacing (what the
// player sees; the browser shows at most 60 a second), the game's own work in each frame (the
// frame callback, GL calls included but not their rasterising, which SwiftShader does in the GPU
// process), the processor time per frame of the tab's renderer and GPU processes, and the tab's
// memory (the wasm heap, the JavaScript heap, and the resident and proportional sizes of the
// browser's processes).
//
//   node bench/web/measure.mjs [--levels 1,5,9,17] [--seconds 30] [--loads 3] [--desktop]
//
// --desktop also runs build/release/bench/bench_window_level on level 17 for as many seconds under
// xvfb-run (llvmpipe), so both sides come from the same machine at the same time. Needs
// build/web/site (scripts/build-web.sh); run from tests/web's installed modules (scripts/web-test.sh
// installs them).
import { execFileSync, spawn } from "node:child_process";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { gzipSync } from "node:zlib";
import { launch } from "../../tests/web/browser.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const site = process.env.VANTREK_SITE || join(root, "build", "web", "site");

function option(name, fallback) {
  const at = process.argv.indexOf(name);
  return at > 0 && at + 1 < process.argv.length ? process.argv[at + 1] : fallback;
}
const levels = option("--levels", "1,5,9,17").split(",").map((s) => s.trim()).filter(Boolean);
const seconds = Number(option("--seconds", "30"));
const loads = Number(option("--loads", "3"));
const desktop = process.argv.includes("--desktop");
if (!(seconds > 0 && seconds <= 300)) throw new Error("--seconds must be from 1 to 300");
if (!(Number.isInteger(loads) && loads >= 1 && loads <= 20)) throw new Error("--loads must be a whole number from 1 to 20");
for (const l of levels) if (!/^\d+$/.test(l) || Number(l) < 1 || Number(l) > 17) throw new Error(`no level '${l}' (1 to 17)`);

const percentile = (values, p) => {
  if (!values.length) return 0;
  const v = [...values].sort((a, b) => a - b);
  return v[Math.min(v.length - 1, Math.floor(p * v.length))];
};
const ms = (x) => x.toFixed(1);
const mb = (x) => (x / 1048576).toFixed(1);

function sizes() {
  console.log("\nDownload (bytes as stored / gzip -6 as served / gzip -9)");
  let raw = 0, packed = 0, best = 0;
  for (const name of readdirSync(site).sort()) {
    const bytes = readFileSync(join(site, name));
    const six = gzipSync(bytes, { level: 6 }).length, nine = gzipSync(bytes, { level: 9 }).length;
    raw += bytes.length;
    packed += six;
    best += nine;
    console.log(`  ${name.padEnd(20)} ${String(bytes.length).padStart(10)} ${String(six).padStart(10)} ${String(nine).padStart(10)}`);
  }
  console.log(`  ${"total".padEnd(20)} ${String(raw).padStart(10)} ${String(packed).padStart(10)} ${String(best).padStart(10)}` +
    `   (${mb(raw)} MB, ${mb(packed)} MB served)`);
}

async function serve() {
  const server = spawn("python3", [join(root, "scripts", "web", "serve.py"), site, "--port", "0", "--quiet"]);
  const address = await new Promise((resolve, reject) => {
    server.stdout.on("data", (d) => { const m = /(http:\/\/\S+)/.exec(String(d)); if (m) resolve(m[1].replace(/\/$/, "")); });
    server.on("exit", (code) => reject(new Error("the server stopped: " + code)));
  });
  return { server, address };
}

// The browser's processes: the one started with this profile and all it started.
function processes(profile) {
  const all = [];
  for (const pid of readdirSync("/proc").filter((n) => /^\d+$/.test(n))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      // Chromium's children rewrite their title: their arguments are one string with spaces.
      const cmd = readFileSync(`/proc/${pid}/cmdline`, "utf8").split(/[\0 ]/);
      all.push({ pid: Number(pid), ppid: Number(fields[1]), cpuTicks: Number(fields[11]) + Number(fields[12]), cmd });
    } catch {
      // gone meanwhile
    }
  }
  const mine = new Set(all.filter((p) => p.cmd.some((a) => a === `--user-data-dir=${profile}`) && !p.cmd.some((a) => a.startsWith("--type="))).map((p) => p.pid));
  for (let grew = true; grew;) {
    grew = false;
    for (const p of all) if (!mine.has(p.pid) && mine.has(p.ppid)) { mine.add(p.pid); grew = true; }
  }
  return all.filter((p) => mine.has(p.pid)).map((p) => {
    const type = (p.cmd.find((a) => a.startsWith("--type=")) || "--type=browser").slice(7);
    let rss = 0, pss = 0;
    try {
      const rollup = readFileSync(`/proc/${p.pid}/smaps_rollup`, "utf8");
      rss = Number(/^Rss:\s+(\d+)/m.exec(rollup)[1]) * 1024;
      pss = Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]) * 1024;
    } catch {
      // gone meanwhile
    }
    return { ...p, type, rss, pss };
  });
}
const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }).trim()) || 100;

// Every animation frame's start, the time its callbacks took and whether it saved a file into
// the persistent folder (a rename there: every save ends with one), recorded by the page.
function recordFrames() {
  const raf = window.requestAnimationFrame.bind(window);
  window.vantrekFrames = [];
  window.vantrekSaved = false;
  window.requestAnimationFrame = (callback) => raf((time) => {
    const start = performance.now();
    window.vantrekSaved = false;
    callback(time);
    window.vantrekFrames.push([start, performance.now() - start, window.vantrekSaved]);
  });
}

// The saves' renames and the IndexedDB syncs after them (which run between frames), timed.
function watchSaves() {
  const FS = Module.FS, rename = FS.rename, syncfs = FS.syncfs;
  window.vantrekSyncs = [];
  FS.rename = function (from, to) {
    if (String(to).startsWith("/data/")) window.vantrekSaved = true;
    return rename.apply(this, arguments);
  };
  FS.syncfs = function (populate, callback) {
    const start = performance.now();
    return syncfs.call(this, populate, (error) => { window.vantrekSyncs.push(performance.now() - start); callback(error); });
  };
}

async function loadTimes(address) {
  console.log(`\nNavigation to the menu's first frame, ${loads} loads with a fresh profile each (1280x720)`);
  const times = [];
  for (let i = 0; i < loads; i++) {
    const { context } = await launch();
    try {
      const page = await context.newPage();
      await page.goto(address + "/");
      await page.waitForFunction(() => window.vantrekTimings && window.vantrekTimings.frames > 0, null, { timeout: 600000 });
      const t = await page.evaluate(() => ({ first: window.vantrekTimings.firstFrame, started: window.vantrekTimings.started }));
      times.push(t.first);
      console.log(`  load ${i + 1}: ${Math.round(t.first)} ms (the game's main began at ${Math.round(t.started)} ms)`);
    } finally {
      await context.close();
    }
  }
  console.log(`  median ${Math.round(percentile(times, 0.5))} ms`);
}

const saves = [];
function printSaves() {
  console.log("\nFrames that saved into the persistent folder, and the IndexedDB syncs after them (ms)");
  for (const { level, saving, syncs } of saves) {
    console.log(`  level ${String(level).padEnd(3)} ${saving.length} saving frames, work median ${ms(percentile(saving, 0.5))} ` +
      `max ${ms(Math.max(0, ...saving))}; ${syncs.length} syncs, median ${ms(percentile(syncs, 0.5))} max ${ms(Math.max(0, ...syncs))}`);
  }
}

async function levelFrames(address, level) {
  const { context, profile } = await launch();
  try {
    await context.addInitScript(recordFrames);
    const page = await context.newPage();
    await page.goto(`${address}/?scene=Level${level}&autopilot`);
    await page.waitForFunction(() => window.vantrekTimings && window.vantrekTimings.frames > 3, null, { timeout: 600000 });
    await page.evaluate(watchSaves);
    await page.mouse.click(640, 600);  // Tap to start: the sound plays as for a player
    await page.waitForTimeout(4000);  // the countdown
    const from = await page.evaluate(() => window.vantrekFrames.length);
    const cpuBefore = processes(profile);
    await page.waitForTimeout(seconds * 1000);
    const cpuAfter = processes(profile);
    const frames = (await page.evaluate(() => window.vantrekFrames)).slice(from);
    const memory = await page.evaluate(() => ({ wasm: Module.HEAPU8.length, js: performance.memory ? performance.memory.usedJSHeapSize : 0 }));
    const scene = await page.evaluate(() => JSON.parse(Module.ccall("vantrek_state", "string", ["string", "string"], ["Player", ""])));
    const spacing = frames.slice(1).map((f, i) => f[0] - frames[i][0]);
    const work = frames.map((f) => f[1]);
    const saving = frames.filter((f) => f[2]).map((f) => f[1]);
    const syncs = await page.evaluate(() => window.vantrekSyncs);
    const cpuOf = (type) => {
      let ticks = 0;
      for (const p of cpuAfter.filter((q) => q.type === type)) {
        const was = cpuBefore.find((q) => q.pid === p.pid);
        ticks += p.cpuTicks - (was ? was.cpuTicks : 0);
      }
      return (1000 * ticks) / ticksPerSecond / Math.max(1, frames.length);
    };
    const sum = (key, type) => cpuAfter.filter((p) => !type || p.type === type).reduce((a, p) => a + p[key], 0);
    console.log(`  level ${String(level).padEnd(3)} ${String(frames.length).padStart(6)} ${ms(percentile(spacing, 0.5)).padStart(8)} ` +
      `${ms(percentile(spacing, 0.99)).padStart(7)} ${ms(percentile(work, 0.5)).padStart(8)} ${ms(percentile(work, 0.99)).padStart(7)} ` +
      `${ms(cpuOf("renderer")).padStart(8)} ${ms(cpuOf("gpu-process")).padStart(7)} ${mb(memory.wasm).padStart(7)} ${mb(memory.js).padStart(6)} ` +
      `${mb(sum("rss", "renderer")).padStart(8)} ${mb(sum("rss", "gpu-process")).padStart(7)} ${mb(sum("pss")).padStart(9)}` +
      `   (in ${scene.scene}, z ${scene.objects.Player ? scene.objects.Player.z.toFixed(0) : "-"} m)`);
    saves.push({ level, saving, syncs });
  } finally {
    await context.close();
  }
}

function desktopLevel17() {
  const bench = join(root, "build", "release", "bench", "bench_window_level");
  if (!existsSync(bench)) {
    console.log(`\nno ${bench}: build it with scripts/build.sh release for the desktop's side`);
    return;
  }
  console.log(`\nThe desktop build on llvmpipe, level 17, the first ${seconds} s, frames of 0.02 s unpaced (bench_window_level)`);
  const out = execFileSync("xvfb-run", ["-a", "-s", "-screen 0 1280x720x24", bench, "--benchmark_filter=BM_WindowLevel/17"], {
    encoding: "utf8", env: { ...process.env, VANTREK_BENCH_SECONDS: String(seconds), LIBGL_ALWAYS_SOFTWARE: "1" }, maxBuffer: 1 << 24,
  });
  const line = out.split("\n").find((l) => l.startsWith("BM_WindowLevel/17"));
  console.log("  " + (line || out.trim().split("\n").slice(-3).join("\n  ")));
}

sizes();
const { server, address } = await serve();
try {
  await loadTimes(address);
  console.log(`\nFrames while the autopilot plays, ${seconds} s after the countdown at 1280x720 (ms; MB)`);
  console.log("            frames  spacing     p99     work     p99  rend.cpu gpu.cpu    wasm     js rend.rss gpu.rss total.pss");
  for (const level of levels) await levelFrames(address, level);
  printSaves();
} finally {
  server.kill();
}
if (desktop) desktopLevel17();
