// The edit boxes. An edit box is a one-line <textarea>: unlike an <input>
// it holds a pasted line break, as the desktop boxes do, and no engine caps
// its length. It shows each line break as a blank, one for each code unit,
// so that a place in what it shows is the same place in its text, which its
// `value` gives.
Object.assign(web, {
  shown: function (text) {
    return text.replace(/[\r\n]/g, ' ');
  },
  createEdit: function () {
    var box = document.createElement('textarea');
    box.className = 'edit';
    box.rows = 1;
    box.wrap = 'off';
    box.spellcheck = false;
    box.autocomplete = 'off';
    box.setAttribute('autocorrect', 'off');
    box.setAttribute('autocapitalize', 'off');
    var native = Object.getOwnPropertyDescriptor(HTMLTextAreaElement.prototype, 'value');
    var text = '';
    var shown = '';
    var show = function (caret) {
      shown = web.shown(text);
      native.set.call(box, shown);
      if (caret !== undefined) box.setSelectionRange(caret, caret);
      else if (document.activeElement !== box) box.setSelectionRange(0, shown.length);
    };
    var replace = function (from, to, insert) {
      text = text.slice(0, from) + insert + text.slice(to);
      show(from + insert.length);
    };
    Object.defineProperty(box, 'value', {
      configurable: true,
      get: function () { return text; },
      set: function (value) { text = String(value); show(); },
    });
    box.refresh = function () { show(); };
    // What the engine changed, found against what the box showed before:
    // the text after the caret is what was after the change.
    box.addEventListener('input', function () {
      var now = native.get.call(box);
      var keep = now.length - box.selectionEnd;
      if (keep > shown.length ||
          now.slice(now.length - keep) !== shown.slice(shown.length - keep)) {
        keep = 0;
        var most = Math.min(now.length, shown.length);
        while (keep < most && now.charCodeAt(now.length - 1 - keep) ===
               shown.charCodeAt(shown.length - 1 - keep)) ++keep;
      }
      var limit = Math.min(now.length, shown.length) - keep;
      var same = 0;
      while (same < limit && now.charCodeAt(same) === shown.charCodeAt(same)) ++same;
      var inserted = now.slice(same, now.length - keep);
      text = text.slice(0, same) + inserted + text.slice(shown.length - keep);
      if (/[\r\n]/.test(inserted)) show(same + inserted.length);
      else shown = now;
    });
    // The clipboard's text goes in whole, its line breaks as they are.
    // (WebKitGTK lists no types for a text another program copied, and
    // gives it all the same.)
    box.addEventListener('paste', function (event) {
      var pasted = event.clipboardData ? event.clipboardData.getData('text/plain') : '';
      if (!pasted) return;
      event.preventDefault();
      replace(box.selectionStart, box.selectionEnd, pasted);
    });
    var copy = function (event, cut) {
      var from = box.selectionStart, to = box.selectionEnd;
      if (from === to || !event.clipboardData) return;
      event.preventDefault();
      event.clipboardData.setData('text/plain', text.slice(from, to));
      if (cut) replace(from, to, '');
    };
    box.addEventListener('copy', function (event) { copy(event, false); });
    box.addEventListener('cut', function (event) { copy(event, true); });
    box.addEventListener('beforeinput', function (event) {
      if (event.inputType === 'insertLineBreak' || event.inputType === 'insertParagraph')
        event.preventDefault();
    });
    // A focus that came from no click or tap is the keyboard's (keyFocused).
    // Some engines put back the selection the box had when it was left,
    // after the focus event: it is all of the text whenever the box has no
    // focus, where a keyboard focus selects it all.
    var pressed = -Infinity;
    box.addEventListener('pointerdown', function (event) { pressed = event.timeStamp; });
    box.addEventListener('focus', function (event) {
      if (event.timeStamp - pressed > 1000) web.keyFocused(box);
    });
    box.addEventListener('blur', function () { web.keyFocused(box); });
    web.state.edits.push(box);
    return box;
  },
  // A page back from the back/forward cache shows what it showed when it
  // was left, whatever the engine did to its boxes meanwhile.
  refreshEdits: function () {
    web.state.edits.forEach(function (box) { box.refresh(); });
  },
});
