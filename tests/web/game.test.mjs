// The web build played in headless Chromium: the menu, touch on a phone-sized page, progress
// and options kept in IndexedDB over a reload, and the result screens. Needs build/web/site
// (scripts/build-web.sh) and, for the progress file's bytes, the desktop's vantrek-sim
// (VANTREK_SIM, else build/debug or build/release).
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { spawn, execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join, dirname } from "node:path";
import { fileURLToPath } from "node:url";
import { launch } from "./browser.mjs";
import { decodePng } from "./png.mjs";

const root = join(dirname(fileURLToPath(import.meta.url)), "..", "..");
const site = process.env.VANTREK_SITE || join(root, "build", "web", "site");
let server, address;

before(async () => {
  assert.ok(existsSync(join(site, "vantrek.wasm")), `no web build in ${site}: run scripts/build-web.sh`);
  server = spawn("python3", [join(root, "scripts", "web", "serve.py"), site, "--port", "0", "--quiet"]);
  address = await new Promise((resolve, reject) => {
    server.stdout.on("data", (d) => { const m = /(http:\/\/\S+)/.exec(String(d)); if (m) resolve(m[1]); });
    server.on("exit", (code) => reject(new Error("the server stopped: " + code)));
  });
});
after(() => server && server.kill());

const state = (page, objects = "", prefs = "") =>
  page.evaluate(([o, p]) => JSON.parse(Module.ccall("vantrek_state", "string", ["string", "string"], [o, p])), [objects, prefs]);

async function until(page, what, check, seconds, objects = "", prefs = "") {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await state(page, objects, prefs).catch(() => null);
    if (last && check(last)) return last;
    await page.waitForTimeout(200);
  }
  assert.fail(`${what} within ${seconds} s; last state ${JSON.stringify(last)}`);
}

async function open(context, path = "/") {
  const page = context.pages()[0] || (await context.newPage());
  page.on("pageerror", (e) => console.log("page error:", e.message));
  await page.goto(address.replace(/\/$/, "") + path);
  await page.waitForFunction(() => window.vantrekTimings && window.vantrekTimings.frames > 3, null, { timeout: 120000 });
  return page;
}

// The first start's sign-in dialog, closed with Escape ("Not now") once it is up.
async function skipSignIn(page) {
  await until(page, "the sign-in dialog", (s) => s.dialog, 20);
  await page.keyboard.press("Escape");
  await until(page, "the dialog closed", (s) => !s.dialog, 10);
}

const center = (rect) => ({ x: rect[0] + rect[2] / 2, y: rect[1] + rect[3] / 2 });
const reddish = ([r, g, b]) => r > g + 40 && r > b + 40;

