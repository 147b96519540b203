// Headless Chromium for the web build's tests and measurements: Debian's chromium (found on PATH,
// or VANTREK_CHROMIUM), WebGL 2 from SwiftShader, a fresh profile each launch, no network beyond
// localhost.
import { chromium } from "playwright-core";
import { execFileSync } from "node:child_process";
import { mkdtempSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export function chromiumPath() {
  if (process.env.VANTREK_CHROMIUM) return process.env.VANTREK_CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (set VANTREK_CHROMIUM)");
}

export const chromiumFlags = [
  "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--ignore-gpu-blocklist",
  "--disable-quic", "--no-first-run", "--disable-background-networking", "--disable-component-update",
  "--disable-sync", "--autoplay-policy=user-gesture-required", "--disable-renderer-backgrounding",
  "--disable-background-timer-throttling", "--disable-backgrounding-occluded-windows",
];

// A persistent profile folder, so that a page reloaded (or opened again) keeps its IndexedDB.
export async function launch(options = {}) {
  const profile = options.profile || mkdtempSync(join(tmpdir(), "vantrek-chromium-"));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: [...chromiumFlags, ...(options.args || [])],
    viewport: options.viewport || { width: 1280, height: 720 },
    deviceScaleFactor: options.deviceScaleFactor || 1,
    hasTouch: options.hasTouch || false,
    isMobile: options.isMobile || false,
  });
  return { context, profile };
}
