// Drawing ahead: the page draws its window before its program has arrived,
// and the program, once it runs, takes that window as it is.
//
// What the build records. makepage.py runs the program's start-up under
// Node (recordwindow.js) with this drawing code, its `web.call` replaced
// by a recorder: each call the program makes through dom.js is kept as
// [name, ...arguments], in order, until the start-up ends (Emscripten's
// postRun), and printed as JSON. A create call gives the next handle,
// 1, 2, 3..., as `keep` numbers the elements, so the handles the program
// holds afterwards are the ones the page's elements get. The program may
// ask nothing of the page meanwhile (`queries`): what it read would be
// the page's answer at the time, which a recording cannot give, so the
// build fails; only fontLoaded is answered, 1, since the page waits for
// the design face. makepage.py puts the calls in the page after this code
// as `web.drawAhead([...])`.
//
// What the page replays. drawAhead, run before the program's script is
// read, makes each recorded call at once up to the first that shows (a
// window, or the error box of a failed start-up), keeping what each gave;
// the calls from there on wait for the design face, in which the labels
// are measured (drawRest). The program is started only once they are
// done and the window is on the screen (later). A click made meanwhile
// waits for the program (clicked, start); what was typed stays in the
// boxes.
//
// What the program's calls do. A query always goes to the page. Any other
// call is compared with the next recorded one, by name and arguments (as
// JSON): the same gives what the recorded one gave, and draws nothing.
// The first that differs (which a page built from one program never
// makes) lets the drawn window go (forgetAhead): its listeners and
// observers undone, its elements taken out, the drawing's state fresh,
// and the calls that matched made again, so that the handles the program
// holds mean the same elements; then that call, and each after it, draws
// as the program asks. After the last recorded call the page just draws.
Object.assign(web, {
  call: function (name, args) {
    var ahead = web.state.ahead;
    if (ahead && web.queries.indexOf(name) < 0) {
      web.drawRest();
      var next = ahead.calls[ahead.done];
      if (next && next[0] === name && JSON.stringify(next.slice(1)) === JSON.stringify(args)) {
        var result = ahead.results[ahead.done++];
        if (ahead.done === ahead.calls.length) web.state.ahead = null;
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
    var ahead = web.state.ahead;
    if (ahead && ahead.results.length < ahead.calls.length) web.state.whenDrawn = start;
    else start();
  },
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
    var ahead = web.state.ahead = { calls: calls, results: [], done: 0 };
    calls.slice(0, shown < 0 ? calls.length : shown).forEach(function (call) {
      ahead.results.push(web.replay(call));
    });
    face.then(web.drawRest, web.drawRest);
  },
  drawRest: function () {
    var state = web.state;
    var ahead = state.ahead;
    while (ahead && ahead.results.length < ahead.calls.length)
      ahead.results.push(web.replay(ahead.calls[ahead.results.length]));
    var start = state.whenDrawn;
    state.whenDrawn = null;
    if (start) start();
  },
  forgetAhead: function () {
    var state = web.state;
    var ahead = state.ahead;
    state.ahead = null;
    state.undo.forEach(function (undo) { undo(); });
    state.forms.forEach(function (form) { form.frame.remove(); });
    Object.assign(state, web.fresh(false));
    delete document.documentElement.dataset.drawn;
    ahead.calls.slice(0, ahead.done).forEach(web.replay);
  },
  // A click on a button reaches the program; one made before the program
  // runs waits for it (start).
  clicked: function (button) {
    var state = web.state;
    if (state.program) state.program(button);
    else state.waiting.push(button);
  },
  start: function (program) {
    var state = web.state;
    state.program = program;
    var waiting = state.waiting;
    state.waiting = [];
    waiting.forEach(program);
  },
});
