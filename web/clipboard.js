// The page's clipboard for the game (see src/platform/web_page.h). A page may
// write the clipboard while the player's gesture is fresh, and read it only
// in a paste event: pasted texts wait here, as UTF-8, until the game's next
// frame takes them.
(function () {
  // A paste is cut to this many characters, and only a few wait at a time:
  // a text field takes far fewer, and nothing grows while the game is busy.
  var PASTE_CHARACTERS = 1024;
  var WAITING_PASTES = 4;
  Module.glitchfieldPastes = [];

  // SDL takes every key with Ctrl held from the browser, which would stop
  // the paste itself: the paste keys go to the browser alone, and their text
  // comes back through the paste event.
  function isPasteKey(event) {
    var key = event.key.toLowerCase();
    return ((event.ctrlKey || event.metaKey) && key === "v") || (event.shiftKey && key === "insert");
  }
  window.addEventListener("keydown", function (event) {
    if (isPasteKey(event)) event.stopImmediatePropagation();
  }, true);

  document.addEventListener("paste", function (event) {
    var text = event.clipboardData ? event.clipboardData.getData("text/plain") : "";
    event.preventDefault();
    if (!text) return;
    var kept = Array.from(text).slice(0, PASTE_CHARACTERS).join("");
    if (Module.glitchfieldPastes.length >= WAITING_PASTES) Module.glitchfieldPastes.shift();
    Module.glitchfieldPastes.push(new TextEncoder().encode(kept));
  });

  // Where the asynchronous clipboard is missing or refuses (an insecure
  // page, no permission), a selected hidden text area is copied instead.
  function copyThroughTextArea(text) {
    var area = document.createElement("textarea");
    area.value = text;
    area.setAttribute("readonly", "");
    area.style.position = "fixed";
    area.style.opacity = "0";
    area.style.pointerEvents = "none";
    document.body.appendChild(area);
    var focused = document.activeElement;
    area.select();
    var copied = false;
    try {
      copied = document.execCommand("copy");
    } catch (error) {
      copied = false;
    }
    document.body.removeChild(area);
    if (focused && focused.focus) focused.focus();
    return copied;
  }

  Module.glitchfieldCopyText = function (text) {
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(text).catch(function () {
        copyThroughTextArea(text);
      });
      return true;
    }
    return copyThroughTextArea(text);
  };
})();
