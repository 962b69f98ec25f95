// What the window's fit reads (fit.js), and what makes it fit anew.
Object.assign(web, {
  // All from one layout of a few probes with the window left out (so that
  // it takes no part, and has widened no screen): how wide a sample of the
  // design's text is laid out at its font size and at eight times that, and
  // how wide the face's own widths make each (from a canvas, which neither
  // a minimum font size nor text-only zoom touches); the screen's width;
  // and how wide the page's scroll bars are (none where they are laid over
  // it). The sample is the window's own texts and the face its own, both
  // from its description (makepage.py).
  measure: function (form) {
    var state = web.state;
    var probes = document.createElement('div');
    probes.className = 'probes';
    probes.style.fontFamily = form.client.style.fontFamily;
    var texts = [1, 8].map(function (times) {
      var probe = document.createElement('span');
      probe.style.fontSize = form.fontPixels * times + 'px';
      probe.textContent = state.sample;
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
    if (!state.context) state.context = document.createElement('canvas').getContext('2d');
    var context = state.context;
    context.fontKerning = 'none';
    var own = [1, 8].map(function (times) {
      context.font = form.fontPixels * times + 'px ' + family;
      return context.measureText(state.sample).width;
    });
    return { designed: { laid: laid[0], own: own[0] }, eightfold: { laid: laid[1], own: own[1] },
             screen: screen, scrollBar: scrollBar };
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
    sample.textContent = web.state.sample;
    document.body.append(sample);
    var seen = form.sampleWidth;
    var observer = new ResizeObserver(function () {
      var now = sample.getBoundingClientRect().width;
      if (Math.abs(now - seen) < 0.5) return;
      seen = now;
      web.fit(form);
    });
    observer.observe(sample);
    web.state.undo.push(function () { observer.disconnect(); sample.remove(); });
  },
  fontLoaded: function () {
    return document.fonts && document.fonts.check('11px ' + web.state.face) ? 1 : 0;
  },
});
