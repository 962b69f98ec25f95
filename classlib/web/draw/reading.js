// What a screen reader meets: the controls in reading order, and what a
// command changed.
Object.assign(web, {
  // The controls stand in the page in the window's reading order, one
  // after the other, so that a screen reader's browse mode and a selection
  // go row by row; Tab keeps to the stops' order (onKey).
  readNext: function (form, handle) {
    var elements = web.state.elements;
    elements[form].client.append(elements[handle]);
  },
  // What a command changed, told politely by a region of its own (its text
  // bounded by the program, and put in once per command, as a new text).
  announce: function (form, text) {
    var region = web.state.elements[form].announcer;
    region.replaceChildren(document.createTextNode(text));
  },
});
