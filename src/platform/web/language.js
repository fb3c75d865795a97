// The page in the player's language. index.html loads this file only when
// the player's first wish (?lang=CODE, else the browser's first language) is
// not English, so a page in English fetches nothing more. It then
//   - finds the language: the first wish the game has, by the desktop game's
//     rules (src/platform/language.h): its region, else its language alone,
//     else the game's only variant ("pt-PT" gets pt_BR, "zh-SG" zh_CN);
//     English when none matches;
//   - sets <html lang>, fetches lang/CODE.json (written by the build from
//     po/CODE.po: the page's texts and the language's images with words)
//     and puts the page's texts in their places, also those that page.js
//     writes later (a failure, the fullscreen button's name);
//   - hands the loader the list of images with the language's images in
//     place of the English ones (under the same ids), so that only those
//     are fetched.
// The texts below are the page's English ones (index.html and page.js hold
// them too), each marked with N_ for xgettext (po/); {name} stands for a
// part filled in when the text is shown (a number, a file name, an error's
// words).
"use strict";


const N_ = (text) => text;

const PAGE_TEXTS = {
  // the canvas: its name for a screen reader, and what a browser without
  // canvas shows
  screenLabel: N_("Quarvel, the game's screen"),
  screenFallback: N_("Quarvel's screen: a picture-rotation puzzle."),
  // the progress bar's name for a screen reader
  loading: N_("Loading the game"),
  // buttons
  retry: N_("Retry"),
  playAgain: N_("Play again"),
  fullScreen: N_("Full screen"),
  leaveFullScreen: N_("Leave full screen"),
  // read by a screen reader as the screen's description
  about: N_("A puzzle of six by six picture tiles. The board is shuffled; turn four tiles at a time clockwise, " +
            "with a click or a tap on a point where tiles meet (or Return while the pointer is there), until the " +
            "board matches the target picture beside it (under it, on a screen held upright). The buttons under " +
            "the pictures shuffle, restart, pick a random or the next picture, switch the sound, show the " +
            "differences and set the level from 1 to 9."),
  // what went wrong, shown over the screen with a Retry where one can help
  noWasm: N_("This browser cannot run WebAssembly, which Quarvel is made of. " +
             "A current Chrome, Edge, Firefox or Safari can."),
  offline: N_("The game could not be downloaded: this device is offline."),
  connectionFailed: N_("The game could not be downloaded: the connection failed."),
  // {status}: the server's answer, a number and maybe its words, "404 (Not Found)"
  statusWasm: N_("The server answered {status} when asked for the game's file, quarvel.wasm."),
  statusFile: N_("The server answered {status} when asked for {file}."),
  assetOffline: N_("A file of the game, {file}, could not be downloaded: this device is offline."),
  assetFailed: N_("A file of the game, {file}, could not be downloaded: the connection failed."),
  damaged: N_("The game's file arrived damaged: this browser could not compile it."),
  // {detail}: the browser's own words for the error, untranslated
  start: N_("The game could not start: {detail}."),
  stopped: N_("The game stopped with an error: {detail}."),
};

window.quarvelLanguage = (() => {
  // The languages of po/LINGUAS (written by the build), English first.
  const LANGUAGES = "@QUARVEL_LANGUAGES@".split(" ");

  // The code a wish asks for ("de_DE.UTF-8", "pt-PT", "zh-Hans-SG"), or "".
  function match(wish) {
    const tags = String(wish || "").split(/[.@]/)[0].toLowerCase().split(/[-_]/);
    const lang = tags[0];
    if (!lang) return "";
    if (lang === "c" || lang === "posix" || lang === "en") return "en";
    const region = tags.slice(1).find((t) => t.length === 2 || t.length === 3);
    const find = (test) => LANGUAGES.find((code) => test(code.toLowerCase())) || "";
    return (region && find((c) => c === `${lang}_${region}`)) || find((c) => c === lang) ||
           find((c) => c.startsWith(`${lang}_`));
  }

  const asked = new URLSearchParams(location.search).get("lang");
  const wishes = [asked, ...(navigator.languages || [navigator.language])].filter(Boolean);
  const code = wishes.map(match).find(Boolean) || "en";
  if (code === "en") return { code };
  document.documentElement.lang = code.replace("_", "-");

  // The language's texts and images; null when they cannot be had (the
  // page then stays in English).
  const ownFetch = window.fetch.bind(window);
  const data = ownFetch(`lang/${code}.json`).then((r) => (r.ok ? r.json() : null)).catch(() => null);

  // The loader's list of images and sounds, with this language's images in
  // place of the English ones.
  window.fetch = (input, init) => {
    if (input !== "assets.json") return ownFetch(input, init);
    return Promise.all([ownFetch(input, init), data]).then(async ([response, own]) => {
      if (!response.ok || !own) return response;
      const list = await response.json();
      for (const [id, entry] of Object.entries(own.sprites)) {
        list.sprites[id] = { ...list.sprites[id], ...entry };
        if (!entry.cut) delete list.sprites[id].cut;  // a file of its own, whole
      }
      Object.assign(list.bytes, own.bytes);
      return new Response(JSON.stringify(list), { status: 200, headers: { "Content-Type": "application/json" } });
    });
  };

  // An English text as this language has it: a text of PAGE_TEXTS as it
  // stands, or one with its {names} filled in (then filled in the same).
  let texts = {};
  const patterns = Object.values(PAGE_TEXTS).filter((t) => t.includes("{")).map((t) => {
    const names = t.match(/\{[a-z]+\}/g);
    const re = new RegExp("^" + t.replace(/[.*+?^$()|[\]\\]/g, "\\$&").replace(/\\?\{[a-z]+\\?\}/g, "(.+?)") + "$");
    return { t, names, re };
  });
  function translate(english) {
    const text = english.replace(/\s+/g, " ").trim();
    if (texts[text]) return texts[text];
    for (const { t, names, re } of patterns) {
      const m = re.exec(text);
      if (m && texts[t]) return names.reduce((s, name, i) => s.replace(name, m[i + 1]), texts[t]);
    }
    return null;
  }

  function place() {
    const $ = (id) => document.getElementById(id);
    const set = (node, put) => {
      if (!node) return;
      const t = translate(put === "text" ? node.textContent : node.getAttribute(put));
      if (t === null) return;
      if (put === "text") node.textContent = t;
      else node.setAttribute(put, t);
    };
    set($("screen"), "aria-label");
    set($("screen"), "text");
    set($("progress"), "aria-label");
    set($("retry"), "text");
    set($("again"), "text");
    set($("fullscreen"), "aria-label");
    set($("about"), "text");
    set($("cause"), "text");
    // what page.js writes later: a failure's cause, the fullscreen button's name
    new MutationObserver(() => set($("cause"), "text")).observe($("cause"), { childList: true, characterData: true, subtree: true });
    new MutationObserver(() => set($("fullscreen"), "aria-label")).observe($("fullscreen"), { attributeFilter: ["aria-label"] });
  }

  data.then((own) => {
    if (!own) return;
    texts = own.texts;
    if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", place);
    else place();
  });
  return { code, match, translate };
})();
