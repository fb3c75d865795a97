// Sound: the module's sounds and music through Web Audio, one gain per
// sound for its volume, from the buffers the loader decodes. The browser
// allows sound only after a gesture: the AudioContext is made by the
// first one, and sounds asked for before it start then (the music once the
// loader has decoded it, which it does only from then on). While a pass waits
// for files, its sound orders wait with it, in order.
//
// A part of host.js: the build joins host/video.js, sound.js, input.js and
// system.js, in that order, in one scope (cmake/web_script.cmake).

const SAMPLE_RATE = 44100;  // the rate of the music and most effects
const sounds = new Map();   // id -> { file, volume, gain, source, waiting, whenArrived }
let audio = null;           // the AudioContext, made by the first gesture

// Whenever the module names a sound: its entry, made at the first mention.
function sound(id) {
  if (!sounds.has(id)) {
    sounds.set(id, { file: quarvelAssets.sound(id), volume: 1, gain: null, source: null,
                     waiting: false, whenArrived: false });
  }
  return sounds.get(id);
}

// The module registers a sound (load_sound) at the start of a run.
function loadSound(id) {
  sound(id);
}

const heldSounds = [];  // the orders of a waiting pass: function, id[, volume], ...

// When a sound stops or restarts, and when a run or the game ends.
function silence(s) {
  if (!s.source) return;
  s.source.onended = null;
  s.source.stop();
  s.source.disconnect();
  s.source = null;
}

// The module plays a sound (play_sound). Returns 0 when the sound has not
// arrived and the pass must wait for it.
function playSound(id) {
  const s = sound(id);
  const missing = audio && s.file && s.file.holds && s.file.state !== "ready";
  if (missing) needSound(s);
  if (holding) {
    heldSounds.push(startSound, id);
    return missing ? 0 : 1;
  }
  startSound(id);
  return 1;
}

// From playSound, for a sound whose file is not there: the pass waits for it.
function needSound(s) {
  holding = true;
  quarvelAssets.need(s.file);
}

// A play order carried out: at once, after a wait, at the first gesture,
// or when the sound's file arrives.
function startSound(id) {
  const s = sound(id);
  if (!audio) {
    s.waiting = true;  // the browser holds sound back until a gesture: start it then
    return;
  }
  if (!s.file || !s.file.value) {
    // Not there yet (the music: it starts when it comes) or never decodable.
    s.whenArrived = !!s.file && s.file.state !== "ready";
    quarvelAssets.request(s.file);
    return;
  }
  silence(s);  // a replay restarts the sound
  const src = audio.createBufferSource();
  src.buffer = s.file.value;
  src.connect(s.gain);
  src.onended = () => {
    if (s.source !== src) return;
    s.source = null;
    src.disconnect();
    quarvelAssets.release(s.file);  // the music, played: its bytes stay
  };
  src.start();
  s.source = src;
}

// The module stops a sound (stop_sound).
function stopSound(id) {
  if (holding) {
    heldSounds.push(stopNow, id);
    return;
  }
  stopNow(id);
}

// A stop order carried out: at once or after a wait.
function stopNow(id) {
  const s = sound(id);
  s.waiting = s.whenArrived = false;
  silence(s);
  quarvelAssets.release(s.file);  // (the music: it starts only with a run)
}

// The module sets a sound's volume, 0 to 100 (sound_volume).
function soundVolume(id, volume) {
  if (holding) {
    heldSounds.push(setVolume, id, volume);
    return;
  }
  setVolume(id, volume);
}

// A volume order carried out: at once or after a wait.
function setVolume(id, volume) {
  const s = sound(id);
  s.volume = volume / 100;
  if (s.gain) s.gain.gain.value = s.volume;
}

// The wait is over (system.js): the held orders, in their order.
function playHeldSounds() {
  for (let i = 0; i < heldSounds.length;) {
    const order = heldSounds[i];
    if (order === setVolume) {
      setVolume(heldSounds[i + 1], heldSounds[i + 2]);
      i += 3;
    } else {
      order(heldSounds[i + 1]);
      i += 2;
    }
  }
  heldSounds.length = 0;
}

// A file arrived (system.js hears it): a sound that waited for it starts.
function soundsArrived(file) {
  for (const id of file.soundIds) {
    const s = sounds.get(id);
    if (!s || !s.whenArrived) continue;
    s.whenArrived = false;
    if (holding) heldSounds.push(startSound, id);
    else startSound(id);
  }
}

// At every gesture on the page: the first makes the AudioContext.
function unlockAudio() {
  if (audio) {
    // A browser without navigator.userActivation may have made it too
    // early, from a touch that did not count: a later gesture starts it.
    if (audio.state === "suspended" && !document.hidden) audio.resume();
    return;
  }
  if (navigator.userActivation && !navigator.userActivation.isActive) return;
  audio = new AudioContext({ sampleRate: SAMPLE_RATE, latencyHint: "interactive" });
  quarvelAssets.soundAllowed();
  for (const s of sounds.values()) connectSound(s);
  for (const [id, s] of sounds) {
    if (s.waiting) {
      s.waiting = false;
      startSound(id);
    }
  }
}

// When the AudioContext is made, and for each sound of a fresh run: its gain.
function connectSound(s) {
  s.gain = audio.createGain();
  s.gain.gain.value = s.volume;
  s.gain.connect(audio.destination);
}

for (const type of ["pointerdown", "pointerup", "keydown", "touchend", "click"]) {
  addEventListener(type, unlockAudio, { capture: true, passive: true });
}

// A fresh run is about to start: the last run's sounds go, and its orders.
function forgetSounds() {
  for (const s of sounds.values()) silence(s);
  sounds.clear();
  heldSounds.length = 0;
}

// A fresh run has registered its sounds: each gets its gain, if sound is on.
// The music, let go after the last run, is decoded again now, ahead of its
// pass.
function connectSounds() {
  if (!audio) return;
  for (const s of sounds.values()) {
    connectSound(s);
    if (s.file && s.file.state === "kept") quarvelAssets.request(s.file);
  }
}

// The game ends or fails: every sound stops and lets go of its gain.
function stopAllSounds() {
  for (const s of sounds.values()) {
    s.waiting = false;
    silence(s);
    quarvelAssets.release(s.file);  // (the music: a new run decodes it again)
    if (s.gain) s.gain.disconnect();
  }
}

// The page is hidden or shown again: sound pauses and goes on with it.
function pauseSound(hidden) {
  if (!audio) return;
  if (hidden) audio.suspend();
  else audio.resume();
}
