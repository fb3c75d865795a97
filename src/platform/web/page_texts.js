// The page's own words, for a page shown in a language other than English.
// English is what index.html and page.js hold already; these are the same
// texts, each marked with N_ for xgettext (po/), and the page in another
// language puts the translations in their places. {name} stands for a part
// filled in when the text is shown (a number, a file name, an error's words).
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
