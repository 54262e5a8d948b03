// A phone's keyboard for the game's text fields (see show_browser_keyboard in
// src/platform/web_page.h). A canvas cannot call up the system's keyboard;
// a text box can: while a field has the focus on a touch screen, a hidden box
// of the page holds the browser's focus, and what is typed into it waits here
// for the game's next frame, as UTF-8, with its editing keys (KEYS) as their
// names after a "\u0001". Text and keys share the one queue, so they reach the
// game in the order they were typed, however many come in one frame.
(function () {
  // The box always holds this, so that a keyboard has something to delete
  // and every change can be read off against it.
  var SENTINEL = "~~";
  var WAITING_TYPINGS = 64;
  var KEYS = ["Backspace", "Delete", "Enter", "ArrowLeft", "ArrowRight", "Home", "End"];
  var box = null;
  var wanted = false;
  Module.glitchfieldTyped = [];

  function isTouchScreen() {
    return navigator.maxTouchPoints > 0 || (window.matchMedia && window.matchMedia("(pointer: coarse)").matches);
  }

  function queue(text) {
    if (Module.glitchfieldTyped.length >= WAITING_TYPINGS) Module.glitchfieldTyped.shift();
    Module.glitchfieldTyped.push(new TextEncoder().encode(text));
  }

  function reset() {
    box.value = SENTINEL;
    box.setSelectionRange(SENTINEL.length, SENTINEL.length);
  }

  // What changed against the sentinel: its characters lost from the end are
  // deletions, anything after what is left of it was typed.
  function takeTyping() {
    var value = box.value;
    var kept = 0;
    while (kept < SENTINEL.length && kept < value.length && value[kept] === SENTINEL[kept]) ++kept;
    for (var deleted = kept; deleted < SENTINEL.length; ++deleted) queue("\u0001Backspace");
    if (value.length > kept) queue(value.slice(kept));
    reset();
  }

  function makeBox() {
    box = document.createElement("input");
    box.type = "text";
    box.id = "keyboard-box";
    box.setAttribute("aria-hidden", "true");
    box.tabIndex = -1;
    for (var name of ["autocomplete", "autocorrect", "spellcheck"]) box.setAttribute(name, "off");
    box.setAttribute("autocapitalize", "characters");
    box.setAttribute("enterkeyhint", "go");
    // Out of sight but not display:none, which a focus would skip; 16 px keeps
    // a phone from zooming into it.
    box.style.cssText = "position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;" +
      "font-size:16px;pointer-events:none;caret-color:transparent;";
    // The editing keys and the characters come only through the box, not
    // also through SDL's own key events; Escape, Tab, Up and Down, which
    // leave the field, still go to SDL.
    box.addEventListener("keypress", function (event) {
      event.stopPropagation();
    });
    for (var type of ["keydown", "keyup"]) {
      box.addEventListener(type, function (event) {
        // While an input method composes, its keys (a Backspace, an Enter
        // that commits) edit the composition, whose text comes at its end.
        if (event.isComposing) {
          event.stopPropagation();
          return;
        }
        if (KEYS.indexOf(event.key) < 0) return;
        event.stopPropagation();
        event.preventDefault();
        if (event.type === "keydown") queue("\u0001" + event.key);
      });
    }
    box.addEventListener("input", function (event) {
      if (!event.isComposing) takeTyping();
    });
    box.addEventListener("compositionend", takeTyping);
    document.body.appendChild(box);
  }

  function focusBox() {
    if (!box) makeBox();
    if (document.activeElement === box) return;
    reset();
    box.focus({ preventScroll: true });
  }

  // Called by every frame, so it does nothing while nothing changes.
  Module.glitchfieldShowKeyboard = function (shown) {
    wanted = shown && isTouchScreen();
    if (wanted) focusBox();
    else if (box && document.activeElement === box) box.blur();
  };

  function touchesTextField(event) {
    var touch = event.changedTouches[0];
    var canvas = Module.canvas;
    var rect = canvas.getBoundingClientRect();
    if (!touch || !Module._glitchfield_text_field_at || rect.width <= 0 || rect.height <= 0) return false;
    return Module._glitchfield_text_field_at((touch.clientX - rect.left) * canvas.width / rect.width,
                                             (touch.clientY - rect.top) * canvas.height / rect.height) !== 0;
  }

  // Some phones show the keyboard only for a focus given during the touch
  // itself, and a player may have closed it: a touch on a field, or any
  // touch while one has the game's focus, gives the box the browser's focus
  // (the game's frame, asking every time, takes it back from a wrong guess).
  window.addEventListener("touchend", function (event) {
    if (wanted || (isTouchScreen() && touchesTextField(event))) focusBox();
  }, { capture: true, passive: true });
})();
