// The page around the game: the loading bar, the WebGL 2 check, the persistent folder kept in
// IndexedDB, the "Tap to start" overlay that lets sound begin, the fullscreen button, messages
// over the game, and what the game asks of its page (Module.vantrekPage).
"use strict";
(function () {
  const $ = (id) => document.getElementById(id);
  const canvas = $("canvas");
  const query = new URLSearchParams(location.search);
  const timings = { navigationStart: 0, started: 0, firstFrame: 0, frames: 0 };
  window.vantrekTimings = timings;

  function fail(reason) {
    $("loading").hidden = true;
    $("tap").hidden = true;
    $("failed").hidden = false;
    $("reason").textContent = reason;
    canvas.hidden = true;
  }

  let noticeTimer = 0;
  function notice(text, seconds) {
    const box = $("notice");
    box.textContent = text;
    box.hidden = !text;
    clearTimeout(noticeTimer);
    if (seconds) noticeTimer = setTimeout(() => { box.hidden = true; }, seconds * 1000);
  }

  // The page never scrolls, zooms or opens a context menu, whatever the fingers do.
  const stop = (e) => e.preventDefault();
  document.addEventListener("contextmenu", stop);
  document.addEventListener("gesturestart", stop);
  document.addEventListener("dblclick", stop);
  document.addEventListener("touchmove", stop, { passive: false });
  document.addEventListener("wheel", (e) => { if (e.ctrlKey) e.preventDefault(); }, { passive: false });

  if (!document.createElement("canvas").getContext("webgl2")) {
    fail("Vantrek needs WebGL 2, which this browser does not offer (or has turned off). " +
         "A current Chrome, Edge, Firefox or Safari with hardware acceleration on plays it.");
    return;
  }

  // Loading: the game's code and its content, counted in bytes as they arrive.
  const progress = { wasm: [0, 0], data: [0, 0] };
  let sizes = {};  // vantrek-sizes.json: the unpacked sizes of the two big files
  function showProgress(text) {
    const done = progress.wasm[0] + progress.data[0], total = progress.wasm[1] + progress.data[1];
    $("fill").style.width = (total > 0 ? Math.min(100, (100 * done) / total) : 0).toFixed(1) + "%";
    if (text) $("status").textContent = text;
    else if (total > 0) $("status").textContent = "Loading… " + (done / 1048576).toFixed(1) + " of " + (total / 1048576).toFixed(1) + " MB";
  }
  async function fetchCounted(url, slot) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ": HTTP " + response.status);
    progress[slot][1] = sizes[url] || Number(response.headers.get("Content-Length")) || 0;
    if (!response.body || !response.body.getReader) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader(), parts = [];
    let size = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      size += value.length;
      progress[slot][0] = size;
      showProgress();
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const p of parts) { bytes.set(p, at); at += p.length; }
    return bytes;
  }

  // The persistent folder: read back from IndexedDB before the game starts, written back after
  // every change, one sync at a time. A sync is one IndexedDB transaction, so a tab closed
  // during it leaves the state of the sync before: every file whole.
  const storage = { ok: true, syncing: false, again: false, syncs: 0, changes: 0, lastError: "", waiters: [] };
  window.vantrekStorage = storage;
  const dataFolder = "/data";
  function storageRefused(error) {
    storage.ok = false;
    storage.lastError = String(error && (error.name || error.message) || error);
    notice("This browser does not keep the game's saves (" + storage.lastError + ": its storage may be full, " +
           "or this is a private window). Play goes on, but progress made now is lost when the tab closes.");
  }
  function settled() {
    if (storage.syncing || storage.again) return;
    const waiters = storage.waiters;
    storage.waiters = [];
    waiters.forEach((w) => w());
  }
  // Resolves once everything changed so far is in IndexedDB (or was refused).
  storage.idle = () => new Promise((resolve) => { storage.waiters.push(resolve); settled(); });
  function syncSoon() {
    storage.changes++;
    if (storage.syncing) { storage.again = true; return; }
    storage.syncing = true;
    setTimeout(() => {
      Module.FS.syncfs(false, (error) => {
        storage.syncing = false;
        storage.syncs++;
        if (error) storageRefused(error);
        else if (!storage.ok) { storage.ok = true; storage.lastError = ""; notice(""); }
        if (storage.again) { storage.again = false; syncSoon(); }
        else settled();
      });
    }, 0);
  }
  function mountStorage() {
    const FS = Module.FS;
    FS.mkdir(dataFolder);
    FS.mkdir("/cache");
    if (!window.indexedDB) {
      storageRefused("no IndexedDB");
      return;
    }
    FS.mount(Module.IDBFS, {}, dataFolder);
    Module.addRunDependency("vantrek-storage");
    FS.syncfs(true, (error) => {
      if (error) storageRefused(error);
      // Every call that changes the folder (the game's writes, renames, removals and SQLite's
      // page writes alike) asks for a sync once it has returned.
      const inData = (path) => typeof path === "string" && (path === dataFolder || path.startsWith(dataFolder + "/"));
      const watch = (name, changes) => {
        const call = FS[name];
        FS[name] = function (...args) {
          const result = call.apply(this, args);
          if (changes(...args)) syncSoon();
          return result;
        };
      };
      const streamPath = (stream) => stream && inData(stream.path);
      watch("write", streamPath);
      watch("rename", (from, to) => inData(from) || inData(to));
      watch("unlink", inData);
      watch("rmdir", inData);
      watch("mkdir", inData);
      watch("truncate", inData);
      watch("ftruncate", (fd) => streamPath(FS.getStream(fd)));
      Module.removeRunDependency("vantrek-storage");
    });
  }

  // Sound may start only after a gesture: the first touch, click or key lifts the overlay and
  // wakes the game's audio; that gesture goes no further.
  let gestured = false;
  function firstGesture(e) {
    if (gestured || $("tap").hidden) return;
    gestured = true;
    e.preventDefault();
    e.stopPropagation();
    $("tap").hidden = true;
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state !== "running") sdl.audioContext.resume();
    canvas.focus();
  }
  for (const type of ["pointerdown", "touchstart", "keydown", "mousedown"])
    window.addEventListener(type, firstGesture, { capture: true, passive: false });

  // The fullscreen button sits in the menu's free bottom-right corner, and only there: in a run
  // the corners hold the game's own buttons and panels.
  const full = $("fullscreen");
  let scene = "";
  const showFullscreen = () => { full.hidden = !document.fullscreenEnabled || !timings.firstFrame || scene !== "Menu"; };
  if (document.fullscreenEnabled) {
    full.addEventListener("click", () => {
      if (document.fullscreenElement) document.exitFullscreen();
      else document.documentElement.requestFullscreen().catch(() => {});
    });
  }

  const safe = $("safe");
  const px = (v) => parseFloat(v) || 0;
  const page = {
    number(what) {
      const ratio = window.devicePixelRatio || 1;
      switch (what) {
        case "canvasWidth": return canvas.clientWidth || window.innerWidth;
        case "canvasHeight": return canvas.clientHeight || window.innerHeight;
        case "safeLeft": return px(getComputedStyle(safe).paddingLeft) * ratio;
        case "safeTop": return px(getComputedStyle(safe).paddingTop) * ratio;
        case "safeRight": return px(getComputedStyle(safe).paddingRight) * ratio;
        case "safeBottom": return px(getComputedStyle(safe).paddingBottom) * ratio;
      }
      return 0;
    },
    text(what) {
      if (what === "collector") return query.get("collector") || "";
      if (what === "scene") return query.get("scene") || "";
      if (what === "autopilot") return query.has("autopilot") ? "on" : "";
      return "";
    },
    tell(what, detail) {
      if (what === "started") {
        timings.started = performance.now();
        showProgress("Starting…");
      } else if (what === "frame") {
        timings.frames++;
        if (!timings.firstFrame) {
          timings.firstFrame = performance.now();
          $("loading").hidden = true;
          if (!gestured) $("tap").hidden = false;
          showFullscreen();
        }
      } else if (what === "scene") {
        scene = detail;
        showFullscreen();
      } else if (what === "failed") {
        fail(detail);
      } else if (what === "ended") {
        fail("The game has ended. Reload the page to play again.");
      } else if (what === "shared") {
        notice(detail, 4);
      }
    },
  };

  window.Module = {
    canvas: canvas,
    vantrekPage: page,
    preRun: [mountStorage],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      // The content package reports "Downloading data... (done/total)".
      const m = /\((\d+)\/(\d+)\)/.exec(text || "");
      if (m) {
        // Compressed on the way, the counts are the compressed bytes: shown as that share of the whole.
        const total = sizes["vantrek.data"] || Number(m[2]);
        progress.data = [(Number(m[1]) / Math.max(1, Number(m[2]))) * total, total];
        showProgress();
      }
    },
    instantiateWasm(imports, receive) {
      fetchCounted("vantrek.wasm", "wasm")
        .then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((e) => fail("The game could not be loaded: " + e.message));
      return {};
    },
    onAbort: (what) => fail("The game stopped: " + what),
  };
  window.addEventListener("error", (e) => { if (!timings.firstFrame) fail("The game could not start: " + e.message); });
  showProgress("Loading…");
  // The files' sizes first (a missing list only makes the bar less exact), then the game.
  fetch("vantrek-sizes.json").then((r) => (r.ok ? r.json() : {}), () => ({})).catch(() => ({})).then((known) => {
    sizes = known || {};
    progress.wasm[1] = sizes["vantrek.wasm"] || 0;
    progress.data[1] = sizes["vantrek.data"] || 0;
    const script = document.createElement("script");
    script.src = "vantrek.js";
    script.onerror = () => fail("The game could not be loaded (vantrek.js).");
    document.body.appendChild(script);
  });
})();
