// The game's calls into its page, linked into vantrek.js: the page object (vantrek-page.js),
// the fetch that delivers analytics, the Web Share API, and the SDL2 helpers that the link must
// keep (emscripten's own SDL2 port asks for the same two).
mergeInto(LibraryManager.library, {
  vantrek_keep_sdl_helpers__deps: ["$autoResumeAudioContext", "$dynCall"],
  vantrek_keep_sdl_helpers: function () {},

  // The page answers with nothing when it has no page object (a bare test page).
  vantrek_page_number: function (what) {
    const page = Module["vantrekPage"];
    return page ? Number(page.number(UTF8ToString(what))) || 0 : 0;
  },
  vantrek_page_text: function (what) {
    const page = Module["vantrekPage"];
    const text = page ? String(page.text(UTF8ToString(what)) || "") : "";
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
  },
  vantrek_page_tell: function (what, detail) {
    const page = Module["vantrekPage"];
    if (page) page.tell(UTF8ToString(what), UTF8ToString(detail));
  },

  // Posts the body as the desktop does (newline-delimited JSON) and answers through
  // vantrek_delivery_done; a post that hangs is cut off after 30 seconds.
  vantrek_fetch_post: function (url, body) {
    const done = (ok, detail) => {
      const text = String(detail);
      const size = lengthBytesUTF8(text) + 1;
      const out = _malloc(size);
      stringToUTF8(text, out, size);
      _vantrek_delivery_done(ok ? 1 : 0, out);
      _free(out);
    };
    const controller = typeof AbortController === "function" ? new AbortController() : null;
    const timer = controller ? setTimeout(() => controller.abort(), 30000) : 0;
    fetch(UTF8ToString(url), {
      method: "POST",
      body: UTF8ToString(body),
      headers: { "Content-Type": "application/x-ndjson" },
      signal: controller ? controller.signal : undefined,
    }).then((r) => done(r.ok, "HTTP " + r.status), (e) => done(false, e && e.message ? e.message : e))
      .finally(() => clearTimeout(timer));
  },

  // Shares through the Web Share API, or downloads the picture and copies the text; answers
  // through vantrek_share_done (1 shared, 0 the player closed the sheet) with the way it went.
  vantrek_browser_share: function (id, png, pngSize, name, subject, text, url) {
    const done = (shared, target) => {
      const size = lengthBytesUTF8(target) + 1;
      const out = _malloc(size);
      stringToUTF8(target, out, size);
      _vantrek_share_done(id, shared ? 1 : 0, out);
      _free(out);
    };
    const bytes = HEAPU8.slice(png, png + pngSize);
    const title = UTF8ToString(subject), message = UTF8ToString(text), link = UTF8ToString(url);
    const fileName = UTF8ToString(name);
    const files = pngSize > 0 ? [new File([bytes], fileName, { type: "image/png" })] : [];
    const data = { title: title, text: message, url: link || undefined, files: files };
    const fallback = () => {
      if (pngSize > 0) {
        const a = document.createElement("a");
        a.href = URL.createObjectURL(new Blob([bytes], { type: "image/png" }));
        a.download = fileName;
        document.body.appendChild(a);
        a.click();
        setTimeout(() => { URL.revokeObjectURL(a.href); a.remove(); }, 1000);
      }
      const words = [message, link].filter((s) => s).join(" ");
      const copied = navigator.clipboard && words ? navigator.clipboard.writeText(words) : Promise.resolve();
      copied.then(() => done(true, "Download"), () => done(pngSize > 0, "Download"));
      const page = Module["vantrekPage"];
      if (page) page.tell("shared", "The picture was downloaded and the text copied");
    };
    if (navigator.share && (!navigator.canShare || navigator.canShare(data))) {
      navigator.share(data).then(() => done(true, "Web share"),
        (e) => (e && e.name === "AbortError" ? done(false, "") : fallback()));
    } else {
      fallback();
    }
  },
});
