// Selecting in a result (a selectable label), as in a desktop label: each
// result is a selection of its own.
Object.assign(web, {
  // A double click on a result selects what the label shows: WebKit would
  // run the word on into the rest of the window's text.
  selectLabel: function (event) {
    var range = document.createRange();
    range.selectNodeContents(event.currentTarget);
    var selection = getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
  },
  // A selection begun in a result stays in it, wherever the pointer goes.
  keepSelection: function () {
    var selection = getSelection();
    if (!selection.rangeCount || !selection.anchorNode) return;
    var from = selection.anchorNode;
    if (from.nodeType !== Node.ELEMENT_NODE) from = from.parentElement;
    var label = from && from.closest('.label.selectable');
    var to = selection.focusNode;
    if (!label || label.contains(to)) return;
    var text = label.firstChild;
    if (!text) return;
    var before = to && (label.compareDocumentPosition(to) & Node.DOCUMENT_POSITION_PRECEDING);
    selection.setBaseAndExtent(selection.anchorNode, selection.anchorOffset, text,
                               before ? 0 : text.length);
  },
  // A drag begun in a result and gone past one of its sides selects up to
  // that end of it (an engine may instead find no text to select there).
  dragInResult: function (event) {
    var label = event.currentTarget;
    if (event.button !== 0) return;
    var reach = function (to) {
      var selection = getSelection();
      var text = label.firstChild;
      if (!text || !selection.rangeCount || !label.contains(selection.anchorNode)) return;
      var r = label.getBoundingClientRect();
      var x = to.clientX, y = to.clientY;
      var start = y < r.top || (y < r.bottom && x < r.left);
      var end = y >= r.bottom || (y >= r.top && x >= r.right);
      if (start || end)
        selection.setBaseAndExtent(selection.anchorNode, selection.anchorOffset, text,
                                   start ? 0 : text.length);
    };
    web.followDrag(document, reach, function (to) {
      if (to.type === 'pointerup') reach(to);
    });
  },
});
