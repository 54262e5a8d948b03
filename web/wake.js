// The page's side of the game's rest (see sleep_until_woken in
// src/platform/web_page.h). While nothing moves, the game stops asking for
// animation frames; these listeners start them again for whatever the page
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
  ];
  var asleep = false;
  var timer = null;

  function wake() {
    if (timer !== null) {
      clearTimeout(timer);
      timer = null;
    }
    if (!asleep) return;
    asleep = false;
    Module.resumeMainLoop();
  }

  Module.glitchfieldWake = wake;
  Module.glitchfieldSleep = function (wakeAfterMs) {
    if (timer !== null) clearTimeout(timer);
    timer = wakeAfterMs >= 0 ? setTimeout(wake, wakeAfterMs) : null;
    asleep = true;
    Module.pauseMainLoop();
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