test("the page loads to the menu, whose buttons a click and the keys reach", async () => {
  const { context } = await launch();
  try {
    const page = await open(context);
    const timings = await page.evaluate(() => window.vantrekTimings);
    console.log(`time to the menu's first frame: ${Math.round(timings.firstFrame)} ms after navigation`);
    const audioState = () => page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
    assert.equal(await page.isVisible("#tap"), true, "Tap to start waits for the first gesture");
    await page.mouse.click(640, 600);
    assert.equal(await page.isVisible("#tap"), false);
    assert.equal(await audioState(), "running");
    // The game's sound reaches Web Audio: the blocks it fills carry the menu's music.
    const heard = await page.evaluate(() => new Promise((resolve) => {
      const node = Module.SDL2.audio.scriptProcessorNode, fill = node.onaudioprocess;
      const heard = { blocks: 0, peak: 0 };
      const done = () => { node.onaudioprocess = fill; resolve(heard); };
      node.onaudioprocess = (e) => {
        fill(e);
        for (let c = 0; c < e.outputBuffer.numberOfChannels; c++)
          for (const v of e.outputBuffer.getChannelData(c)) heard.peak = Math.max(heard.peak, Math.abs(v));
        if (++heard.blocks === 30) done();
      };
      setTimeout(done, 8000);
    }));
    assert.ok(heard.blocks >= 30 && heard.peak > 0.02, `the music is heard: ${JSON.stringify(heard)}`);
    await skipSignIn(page);
    const s = await until(page, "the menu", (s) => s.scene === "Menu" && s.objects.PlayButton, 20, "PlayButton,OptionsButton");
    await page.waitForTimeout(500);
    const shot = decodePng(await page.screenshot());
    const play = shot.pixel(s.objects.PlayButton.rect[0] + 12, center(s.objects.PlayButton.rect).y);
    assert.ok(play[1] > play[0] + 30 && play[1] > play[2] + 20, `Play is green, not ${play}`);
    const options = shot.pixel(s.objects.OptionsButton.rect[0] + 12, center(s.objects.OptionsButton.rect).y);
    assert.ok(options[2] > options[0] + 30, `Options is blue, not ${options}`);
    // A long press opens no context menu, and the page has nothing to scroll.
    const page_ = await page.evaluate(() => {
      const e = new MouseEvent("contextmenu", { bubbles: true, cancelable: true });
      document.getElementById("canvas").dispatchEvent(e);
      return { prevented: e.defaultPrevented, scrolls: document.documentElement.scrollHeight > innerHeight };
    });
    assert.deepEqual(page_, { prevented: true, scrolls: false });
    // The keys reach the menu: Enter on the focused Play starts level 1, and A steers left.
    await page.keyboard.press("Enter");
    await until(page, "level 1 by the keys", (s) => s.scene === "Level1", 30);
    await page.waitForTimeout(3800);  // the countdown
    const before = (await state(page, "Player")).objects.Player.x;
    await page.keyboard.down("a");
    await page.waitForTimeout(600);
    const after = (await state(page, "Player")).objects.Player.x;
    await page.keyboard.up("a");
    assert.ok(after < before - 0.5, `A steered left: x ${before} -> ${after}`);
    // A game-pad through the browser's Gamepad API (a standard-mapping pad, as browsers report
    // them): its stick steers right.
    await page.evaluate(() => {
      const pad = { id: "Test pad (STANDARD GAMEPAD)", index: 0, connected: true, mapping: "standard", timestamp: performance.now(),
        axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
      window.testPad = pad;
      navigator.getGamepads = () => [pad];
      const connected = new Event("gamepadconnected");
      connected.gamepad = pad;
      window.dispatchEvent(connected);
    });
    // SDL takes the first value it hears from an axis as its rest, as a real pad's resting noise is.
    const stick = (x) => page.evaluate((v) => { window.testPad.axes[0] = v; window.testPad.timestamp = performance.now(); }, x);
    await page.waitForTimeout(200);
    await stick(0.01);
    await page.waitForTimeout(200);
    const padStart = (await state(page, "Player")).objects.Player.x;
    await stick(1);
    await page.waitForTimeout(600);
    const padHeld = (await state(page, "Player")).objects.Player.x;
    assert.ok(padHeld > padStart + 0.5, `the stick steered right: x ${padStart} -> ${padHeld}`);
  } finally {
    await context.close();
  }
});

test("on a phone, a touch on Play starts level 1 and two thumbs on the left button move the van left", async () => {
  const { context } = await launch({ viewport: { width: 412, height: 800 }, hasTouch: true, isMobile: true });
  try {
    const page = await open(context);
    await page.touchscreen.tap(206, 700);  // Tap to start
    const cdp = await context.newCDPSession(page);
    const touch = async (type, points) => cdp.send("Input.dispatchTouchEvent", { type, touchPoints: points });
    const tap = async (x, y) => {
      await touch("touchStart", [{ x, y, id: 1 }]);
      await page.waitForTimeout(120);
      await touch("touchEnd", []);
    };
    await skipSignIn(page);
    const menu = await until(page, "the menu", (s) => s.objects.PlayButton, 20, "PlayButton");
    // The fullscreen button shows over the menu, and in a run leaves the corners to the game.
    assert.equal(await page.isVisible("#fullscreen"), true, "fullscreen over the menu");
    const play = center(menu.objects.PlayButton.rect);
    await tap(play.x, play.y);
    let s = await until(page, "level 1", (s) => s.scene === "Level1", 30, "Player,LeftButton");
    assert.equal(await page.isVisible("#fullscreen"), false, "no fullscreen button in a run");
    // The countdown, then the van drives; both thumbs on the left arrow for a second.
    await page.waitForTimeout(3800);
    s = await state(page, "Player,LeftButton");
    const left = center(s.objects.LeftButton.rect), start = s.objects.Player.x;
    await touch("touchStart", [{ x: left.x - 10, y: left.y, id: 1 }, { x: left.x + 10, y: left.y, id: 2 }]);
    await page.waitForTimeout(1000);
    const held = (await state(page, "Player")).objects.Player.x;
    await touch("touchEnd", []);
    assert.ok(held < start - 1, `the van moved left: x ${start} -> ${held}`);
  } finally {
    await context.close();
  }
});

test("flags taken and the level reached survive a reload, in the desktop's progress file bytes", async () => {
  const { context, profile } = await launch();
  try {
    let page = await open(context, "/?scene=/content/scenes/TestRoad.json");
    await page.mouse.click(640, 600);
    // Left alone on the test road the van takes the flag in its lane, then meets the rock.
    const taken = await until(page, "a flag taken and saved", (s) => s.progress && s.progress.flags >= 1, 40);
    await page.evaluate(() => window.vantrekStorage.idle());
    const saved = taken.progress;
    const bytes = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile("/data/player.data"))));
    await page.reload();
    await page.waitForFunction(() => window.vantrekTimings && window.vantrekTimings.frames > 3, null, { timeout: 120000 });
    const back = await state(page);
    assert.deepEqual(back.progress, saved, "the record read back from IndexedDB");
    const reread = Buffer.from(await page.evaluate(() => Array.from(Module.FS.readFile("/data/player.data"))));
    assert.ok(reread.equals(bytes), "the same bytes after the reload");
    const sim = [process.env.VANTREK_SIM, join(root, "build/debug/app/vantrek-sim"), join(root, "build/release/app/vantrek-sim")]
      .find((p) => p && existsSync(p));
    if (sim) {
      const data = mkdtempSync(join(tmpdir(), "vantrek-desktop-"));
      execFileSync(sim, ["--data-dir", data, "--quiet", "progress", "set", "--level", String(saved.level), "--flags", String(saved.flags)]);
      assert.ok(readFileSync(join(data, "player.data")).equals(reread), "the desktop writes the same bytes for the record");
    } else {
      console.log("no desktop vantrek-sim: the bytes are not compared with the desktop's");
    }
  } finally {
    await context.close();
  }
  void profile;
});

