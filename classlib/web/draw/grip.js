// The grip at the lower right corner sizes the client area by the drag, as
// the desktop window's border does; the controls keep their places. The
// client area stays as wide as the title bar's icon and caption (least)
// and as high as the model's least height.
Object.assign(web, {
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
      web.followDrag(grip, move, null);
    });
  },
  // Follows a drag from its pointerdown, here and in a result (results.js):
  // `move` with each move, then `end`, if any, with the up or the cancel
  // that ends it, listening on `target` meanwhile.
  followDrag: function (target, move, end) {
    var stop = function (event) {
      target.removeEventListener('pointermove', move);
      target.removeEventListener('pointerup', stop);
      target.removeEventListener('pointercancel', stop);
      if (end) end(event);
    };
    target.addEventListener('pointermove', move);
    target.addEventListener('pointerup', stop);
    target.addEventListener('pointercancel', stop);
  },
  // The client area stays as wide as the title bar's icon and caption.
  least: function (form) {
    var bar = form.frame.firstChild;
    return Math.ceil((bar.firstChild.offsetWidth + bar.lastChild.offsetWidth) / form.scale + 18);
  },
});
