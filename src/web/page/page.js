// The page around the game: passes the options of its address to the game (which takes only
// what this build allows, web/PageOptions.h), keeps the browser's own gestures (scroll, zoom,
// pull-to-refresh) off the canvas, starts sound at the first touch, gives the nickname field
// the phone's keyboard, commits progress when the page is hidden, says so on the page when the
// game cannot start, and in the test build offers read-only hooks (window.upend) for tests and
// measurements.
"use strict";

(function () {
  // Written into the served copy by the build (StampBuild.cmake).
  const BUILD = "@UPEND_BUILD@";
  const TEST_BUILD = @UPEND_PAGE_TEST_BUILD@;
  const canvas = document.getElementById("canvas");
  const status = document.getElementById("status");
  const textField = document.getElementById("text");
  let ready = false;

  // "?lang=Spanish" becomes "--lang Spanish". The game decides what it takes from a link (the
  // player's page: the language only) and logs what it leaves out.
  function gameArguments() {
    const args = [];
    for (const [key, value] of new URLSearchParams(window.location.search)) {
      if (/^[a-z]+$/.test(key)) args.push("--" + key, value);
    }
    return args;
  }

  // What the tests and measurements read (the test build only; the hooks of the game it wraps
  // exist only there).
  const hook = {
    ready: false,
    build: BUILD,
    firstFrameMs: null,   // from navigation to the first frame of the game scene
    frames: 0,            // frames run so far: a test waits for the game to see what it did
    frameTimes: [],       // the last frames' times in the page (ms), newest last
    logs: [],
    refused: null,        // why the game did not start, if it did not
    state() { return JSON.parse(Module.UTF8ToString(Module._upend_state())); },
    // Where a player would touch a named thing ("Tapon": the cap; or an interface element's
    // name), in CSS pixels of the viewport; null when it is not shown.
    where(name) {
      const at = JSON.parse(Module.UTF8ToString(Module.ccall("upend_where", "number", ["string"], [name])));
      if (!at) return null;
      const box = canvas.getBoundingClientRect();
      return { x: box.left + at.x * box.width / canvas.width, y: box.top + at.y * box.height / canvas.height };
    },
    // The game screen's width in CSS pixels (1080 canvas units).
    gameWidth() {
      const box = canvas.getBoundingClientRect();
      return Module._upend_game_width() * box.width / canvas.width;
    },
    stored(key, fallback = 0) {
      return Module.ccall("upend_stored_int", "number", ["string", "number"], [key, fallback]);
    },
  };
  if (TEST_BUILD) window.upend = hook;

  function keepLog(line) {
    hook.logs.push(line);
    if (hook.logs.length > 500) hook.logs.shift();
    console.log(line);
  }

  // --- the phone's keyboard for the game's text field ---------------------------------------
  let fieldShown = null;  // the text the hidden field mirrors, or null when none is focused
  function pushKey(name) {
    Module.ccall("upend_press_key", null, ["string"], [name]);
  }
  function typeText(text) {
    if (text) Module.ccall("upend_type", null, ["string"], [text]);
  }
  textField.addEventListener("input", () => {
    // The field mirrors the game's text: what changed is deleted and typed again.
    const before = fieldShown ?? "";
    const after = textField.value;
    let same = 0;
    while (same < before.length && same < after.length && before[same] === after[same]) same++;
    for (let i = [...before.slice(same)].length; i > 0; i--) pushKey("Backspace");
    typeText(after.slice(same));
    fieldShown = after;
  });
  textField.addEventListener("keydown", (event) => {
    if (event.key === "Enter") {
      pushKey("Enter");
      textField.blur();
    }
  });
  function followField(text) {
    if (text === null) {
      if (fieldShown !== null) {
        fieldShown = null;
        textField.blur();
      }
      return;
    }
    if (fieldShown === null) {
      fieldShown = text;
      textField.value = text;
      textField.focus({ preventScroll: true });
    }
  }

  // A touch ending on the game's text field focuses ours at once, inside the touch's handler:
  // phones bring up their keyboard only for a field focused there.
  canvas.addEventListener("touchend", (event) => {
    if (!ready || fieldShown !== null || event.changedTouches.length === 0) return;
    const touch = event.changedTouches[0];
    const box = canvas.getBoundingClientRect();
    const x = (touch.clientX - box.left) * canvas.width / box.width;
    const y = (touch.clientY - box.top) * canvas.height / box.height;
    const text = Module._upend_text_field_at(x, y);
    if (text) followField(Module.UTF8ToString(text));
  });

  // --- sound: browsers start audio only after a gesture --------------------------------------
  function resumeSound() {
    const context = Module.SDL2 && Module.SDL2.audioContext;
    if (context && context.state === "suspended") context.resume();
  }
  for (const type of ["touchstart", "touchend", "mousedown", "keydown"]) {
    window.addEventListener(type, resumeSound, { capture: true, passive: true });
  }

  // --- the browser's own gestures stay off the game ----------------------------------------
  for (const type of ["touchstart", "touchmove", "touchend", "gesturestart"]) {
    canvas.addEventListener(type, (event) => event.preventDefault(), { passive: false });
  }
  document.addEventListener("dblclick", (event) => event.preventDefault(), { passive: false });

  // --- progress is committed whenever the page may go away -----------------------------------
  function suspend(hidden) {
    if (ready) Module._upend_suspend(hidden ? 1 : 0);
  }
  document.addEventListener("visibilitychange", () => suspend(document.visibilityState === "hidden"));
  window.addEventListener("pagehide", () => suspend(true));

  window.Module = {
    canvas,
    arguments: gameArguments(),
    // upend.wasm and upend.data of this very build, as the page's own script tags ask for theirs.
    locateFile(path, prefix) { return prefix + path + "?build=" + BUILD; },
    print: keepLog,
    printErr: keepLog,
    setStatus(text) { if (hook.refused === null) status.textContent = text ? "Loading…" : ""; },
    onRuntimeInitialized() { ready = hook.ready = true; if (hook.refused === null) status.textContent = ""; },
    onGameFrame(milliseconds, fieldText) {
      hook.frames++;
      hook.frameTimes.push(milliseconds);
      if (hook.frameTimes.length > 1200) hook.frameTimes.shift();
      followField(fieldText);
    },
    onGameRefused(why) {
      hook.refused = why;
      status.textContent = "The game cannot start: " + why;
    },
    onAbort(what) { status.textContent = "The game stopped: " + what; },
  };

  // The first frame of the game scene is logged by the game; the page keeps its time.
  const log = keepLog;
  Module.print = Module.printErr = (line) => {
    if (hook.firstFrameMs === null && /Juego: first frame after /.test(line)) {
      hook.firstFrameMs = performance.now();  // counted from the navigation's start
    }
    log(line);
  };

  if ("serviceWorker" in navigator && window.isSecureContext) {
    navigator.serviceWorker.register("sw.js").catch((error) => keepLog("Page: no offline copy: " + error));
  }
})();
