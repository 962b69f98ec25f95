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
  // The client area stays as wide as the title bar's icon and caption.
  least: function (form) {
    var bar = form.frame.firstChild;
    return Math.ceil((bar.firstChild.offsetWidth + bar.lastChild.offsetWidth) / form.scale + 18);
  },
});
