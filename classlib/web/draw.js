// The page's drawing code: the window and its controls as elements, kept
// in `web.elements` by number (the handles the program holds), and the
// error box. Its functions take texts as strings; the program reaches them
// through dom.js, which reads the texts from its memory.
//
// A page runs this first, on its own, and draws its window with the calls
// its program was seen to make at build time (drawAhead), so that the
// window is there while the program is still arriving and starting: the
// program's own calls then find it drawn, and take it as it is (call),
// with whatever was typed or clicked meanwhile.
var web = {
  // What the program may ask of the page; everything else draws.
  queries: ['read', 'radioIndex', 'fontLoaded'],
  // The window drawn ahead: the calls it is drawn with, what each gave so
  // far, and how many of them the program has made.
  ahead: null,
  // Undoes what drawing left outside the window (listeners, observers).
  undo: [],
  // The program's call `name` with `args`: one the window was drawn ahead
  // with gives what it gave then; any other, the first that differs (which
  // a page built from one program never sees), lets the drawn window go and
  // draws it afresh as the program asks.
  call: function (name, args) {
    var ahead = web.ahead;
    if (ahead && web.queries.indexOf(name) < 0) {
      web.drawRest();
      var next = ahead.calls[ahead.done];
      if (next && next[0] === name && JSON.stringify(next.slice(1)) === JSON.stringify(args)) {
        var result = ahead.results[ahead.done++];
        if (ahead.done === ahead.calls.length) web.ahead = null;
        return result;
      }
      web.forgetAhead();
    }
    return web[name].apply(null, args);
  },
  // Runs the program once the window drawn ahead is on the screen: set up
  // at once, it would hold back the first picture. The drawing itself may
  // still wait for the design face (drawAhead) when the program's script is
  // read, as it does on a first visit. A hidden page draws nothing to wait
  // for, and a box drawn ahead (a failed start-up) is the program's to
  // finish at once.
  later: function (run) {
    var start = function () {
      if (document.documentElement.dataset.drawn && document.visibilityState === 'visible')
        requestAnimationFrame(function () { setTimeout(run, 0); });
      else run();
    };
    var ahead = web.ahead;
    if (ahead && ahead.results.length < ahead.calls.length) web.whenDrawn = start;
    else start();
  },
  whenDrawn: null,
  replay: function (call) {
    return web[call[0]].apply(null, call.slice(1));
  },
  // The window is made at once; what puts it or a box on the screen waits
  // for the design face, in which the labels are measured.
  drawAhead: function (calls) {
    var made = calls.find(function (call) { return call[0] === 'createWindow'; });
    var face = made && document.fonts
      ? document.fonts.load(made[6] + 'px ' + JSON.stringify(made[5])) : Promise.resolve();
    var shown = calls.findIndex(function (call) { return /^show/.test(call[0]); });
    web.ahead = { calls: calls, results: [], done: 0 };
    calls.slice(0, shown < 0 ? calls.length : shown).forEach(function (call) {
      web.ahead.results.push(web.replay(call));
    });
    face.then(web.drawRest, web.drawRest);
  },
  drawRest: function () {
    var ahead = web.ahead;
    while (ahead && ahead.results.length < ahead.calls.length)
      ahead.results.push(web.replay(ahead.calls[ahead.results.length]));
    var start = web.whenDrawn;
    web.whenDrawn = null;
    if (start) start();
  },
  forgetAhead: function () {
    var ahead = web.ahead;
    web.ahead = null;
    web.undo.forEach(function (undo) { undo(); });
    web.forms.forEach(function (form) { form.frame.remove(); });
    web.elements = [null];
    web.forms = [];
    web.edits = [];
    web.undo = [];
    web.waiting = [];
    delete document.documentElement.dataset.drawn;
    ahead.calls.slice(0, ahead.done).forEach(web.replay);
  },
  listen: function (target, type, listener) {
    target.addEventListener(type, listener);
    web.undo.push(function () { target.removeEventListener(type, listener); });
  },
  // A click on a button reaches the program; one made before the program
  // runs waits for it (start).
  program: null,
  waiting: [],
  clicked: function (button) {
    if (web.program) web.program(button);
    else web.waiting.push(button);
  },
  start: function (program) {
    web.program = program;
    var waiting = web.waiting;
    web.waiting = [];
    waiting.forEach(program);
  },
  elements: [null],
  keep: function (element) {
    web.elements.push(element);
    return web.elements.length - 1;
  },
  read: function (handle) {
    var element = web.elements[handle];
    return web.isEdit(element) ? element.value : element.textContent;
  },
  forms: [],
  formOf: function (element) {
    return web.forms.find(function (form) { return form.client.contains(element); });
  },
  isEdit: function (element) {
    return element.classList.contains('edit');
  },
  // An edit box is a one-line <textarea>: unlike an <input> it holds a
  // pasted line break, as the desktop boxes do, and no engine caps its
  // length. It shows each line break as a blank, one for each code unit,
  // so that a place in what it shows is the same place in its text, which
  // its `value` gives.
  edits: [],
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
    web.edits.push(box);
    return box;
  },
  // Only the selected stop of a radio group is a tab stop. The keys do
  // what the window's key rules say (setKeyRules): Tab and Shift+Tab wrap
  // within the window, and Enter clicks no push button.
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
  // What each key does on each kind of control, as the C++ side's key
  // rules (classlib/keys.h) gave them: by kind, each press ("Shift+Tab")
  // that the engine is not to handle itself, with what it does instead.
  keyRules: [],
  setKeyRules: function (kind, rules) {
    var words = rules ? rules.split(' ') : [];
    var table = {};
    for (var i = 0; i + 1 < words.length; i += 2) table[words[i]] = words[i + 1];
    web.keyRules[kind] = table;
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
    var action = (web.keyRules[control.controlKind] || {})[press];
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
  // A double click on a result selects what the label shows, as a
  // desktop label's does: WebKit would run the word on into the rest of
  // the window's text.
  selectLabel: function (event) {
    var range = document.createRange();
    range.selectNodeContents(event.currentTarget);
    var selection = getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
  },
  // A selection begun in a result stays in it, wherever the pointer goes:
  // each result is a selection of its own, as a desktop label is.
  keepSelection: function () {
    var selection = getSelection();
    if (!selection.rangeCount || !selection.anchorNode) return;
    var from = selection.anchorNode;
    if (from.nodeType !== Node.ELEMENT_NODE) from = from.parentElement;
    var label = from && from.closest('.label.selectable');
    var to = selection.focusNode;
    if (!label || label.contains(to)) return;
    var text = label.firstChild;
    if (!text) return;
    var before = to && (label.compareDocumentPosition(to) & Node.DOCUMENT_POSITION_PRECEDING);
    selection.setBaseAndExtent(selection.anchorNode, selection.anchorOffset, text,
                               before ? 0 : text.length);
  },
  // A drag begun in a result and gone past one of its sides selects up to
  // that end of it (an engine may instead find no text to select there).
  dragInResult: function (event) {
    var label = event.currentTarget;
    if (event.button !== 0) return;
    var reach = function (to) {
      var selection = getSelection();
      var text = label.firstChild;
      if (!text || !selection.rangeCount || !label.contains(selection.anchorNode)) return;
      var r = label.getBoundingClientRect();
      var x = to.clientX, y = to.clientY;
      var start = y < r.top || (y < r.bottom && x < r.left);
      var end = y >= r.bottom || (y >= r.top && x >= r.right);
      if (start || end)
        selection.setBaseAndExtent(selection.anchorNode, selection.anchorOffset, text,
                                   start ? 0 : text.length);
    };
    var up = function (to) {
      if (to.type === 'pointerup') reach(to);
      document.removeEventListener('pointermove', reach);
      document.removeEventListener('pointerup', up);
      document.removeEventListener('pointercancel', up);
    };
    document.addEventListener('pointermove', reach);
    document.addEventListener('pointerup', up);
    document.addEventListener('pointercancel', up);
  },
  // The window's scale. Where the reader asked for larger text (a minimum
  // font size, text-only zoom) the whole window grows with its text, so
  // that the design keeps its proportions; on a screen narrower than twice
  // the window it fills the screen's width, up as well as down.
  fit: function (form, measured) {
    var outer = form.frame;
    measured = measured || web.measure(form);
    var designed = measured.designed, eightfold = measured.eightfold;
    var small = web.textScale(designed), large = web.textScale(eightfold);
    // An engine that lays small text out at whole-pixel advances (wider
    // than the face) has its labels and captions spaced to the width the
    // face gives them, as on the desktop: eight times the size is near
    // enough.
    form.coarse = small === 1 && designed.laid * 8 > eightfold.laid * 1.01;
    form.sampleWidth = designed.laid;
    var screen = measured.screen;
    // A screen it would fill (a phone's) takes the window's narrow
    // arrangement, where it has one: its text is then no smaller than the
    // desktop's, and its controls are larger.
    var phone = form.narrow ? screen > 0 && screen < 2 * (form.narrow.width + 2) : false;
    web.arrange(form, phone);
    var width = form.width + 2;
    var narrow = screen > 0 && screen < 2 * width;
    document.documentElement.classList.toggle('narrow', narrow);
    var scaleTo = function (room) {
      var scale = narrow ? (room - 1) / width : 1;
      if (small > 1) scale = Math.max(scale, small);
      outer.style.setProperty('--k', String(scale));
      return scale;
    };
    // Text-only zoom grows the text of the grown window again: the text
    // is asked for that much smaller.
    outer.style.setProperty('--text-fix', String(large > 1.01 ? large : 1));
    var scale = scaleTo(screen);
    // Grown taller than the screen, the window brings a scroll bar that
    // takes width from it (where scroll bars are not laid over the page):
    // it fits the width that is left, so that the page never scrolls
    // sideways.
    if (narrow && measured.scrollBar > 0) {
      var left = document.documentElement.clientWidth;
      if (left < screen) scale = scaleTo(screen = left);
    }
    form.scale = scale;
    var room = narrow ? screen : screen - 16;
    outer.style.marginLeft = Math.max(0, (room - width * scale) / 2) + 'px';
    web.space(form, Array.from(form.client.querySelectorAll('.label, button, fieldset label')));
    web.scaleBox(document.querySelector('dialog.box'));
  },
  // The error box at the window's scale, as a desktop's box grows with the
  // text of the system.
  scaleBox: function (dialog) {
    var form = web.forms[0];
    if (!form || !dialog) return;
    ['--k', '--text-fix'].forEach(function (name) {
      dialog.style.setProperty(name, form.frame.style.getPropertyValue(name) || '1');
    });
  },
  // The client area stays as wide as the title bar's icon and caption.
  least: function (form) {
    var bar = form.frame.firstChild;
    return Math.ceil((bar.firstChild.offsetWidth + bar.lastChild.offsetWidth) / form.scale + 18);
  },
  // Each caption's letters spaced to the width the face gives its text, all
  // from one layout: its text eight times as large (near enough the face's
  // own widths) against its text as laid out.
  space: function (form, captions) {
    captions.forEach(function (caption) { caption.style.letterSpacing = ''; });
    if (!form.coarse) return;
    // (A text far wider than any window is left as it is.)
    var spaced = captions.map(function (caption) {
      return { caption: caption, characters: Array.from(caption.textContent).length };
    }).filter(function (one) { return one.characters > 0 && one.characters <= 4096; });
    var probes = spaced.map(function (one) {
      var probe = document.createElement('span');
      probe.className = 'probe';
      probe.style.fontSize = 'calc(' + 8 * form.fontPixels + 'px * var(--k) / var(--text-fix))';
      probe.textContent = one.caption.textContent;
      form.client.append(probe);
      return probe;
    });
    var widths = spaced.map(function (one, i) {
      // The text's own width: a button or a radio item is wider than its caption.
      var range = document.createRange();
      range.selectNodeContents(one.caption.lastChild);
      return { wanted: probes[i].getBoundingClientRect().width / 8,
               laid: range.getBoundingClientRect().width };
    });
    probes.forEach(function (probe) { probe.remove(); });
    spaced.forEach(function (one, i) {
      one.caption.style.letterSpacing = (widths[i].wanted - widths[i].laid) / one.characters + 'px';
    });
  },
  // A text size asked for while the page is open (text-only zoom, a
  // minimum font size) fits the window anew: a hidden sample of the
  // design's text changes its size with it. Its first width is the one the
  // window was fitted to (the same text at the same size), so that it asks
  // for no layout of its own.
  watchText: function (form) {
    if (typeof ResizeObserver !== 'function') return;
    var sample = document.createElement('span');
    sample.className = 'textsample';
    sample.setAttribute('aria-hidden', 'true');
    sample.style.fontSize = form.fontPixels + 'px';
    sample.textContent = web.sample;
    document.body.append(sample);
    var seen = form.sampleWidth;
    var observer = new ResizeObserver(function () {
      var now = sample.getBoundingClientRect().width;
      if (Math.abs(now - seen) < 0.5) return;
      seen = now;
      web.fit(form);
    });
    observer.observe(sample);
    web.undo.push(function () { observer.disconnect(); sample.remove(); });
  },
  // The design's lengths, as the C++ side gave them in pixels, scale with
  // the window.
  scalable: function (element) {
    ['left', 'top', 'width', 'height'].forEach(function (side) {
      var value = element.style[side];
      if (/^-?[0-9.]+px$/.test(value)) element.style[side] = web.px(parseFloat(value));
    });
  },
  px: function (pixels) {
    return 'calc(' + pixels + 'px * var(--k))';
  },
  // What the window's fit reads, all from one layout of a few probes with
  // the window left out (so that it takes no part, and has widened no
  // screen): how wide a sample of the design's text is laid out at its font
  // size and at eight times that, and how wide the face's own widths make
  // each (from a canvas, which neither a minimum font size nor text-only
  // zoom touches); the screen's width; and how wide the page's scroll bars
  // are (none where they are laid over it). The sample is the window's own
  // texts and the face its own, both from its description (makepage.py).
  sample: '',
  face: '',
  context: null,
  measure: function (form) {
    var probes = document.createElement('div');
    probes.className = 'probes';
    probes.style.fontFamily = form.client.style.fontFamily;
    var texts = [1, 8].map(function (times) {
      var probe = document.createElement('span');
      probe.style.fontSize = form.fontPixels * times + 'px';
      probe.textContent = web.sample;
      return probe;
    });
    var scroller = document.createElement('div');
    scroller.className = 'scroller';
    probes.append(texts[0], texts[1], scroller);
    document.body.append(probes);
    form.frame.style.display = 'none';
    var laid = texts.map(function (probe) { return probe.getBoundingClientRect().width; });
    var screen = document.documentElement.clientWidth;
    var scrollBar = scroller.offsetWidth - scroller.clientWidth;
    var family = getComputedStyle(texts[0]).fontFamily;
    form.frame.style.display = '';
    probes.remove();
    if (!web.context) web.context = document.createElement('canvas').getContext('2d');
    var context = web.context;
    context.fontKerning = 'none';
    var own = [1, 8].map(function (times) {
      context.font = form.fontPixels * times + 'px ' + family;
      return context.measureText(web.sample).width;
    });
    return { designed: { laid: laid[0], own: own[0] }, eightfold: { laid: laid[1], own: own[1] },
             screen: screen, scrollBar: scrollBar };
  },
  // How much larger than the face gives it the window lays out its text.
  textScale: function (sample) {
    return sample.own > 0 && sample.laid / sample.own > 1.02 ? sample.laid / sample.own : 1;
  },
  // The design's colours by the page's palette (page.css), which follows
  // the reader's colour preferences: clWhite is the palette's window
  // colour, as the system's is on the desktop.
  dress: function (form, width, white, fontPixels) {
    form.width = width;
    form.clientWidth = width;
    form.clientHeight = parseFloat(form.client.style.height);
    form.fontPixels = fontPixels;
    form.client.style.fontSize = 'calc(' + form.fontPixels + 'px * var(--k) / var(--text-fix))';
    form.client.style.background = white ? 'var(--white)' : 'var(--face)';
    web.addGrip(form);
  },
  // The grip at the lower right corner sizes the client area by the drag,
  // as the desktop window's border does; the controls keep their places.
  // The client area stays as wide as the title bar's icon and caption
  // (least) and as high as the model's least height.
  addGrip: function (form) {
    var grip = document.createElement('div');
    grip.className = 'sizegrip';
    grip.setAttribute('aria-hidden', 'true');
    form.frame.append(grip);
    grip.addEventListener('pointerdown', function (event) {
      if (event.button !== 0) return;
      event.preventDefault();
      grip.setPointerCapture(event.pointerId);
      var client = form.client;
      var scale = form.scale || 1;
      var least = web.least(form);
      var x = event.clientX, y = event.clientY;
      var width = form.clientWidth, height = form.clientHeight;
      var move = function (to) {
        var wider = Math.round(width + (to.clientX - x) / scale);
        form.clientWidth = Math.max(least, wider);
        form.clientHeight = Math.max(form.leastHeight,
                                     Math.round(height + (to.clientY - y) / scale));
        client.style.width = web.px(form.clientWidth);
        client.style.height = web.px(form.clientHeight);
      };
      var end = function () {
        grip.removeEventListener('pointermove', move);
        grip.removeEventListener('pointerup', end);
        grip.removeEventListener('pointercancel', end);
      };
      grip.addEventListener('pointermove', move);
      grip.addEventListener('pointerup', end);
      grip.addEventListener('pointercancel', end);
    });
  },

  createWindow: function (title, width, height, white, family, fontPixels, leastHeight) {
    var frame = document.createElement('div');
    frame.className = 'window';
    var bar = document.createElement('div');
    bar.className = 'titlebar';
    var image = document.createElement('img');
    image.alt = '';
    image.className = 'icon';
    var favicon = document.querySelector('link[rel=icon]');
    if (favicon) image.src = favicon.href;
    var caption = document.createElement('span');
    caption.textContent = title;
    bar.append(image, caption);
    var client = document.createElement('div');
    client.className = 'client';
    client.style.width = width + 'px';
    client.style.height = height + 'px';
    // The described face first; the page's own copy of it stands in for it
    // where the system lacks it (the style sheet), the sans face after.
    client.style.fontFamily = (family ? JSON.stringify(family) + ', ' : '') + 'sans-serif';
    client.setAttribute('role', 'main');
    var announcer = document.createElement('div');
    announcer.className = 'announcer';
    announcer.setAttribute('aria-live', 'polite');
    announcer.setAttribute('role', 'status');
    frame.append(bar, client, announcer);
    var form = { frame: frame, client: client, stops: [], title: title, announcer: announcer,
                 leastHeight: leastHeight };
    web.forms.push(form);
    web.dress(form, width, white, fontPixels);
    client.addEventListener('keydown', function (event) { web.onKey(form, event); });
    if (!web.forms[1]) web.listen(document, 'selectionchange', web.keepSelection);
    return web.keep(form);
  },

  // kind: 0 label, 1 edit, 2 button, 3 radio group.
  createControl: function (form, kind, name, left, top, width, height, selectable,
                           keyFocusSelectsAll) {
    var element;
    if (kind === 0) {
      element = document.createElement('span');
      element.className = selectable ? 'label selectable' : 'label';
      if (selectable) {
        element.addEventListener('dblclick', web.selectLabel);
        element.addEventListener('pointerdown', web.dragInResult);
      }
    } else if (kind === 1) {
      element = web.createEdit();
    } else if (kind === 2) {
      element = document.createElement('button');
      element.type = 'button';
    } else {
      element = document.createElement('fieldset');
      element.append(document.createElement('legend'));
    }
    element.id = name;
    element.keyFocusSelectsAll = Boolean(keyFocusSelectsAll);
    element.controlKind = kind;
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    if (kind !== 0) {
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    }
    web.elements[form].client.append(element);
    return web.keep(element);
  },

  listenClick: function (handle, button) {
    web.elements[handle].addEventListener('click', function () { web.clicked(button); });
  },

  setText: function (handle, text) {
    var element = web.elements[handle];
    if (web.isEdit(element)) {
      element.defaultValue = web.shown(text);
      element.value = text;
    } else {
      element.textContent = text;
      if (web.formOf(element)) web.space(web.formOf(element), [element]);
    }
  },

  setAccessibleName: function (handle, name) {
    web.elements[handle].setAttribute('aria-label', name);
  },

  // The label becomes a <label for> of the control it names.
  setBuddy: function (labelHandle, targetHandle) {
    var span = web.elements[labelHandle];
    var label = document.createElement('label');
    label.className = span.className;
    label.id = span.id;
    label.style.cssText = span.style.cssText;
    label.textContent = span.textContent;
    label.htmlFor = web.elements[targetHandle].id;
    span.replaceWith(label);
    web.elements[labelHandle] = label;
  },

  // At its place in the group, from its top: the program lays out the items.
  addRadioItem: function (group, text, top, height) {
    var fieldset = web.elements[group];
    var label = document.createElement('label');
    var radio = document.createElement('input');
    radio.type = 'radio';
    radio.name = fieldset.id;
    label.append(radio, document.createTextNode(text));
    label.style.top = top + 'px';
    label.style.height = height + 'px';
    fieldset.append(label);
  },

  radioIndex: function (group) {
    var items = Array.from(web.elements[group].querySelectorAll('input'));
    return items.findIndex(function (item) { return item.checked; });
  },

  setRadioIndex: function (group, index) {
    var items = web.elements[group].querySelectorAll('input');
    if (index >= 0 && index < items.length) items[index].checked = true;
  },

  // The window's narrow arrangement (arrange): its size, and each
  // control's place in it beside the designed one.
  setNarrowWindow: function (form, width, height) {
    var state = web.elements[form];
    state.narrow = { width: width, height: height, places: [] };
    state.designed = { width: state.width, height: state.clientHeight, places: [] };
  },
  setNarrowPlace: function (handle, left, top) {
    var element = web.elements[handle];
    var form = web.formOf(element) || web.forms[web.forms.length - 1];
    form.narrow.places.push([element, left, top]);
    form.designed.places.push([element, parseFloat(element.style.left),
                               parseFloat(element.style.top)]);
  },
  // Puts the window in its narrow (`phone`) or designed arrangement.
  arrange: function (form, phone) {
    if (!form.narrow || Boolean(form.phone) === phone) return;
    form.phone = phone;
    var chosen = phone ? form.narrow : form.designed;
    form.width = form.clientWidth = chosen.width;
    form.clientHeight = chosen.height;
    form.client.style.width = web.px(chosen.width);
    form.client.style.height = web.px(chosen.height);
    chosen.places.forEach(function (place) {
      place[0].style.left = web.px(place[1]);
      place[0].style.top = web.px(place[2]);
    });
  },

  addTabStop: function (form, handle) {
    var element = web.elements[handle];
    var state = web.elements[form];
    state.stops.push(element);
  },

  // The controls stand in the page in the window's reading order, one
  // after the other, so that a screen reader's browse mode and a selection
  // go row by row; Tab keeps to the stops' order (onKey).
  readNext: function (form, handle) {
    web.elements[form].client.append(web.elements[handle]);
  },

  // What a command changed, told politely by a region of its own (its text
  // bounded by the program, and put in once per command, as a new text).
  announce: function (form, text) {
    var region = web.elements[form].announcer;
    region.replaceChildren(document.createTextNode(text));
  },

  // Shows the window with the focus in the control the program names
  // (`firstFocus`, 0 for none), all of an edit box's text selected, as a
  // keyboard focus would.
  show: function (form, firstFocus) {
    var state = web.elements[form];
    // Measured before it is put in, the window is first laid out at its scale.
    var measured = web.measure(state);
    document.body.append(state.frame);
    web.scalable(state.client);
    Array.prototype.forEach.call(state.client.querySelectorAll('*'), web.scalable);
    web.fit(state, measured);
    web.listen(window, 'resize', function () { web.fit(state); });
    web.watchText(state);
    // A page back from the back/forward cache shows what it showed when it
    // was left, whatever the engine did to its boxes meanwhile.
    web.listen(window, 'pageshow', function (event) {
      if (event.persisted) web.edits.forEach(function (box) { box.refresh(); });
    });
    var first = firstFocus ? web.stopOf(web.elements[firstFocus]) : null;
    if (first) web.keyFocus(first);
    document.documentElement.dataset.drawn = 'true';
  },

  setPageTitle: function (title) {
    document.title = title;
  },

  fontLoaded: function () {
    return document.fonts && document.fonts.check('11px ' + web.face) ? 1 : 0;
  },

  // The error box: a modal <dialog> with the role of an alert dialog, named
  // by its caption and described by its text, put in as text. Closing it
  // (OK, Enter, Space, Escape) gives the focus back to where it was, and
  // takes the dialog out of the page again.
  showBox: function (caption, message) {
    var returnTo = document.activeElement;
    var dialog = document.createElement('dialog');
    dialog.className = 'box';
    dialog.setAttribute('role', 'alertdialog');
    dialog.setAttribute('aria-modal', 'true');
    dialog.setAttribute('aria-labelledby', 'box-caption');
    dialog.setAttribute('aria-describedby', 'box-text');
    var bar = document.createElement('div');
    bar.className = 'titlebar';
    bar.id = 'box-caption';
    bar.textContent = caption;
    var body = document.createElement('div');
    body.className = 'boxbody';
    var icon = document.createElement('div');
    icon.className = 'erroricon';
    icon.setAttribute('aria-hidden', 'true');
    var text = document.createElement('p');
    text.id = 'box-text';
    text.textContent = message;
    body.append(icon, text);
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.addEventListener('click', function () { dialog.close(); });
    // Tab and Shift+Tab stay on OK, the box's one control.
    dialog.addEventListener('keydown', function (event) {
      if (event.key === 'Enter' || event.key === ' ' || event.key === 'Escape') {
        event.preventDefault();
        dialog.close();
      } else if (web.keyName(event) === 'Tab') {
        event.preventDefault();
        ok.focus();
      }
    });
    dialog.addEventListener('focusin', function (event) {
      if (event.target !== ok) ok.focus();
    });
    dialog.addEventListener('close', function () {
      dialog.remove();
      if (returnTo && returnTo.isConnected) returnTo.focus();
    });
    var buttons = document.createElement('div');
    buttons.className = 'boxbuttons';
    buttons.append(ok);
    dialog.append(bar, body, buttons);
    web.scaleBox(dialog);
    document.body.append(dialog);
    dialog.showModal();
    ok.focus();
  },
};
