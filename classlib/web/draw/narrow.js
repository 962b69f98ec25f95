// The window's narrow arrangement (classlib's NarrowArrangement), for a
// phone's screen: its size, and each control's place in it beside the
// designed one; fit.js chooses between the two (arrange).
Object.assign(web, {
  setNarrowWindow: function (form, width, height) {
    var shown = web.state.elements[form];
    shown.narrow = { width: width, height: height, places: [] };
    shown.designed = { width: shown.width, height: shown.clientHeight, places: [] };
  },
  setNarrowPlace: function (handle, left, top) {
    var state = web.state;
    var element = state.elements[handle];
    var form = web.formOf(element) || state.forms[state.forms.length - 1];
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
});
