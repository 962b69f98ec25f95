// Fitting the window to the screen and the reader's text size.
Object.assign(web, {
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
    // A phone's screen takes the window's narrow arrangement, where it has
    // one: its text is then no smaller than the desktop's, and its controls
    // are larger. A phone's is a screen the designed window does not fit,
    // or a touch screen the narrow one would fill, on which the designed
    // text would stay under the size at which Safari zooms in on a box
    // that takes the focus. A desktop's narrow window (an installed app's,
    // say) that the design fits keeps it.
    var phone = false;
    if (form.narrow && screen > 0) {
      var fits = screen - 1 >= form.designed.width + 2;
      var touch = matchMedia('(pointer: coarse)').matches;
      phone = !fits || (touch && screen < 2 * (form.narrow.width + 2));
    }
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
  // How much larger than the face gives it the window lays out its text.
  textScale: function (sample) {
    return sample.own > 0 && sample.laid / sample.own > 1.02 ? sample.laid / sample.own : 1;
  },
  // The error box at the window's scale, as a desktop's box grows with the
  // text of the system.
  scaleBox: function (dialog) {
    var form = web.state.forms[0];
    if (!form || !dialog) return;
    ['--k', '--text-fix'].forEach(function (name) {
      dialog.style.setProperty(name, form.frame.style.getPropertyValue(name) || '1');
    });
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
});
