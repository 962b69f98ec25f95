// The page's state, all in `web.state`, and the elements by number: the
// window and its controls are kept in `state.elements` by the handles the
// program holds (dom.h), numbered from 1 in the order they are made, which
// is what lets a window drawn ahead stand for the program's (replay.js).
// Every part of the drawing code adds its functions to `web` (made with
// the control kinds of dom.h by joindraw.py); the program reaches them
// through dom.js, which reads the texts from its memory.
Object.assign(web, {
  // What the program may ask of the page; every other call draws.
  queries: ['read', 'radioIndex', 'fontLoaded'],
  // The state's initial values, the one place they are written: what a
  // drawing made, which a window drawn ahead takes with it when it is let
  // go (forgetAhead), and with `all` what lasts as long as the page.
  fresh: function (all) {
    var drawing = {
      // The elements by handle (0 is none), the windows, the edit boxes.
      elements: [null],
      forms: [],
      edits: [],
      // Undoes what drawing left outside the window (listeners, observers).
      undo: [],
      // The clicks made before the program runs (clicked).
      waiting: [],
    };
    if (!all) return drawing;
    return Object.assign(drawing, {
      // The window drawn ahead: the calls it is drawn with, what each gave
      // so far, and how many of them the program has made (replay.js).
      ahead: null,
      // What starts the program once the window drawn ahead is drawn.
      whenDrawn: null,
      // What takes a click once the program runs (start).
      program: null,
      // By kind, each press the engine is not to handle itself (keys.js).
      keyRules: [],
      // The window's face and a sample of its texts, from its description
      // (makepage.py), which the window is fitted by (measure.js).
      face: '',
      sample: '',
      // The canvas the face's own widths are read from.
      context: null,
    });
  },
  keep: function (element) {
    var elements = web.state.elements;
    elements.push(element);
    return elements.length - 1;
  },
  read: function (handle) {
    var element = web.state.elements[handle];
    return web.isEdit(element) ? element.value : element.textContent;
  },
  formOf: function (element) {
    return web.state.forms.find(function (form) { return form.client.contains(element); });
  },
  isEdit: function (element) {
    return element.classList.contains('edit');
  },
  listen: function (target, type, listener) {
    target.addEventListener(type, listener);
    web.state.undo.push(function () { target.removeEventListener(type, listener); });
  },
});
web.state = web.fresh(true);
