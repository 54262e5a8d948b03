// The page's side of the game's rest (see sleep_until_woken in
// src/platform/web_page.h). While nothing moves, the game stops asking for
// animation frames (and its silent sound is suspended); these listeners start them again for whatever the page
// brings it (input, a resize or a turn of the phone, the tab shown or hidden,
// a pad plugged in or out, its own timer), and so may any page script that
// leaves work for the game, through Module.glitchfieldWake().
(function () {
  var WAKING_EVENTS = [
    "pointerdown", "pointerup", "pointermove", "pointercancel", "pointerleave",
    "mousedown", "mouseup", "mousemove", "mouseleave", "mouseout",
    "touchstart", "touchmove", "touchend", "touchcancel",
    "keydown", "keyup", "keypress", "wheel", "input", "compositionend", "paste",
    "focus", "blur", "resize", "orientationchange", "visibilitychange", "fullscreenchange",
    "gamepadconnected", "gamepaddisconnected",
    // The storage script's news of a write that failed, for the main view's notice.
    "glitchfieldstoragetrouble",
  ];
  // About a fifth of a second of SDL's blocks of 1024 frames.
  var SILENT_BLOCKS_TO_SUSPEND = 8;
  var asleep = false;
  var timer = null;
  var silentBlocks = 0;
  var soundSuspended = false;

  function wake() {
    if (timer !== null) {
      clearTimeout(timer);
      timer = null;
    }
    if (soundSuspended) {
      soundSuspended = false;
      silentBlocks = 0;
      if (!document.hidden) Module.SDL2.audioContext.resume().catch(function () {});
    }
    if (!asleep) return;
    asleep = false;
    Module.resumeMainLoop();
  }

  function isSilent(buffer) {
    for (var channel = 0; channel < buffer.numberOfChannels; ++channel) {
      var samples = buffer.getChannelData(channel);
      for (var i = 0; i < samples.length; ++i) {
        if (samples[i] !== 0) return false;
      }
    }
    return true;
  }

  // SDL renders the sound on the page's own thread (a script processor),
  // silence too: once a resting game's sound has been silent a moment, the
  // audio is suspended until something wakes the game, which every new
  // sound needs first.
  function watchSound() {
    var audio = Module.SDL2 && Module.SDL2.audio;
    var node = audio && audio.scriptProcessorNode;
    if (!node || node.glitchfieldWatched) return;
    node.glitchfieldWatched = true;
    var render = node.onaudioprocess;
    node.onaudioprocess = function (event) {
      render(event);
      silentBlocks = isSilent(event.outputBuffer) ? silentBlocks + 1 : 0;
      var context = Module.SDL2.audioContext;
      if (asleep && silentBlocks >= SILENT_BLOCKS_TO_SUSPEND && context.state === "running") {
        soundSuspended = true;
        context.suspend().catch(function () {});
      }
    };
  }

  Module.glitchfieldWake = wake;
  Module.glitchfieldSleep = function (wakeAfterMs) {
    if (timer !== null) clearTimeout(timer);
    timer = wakeAfterMs >= 0 ? setTimeout(wake, wakeAfterMs) : null;
    asleep = true;
    Module.pauseMainLoop();
    watchSound();
  };
  // Whether the game rests now, for the browser tests.
  Module.glitchfieldAsleep = function () {
    return asleep;
  };

  // Capturing on the window, each listener hears its event before SDL's own
  // (which queue it for the next frame) and also events that do not bubble.
  for (var i = 0; i < WAKING_EVENTS.length; ++i) {
    window.addEventListener(WAKING_EVENTS[i], wake, { capture: true, passive: true });
  }
  // A phone's visual viewport changes without a resize of the window when
  // its keyboard comes and goes.
  if (window.visualViewport) window.visualViewport.addEventListener("resize", wake, { passive: true });
})();
