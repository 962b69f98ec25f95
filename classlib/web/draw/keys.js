// The keys and the focus. Only the selected stop of a radio group is a tab
// stop. The keys do what the window's key rules say (setKeyRules): Tab and
// Shift+Tab wrap within the window, and Enter clicks no push button.
Object.assign(web, {
  addTabStop: function (form, handle) {
    var elements = web.state.elements;
    elements[form].stops.push(elements[handle]);
  },
  stops: function (form) {
    return form.stops.map(web.stopOf);
  },
  stopOf: function (stop) {
    if (stop.tagName !== 'FIELDSET') return stop;
    return stop.querySelector('input:checked') || stop.querySelector('input');
  },
  moveFocus: function (form, from, step) {
    var stops = web.stops(form);
    var at = stops.indexOf(from);
    if (at < 0) return false;
    web.keyFocus(web.stepped(stops, at, step));
    return true;
  },
  // A move of `step` from `at` in `list`, round either end (Wrapped of
  // classlib/keys.h).
  stepped: function (list, at, step) {
    return list[((at + step) % list.length + list.length) % list.length];
  },
  // The one rule of a focus from the keyboard, as the window's description
  // resolved it for each control (keyFocusSelectsAll): an edit box has all
  // of its text selected, in every engine.
  keyFocus: function (element) {
    element.focus();
    web.keyFocused(element);
  },
  keyFocused: function (element) {
    // (By its range: select() would take the focus back to a box just left.)
    if (element.keyFocusSelectsAll) element.setSelectionRange(0, element.value.length);
  },
  // The key's name. WebKitGTK names the back tab (Shift+Tab from a
  // keyboard, GTK's ISO_Left_Tab) Unidentified: it is the Tab key's code.
  keyName: function (event) {
    return event.key === 'Unidentified' && event.keyCode === 9 ? 'Tab' : event.key;
  },
  // What each key does on each kind of control (web.kinds), as the C++
  // side's key rules (classlib/keys.h) gave them: by kind, each press
  // ("Shift+Tab") that the engine is not to handle itself, with what it
  // does instead.
  setKeyRules: function (kind, rules) {
    var words = rules ? rules.split(' ') : [];
    var table = {};
    for (var i = 0; i + 1 < words.length; i += 2) table[words[i]] = words[i + 1];
    web.state.keyRules[kind] = table;
  },
  // The control an element is or is part of (a radio group's item).
  controlOf: function (element) {
    while (element && element.controlKind === undefined) element = element.parentElement;
    return element;
  },
  // A key does what the rules say for the control it reached; one the
  // input method composes with is the input method's.
  onKey: function (form, event) {
    var target = event.target;
    var control = web.controlOf(target);
    if (!control || event.isComposing) return;
    var press = (event.altKey || event.ctrlKey || event.metaKey ? 'Mod+' : '') +
      (event.shiftKey ? 'Shift+' : '') + web.keyName(event);
    var action = (web.state.keyRules[control.controlKind] || {})[press];
    if (action === 'next' || action === 'previous') {
      // The window moves the focus itself, so that an edit box reached by
      // the keyboard has all of its text selected in every engine.
      if (web.moveFocus(form, target, action === 'next' ? 1 : -1)) event.preventDefault();
    } else if (action === 'selectNext' || action === 'selectPrevious') {
      // Round the group, choosing as it goes, in every engine.
      var items = Array.from(control.querySelectorAll('input'));
      var next = web.stepped(items, items.indexOf(target), action === 'selectNext' ? 1 : -1);
      event.preventDefault();
      next.checked = true;
      next.focus();
    } else if (action === 'nothing') {
      event.preventDefault();
    }
  },
});
