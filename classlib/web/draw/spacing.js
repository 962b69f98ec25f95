// Each caption's letters spaced to the width the face gives its text, where
// the engine lays small text out wider than the face (form.coarse, fit.js),
// all from one layout: its text eight times as large (near enough the
// face's own widths) against its text as laid out.
Object.assign(web, {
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
});
