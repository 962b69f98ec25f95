// The window: made, dressed in the design's face and colours, and shown.
Object.assign(web, {
  createWindow: function (title, width, height, white, family, fontPixels, leastHeight) {
    var state = web.state;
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
    state.forms.push(form);
    web.dress(form, width, white, fontPixels);
    client.addEventListener('keydown', function (event) { web.onKey(form, event); });
    if (!state.forms[1]) web.listen(document, 'selectionchange', web.keepSelection);
    return web.keep(form);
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
  // Shows the window with the focus in the control the program names
  // (`firstFocus`, 0 for none), all of an edit box's text selected, as a
  // keyboard focus would.
  show: function (form, firstFocus) {
    var elements = web.state.elements;
    var shown = elements[form];
    // Measured before it is put in, the window is first laid out at its scale.
    var measured = web.measure(shown);
    document.body.append(shown.frame);
    web.scalable(shown.client);
    Array.prototype.forEach.call(shown.client.querySelectorAll('*'), web.scalable);
    web.fit(shown, measured);
    web.listen(window, 'resize', function () { web.fit(shown); });
    web.watchText(shown);
    web.listen(window, 'pageshow', function (event) {
      if (event.persisted) web.refreshEdits();
    });
    var first = firstFocus ? web.stopOf(elements[firstFocus]) : null;
    if (first) web.keyFocus(first);
    document.documentElement.dataset.drawn = 'true';
  },
  setPageTitle: function (title) {
    document.title = title;
  },
});
