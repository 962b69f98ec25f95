// The controls: made by kind, and their texts, names and values.
Object.assign(web, {
  // How each kind of control (web.kinds, from dom.h) is made.
  makers: {
    Label: function (selectable) {
      var element = document.createElement('span');
      element.className = selectable ? 'label selectable' : 'label';
      if (selectable) {
        element.addEventListener('dblclick', web.selectLabel);
        element.addEventListener('pointerdown', web.dragInResult);
      }
      return element;
    },
    Edit: function () {
      return web.createEdit();
    },
    Button: function () {
      var element = document.createElement('button');
      element.type = 'button';
      return element;
    },
    RadioGroup: function () {
      var element = document.createElement('fieldset');
      element.append(document.createElement('legend'));
      return element;
    },
  },
  createControl: function (form, kind, name, left, top, width, height, selectable,
                           keyFocusSelectsAll) {
    var named = web.kinds[kind];
    var element = web.makers[named](selectable);
    element.id = name;
    element.keyFocusSelectsAll = Boolean(keyFocusSelectsAll);
    element.controlKind = kind;
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    // A label is as large as its text.
    if (named !== 'Label') {
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    }
    web.state.elements[form].client.append(element);
    return web.keep(element);
  },
  listenClick: function (handle, button) {
    web.state.elements[handle].addEventListener('click', function () { web.clicked(button); });
  },
  setText: function (handle, text) {
    var element = web.state.elements[handle];
    if (web.isEdit(element)) {
      element.defaultValue = web.shown(text);
      element.value = text;
    } else {
      element.textContent = text;
      if (web.formOf(element)) web.space(web.formOf(element), [element]);
    }
  },
  setAccessibleName: function (handle, name) {
    web.state.elements[handle].setAttribute('aria-label', name);
  },
  // The label becomes a <label for> of the control it names.
  setBuddy: function (labelHandle, targetHandle) {
    var elements = web.state.elements;
    var span = elements[labelHandle];
    var label = document.createElement('label');
    label.className = span.className;
    label.id = span.id;
    label.style.cssText = span.style.cssText;
    label.textContent = span.textContent;
    label.htmlFor = elements[targetHandle].id;
    span.replaceWith(label);
    elements[labelHandle] = label;
  },
  // At its place in the group, from its top: the program lays out the items.
  addRadioItem: function (group, text, top, height) {
    var fieldset = web.state.elements[group];
    var label = document.createElement('label');
    var radio = document.createElement('input');
    radio.type = 'radio';
    radio.name = fieldset.id;
    label.append(radio, document.createTextNode(text));
    label.style.top = top + 'px';
    label.style.height = height + 'px';
    fieldset.append(label);
  },
  radioIndex: function (group) {
    var items = Array.from(web.state.elements[group].querySelectorAll('input'));
    return items.findIndex(function (item) { return item.checked; });
  },
  setRadioIndex: function (group, index) {
    var items = web.state.elements[group].querySelectorAll('input');
    if (index >= 0 && index < items.length) items[index].checked = true;
  },
});