test("a crash shows the retry screen and the autopilot's finish the victory screen", async () => {
  const { context } = await launch();
  try {
    let page = await open(context, "/?scene=Level1");
    await page.mouse.click(640, 600);
    await until(page, "the retry screen", (s) => s.objects.RetryCanvas && s.objects.RetryCanvas.active, 90, "RetryCanvas");
    page = await open(context, "/?scene=Level1&autopilot");
    await until(page, "the victory screen", (s) => s.objects.VictoryCanvas && s.objects.VictoryCanvas.active, 240, "VictoryCanvas");
  } finally {
    await context.close();
  }
});

test("the options' music level and language survive a reload", async () => {
  const { context } = await launch();
  try {
    const page = await open(context);
    await page.mouse.click(640, 600);
    await skipSignIn(page);
    const click = async (name) => {
      const s = await until(page, `${name} on screen`, (s) => s.objects[name] && s.objects[name].active, 10, name);
      const c = center(s.objects[name].rect);
      await page.mouse.click(c.x, c.y);
      await page.waitForTimeout(150);
    };
    await click("OptionsButton");
    for (let i = 0; i < 3; i++) await click("MusicLess");
    await click("ApplyButton");
    await click("Lang2");
    const keys = "Settings_music,lang";
    const chosen = await until(page, "the options stored", (s) => s.preferences.lang && s.preferences.Settings_music, 10, "", keys);
    assert.equal(chosen.preferences.lang.int, 2);
    assert.ok(Math.abs(chosen.preferences.Settings_music.float - 0.5) < 1e-5, JSON.stringify(chosen.preferences));
    await page.evaluate(() => window.vantrekStorage.idle());
    await page.reload();
    await page.waitForFunction(() => window.vantrekTimings && window.vantrekTimings.frames > 3, null, { timeout: 120000 });
    const back = await state(page, "", keys);
    assert.deepEqual(back.preferences, chosen.preferences, "read back from IndexedDB");
  } finally {
    await context.close();
  }
});

test("without IndexedDB (a private window that refuses it) the page says so and the game plays on", async () => {
  const { context } = await launch();
  try {
    await context.addInitScript(() => Object.defineProperty(window, "indexedDB", { value: undefined }));
    const page = await open(context);
    assert.equal(await page.isVisible("#notice"), true);
    assert.match(await page.textContent("#notice"), /does not keep the game's saves/);
    await page.mouse.click(640, 600);
    await skipSignIn(page);
    await until(page, "the menu", (s) => s.scene === "Menu" && s.progress && s.progress.level === 1, 10);
  } finally {
    await context.close();
  }
});

test("a browser without WebGL 2 gets the page's message and does not download the game", async () => {
  const { context } = await launch({ args: ["--disable-webgl2"] });
  try {
    const page = await context.newPage();
    await page.goto(address + "/");
    await page.waitForSelector("#failed", { state: "visible", timeout: 20000 });
    assert.match(await page.textContent("#reason"), /needs WebGL 2/);
    assert.equal(await page.isVisible("#loading"), false);
    const fetched = await page.evaluate(() => performance.getEntriesByType("resource").map((r) => r.name));
    assert.ok(!fetched.some((name) => /vantrek\.(wasm|data|js)$/.test(name)), fetched.join(", "));
  } finally {
    await context.close();
  }
});
