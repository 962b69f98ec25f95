// The DOM side of the browser back end. The C++ side holds each element by
// a number (its index in `elements`); texts cross as UTF-16 code units
// copied to and from the program's memory, so that whatever a string holds,
// lone surrogates included, arrives unchanged.
mergeInto(LibraryManager.library, {
  $web: {
    elements: [null],
    keep: function (element) {
      web.elements.push(element);
      return web.elements.length - 1;
    },
    // String.fromCharCode keeps every unit; a decoder would replace lone
    // surrogates. In slices, so that a mebibyte fits the call's arguments.
    text: function (units, length) {
      var parts = [];
      for (var at = 0; at < length; at += 8192) {
        var end = Math.min(length, at + 8192);
        parts.push(String.fromCharCode.apply(null, HEAPU16.subarray((units >> 1) + at, (units >> 1) + end)));
      }
      return parts.join('');
    },
    read: function (handle) {
      var element = web.elements[handle];
      return element.tagName === 'INPUT' ? element.value : element.textContent;
    },
    // Only the selected stop of a radio group is a tab stop; Tab and
    // Shift+Tab wrap within the window, Down or Right and Up or Left on a
    // push button move to the next or previous stop, and Enter clicks no
    // push button.
    stops: function (form) {
      return form.stops.map(function (stop) {
        if (stop.tagName !== 'FIELDSET') return stop;
        return stop.querySelector('input:checked') || stop.querySelector('input');
      });
    },
    moveFocus: function (form, from, step) {
      var stops = web.stops(form);
      var at = stops.indexOf(from);
      if (at < 0) return false;
      var next = stops[(at + step + stops.length) % stops.length];
      next.focus();
      if (next.tagName === 'INPUT' && next.type === 'text') next.select();
      return true;
    },
    onKey: function (form, event) {
      var target = event.target;
      if (event.key === 'Tab' && !event.altKey && !event.ctrlKey && !event.metaKey) {
        var stops = web.stops(form);
        var last = event.shiftKey ? stops[0] : stops[stops.length - 1];
        if (target === last && web.moveFocus(form, target, event.shiftKey ? -1 : 1))
          event.preventDefault();
      } else if (target.tagName === 'BUTTON' && !event.altKey && !event.ctrlKey) {
        if (event.key === 'Enter') event.preventDefault();
        var key = event.key;
        var step = key === 'ArrowDown' || key === 'ArrowRight' ? 1
          : key === 'ArrowUp' || key === 'ArrowLeft' ? -1 : 0;
        if (step && web.moveFocus(form, target, step)) event.preventDefault();
      }
    },
    // A window narrower than the screen scales down to fit it.
    fit: function (form) {
      var outer = form.frame;
      outer.style.zoom = '';
      var room = document.documentElement.clientWidth - 16;
      var width = outer.offsetWidth;
      if (width > room && room > 0) outer.style.zoom = String(room / width);
    },
  },

  web_create_window__deps: ['$web'],
  web_create_window: function (title, titleLength, width, height, white, family, familyLength, fontPixels) {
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
    caption.textContent = web.text(title, titleLength);
    bar.append(image, caption);
    var client = document.createElement('div');
    client.className = 'client';
    client.style.width = width + 'px';
    client.style.height = height + 'px';
    // clWhite is the system's window colour, as on the desktop.
    client.style.background = white ? 'Window' : 'ButtonFace';
    // The described face first; the page's own copy of it stands in for it
    // where the system lacks it (the style sheet), the sans face after.
    var face = web.text(family, familyLength);
    client.style.fontFamily = (face ? JSON.stringify(face) + ', ' : '') + 'sans-serif';
    client.style.fontSize = fontPixels + 'px';
    client.setAttribute('role', 'main');
    frame.append(bar, client);
    var form = { frame: frame, client: client, stops: [], title: caption.textContent };
    client.addEventListener('keydown', function (event) { web.onKey(form, event); });
    return web.keep(form);
  },

  web_create_control__deps: ['$web'],
  // kind: 0 label, 1 edit, 2 button, 3 radio group.
  web_create_control: function (form, kind, name, nameLength, left, top, width, height, selectable) {
    var element;
    if (kind === 0) {
      element = document.createElement('span');
      element.className = selectable ? 'label selectable' : 'label';
    } else if (kind === 1) {
      element = document.createElement('input');
      element.type = 'text';
      element.spellcheck = false;
      element.autocomplete = 'off';
      element.setAttribute('autocorrect', 'off');
      element.setAttribute('autocapitalize', 'off');
    } else if (kind === 2) {
      element = document.createElement('button');
      element.type = 'button';
    } else {
      element = document.createElement('fieldset');
      element.append(document.createElement('legend'));
    }
    element.id = web.text(name, nameLength);
    element.style.left = left + 'px';
    element.style.top = top + 'px';
    if (kind !== 0) {
      element.style.width = width + 'px';
      element.style.height = height + 'px';
    }
    web.elements[form].client.append(element);
    return web.keep(element);
  },

  web_listen_click__deps: ['$web'],
  web_listen_click: function (handle, button) {
    web.elements[handle].addEventListener('click', function () { Module['_web_clicked'](button); });
  },

  web_set_text__deps: ['$web'],
  web_set_text: function (handle, units, length) {
    var element = web.elements[handle];
    var text = web.text(units, length);
    if (element.tagName === 'INPUT') element.value = text;
    else element.textContent = text;
  },

  web_text_length__deps: ['$web'],
  web_text_length: function (handle) {
    return web.read(handle).length;
  },

  web_copy_text__deps: ['$web'],
  web_copy_text: function (handle, units) {
    var text = web.read(handle);
    var base = units >> 1;
    for (var i = 0; i < text.length; ++i) HEAPU16[base + i] = text.charCodeAt(i);
  },

  web_set_accessible_name__deps: ['$web'],
  web_set_accessible_name: function (handle, units, length) {
    web.elements[handle].setAttribute('aria-label', web.text(units, length));
  },

  web_set_buddy__deps: ['$web'],
  // The label becomes a <label for> of the control it names.
  web_set_buddy: function (labelHandle, targetHandle) {
    var span = web.elements[labelHandle];
    var label = document.createElement('label');
    label.className = span.className;
    label.id = span.id;
    label.style.cssText = span.style.cssText;
    label.textContent = span.textContent;
    label.htmlFor = web.elements[targetHandle].id;
    span.replaceWith(label);
    web.elements[labelHandle] = label;
  },

  web_add_radio_item__deps: ['$web'],
  // At its place in the group, from its top: the C++ side lays out the items.
  web_add_radio_item: function (group, units, length, top, height) {
    var fieldset = web.elements[group];
    var label = document.createElement('label');
    var radio = document.createElement('input');
    radio.type = 'radio';
    radio.name = fieldset.id;
    label.append(radio, document.createTextNode(web.text(units, length)));
    label.style.top = top + 'px';
    label.style.height = height + 'px';
    fieldset.append(label);
  },

  web_radio_count__deps: ['$web'],
  web_radio_count: function (group) {
    return web.elements[group].querySelectorAll('input').length;
  },

  web_radio_index__deps: ['$web'],
  web_radio_index: function (group) {
    var items = Array.from(web.elements[group].querySelectorAll('input'));
    return items.findIndex(function (item) { return item.checked; });
  },

  web_set_radio_index__deps: ['$web'],
  web_set_radio_index: function (group, index) {
    var items = web.elements[group].querySelectorAll('input');
    if (index >= 0 && index < items.length) items[index].checked = true;
  },

  web_add_tab_stop__deps: ['$web'],
  web_add_tab_stop: function (form, handle) {
    var element = web.elements[handle];
    var state = web.elements[form];
    state.stops.push(element);
    // Tab visits the stops in the described order: that of the document.
    state.client.append(element);
  },

  web_show__deps: ['$web'],
  // Shows the window with the focus in its first stop, all of an edit
  // box's text selected, as a keyboard focus would.
  web_show: function (form) {
    var state = web.elements[form];
    document.body.append(state.frame);
    web.fit(state);
    window.addEventListener('resize', function () { web.fit(state); });
    var first = web.stops(state)[0];
    if (first) {
      first.focus();
      if (first.tagName === 'INPUT' && first.type === 'text') first.select();
    }
    document.documentElement.dataset.ready = 'true';
  },

  web_set_page_title__deps: ['$web'],
  web_set_page_title: function (units, length) {
    document.title = web.text(units, length);
  },

  web_design_font_loaded: function () {
    return document.fonts && document.fonts.check('11px Tahoma') ? 1 : 0;
  },

  web_show_box__deps: ['$web'],
  // The error box: a modal <dialog> with the role of an alert dialog, named
  // by its caption and described by its text, put in as text. Closing it
  // (OK, Enter, Space, Escape) gives the focus back to where it was, and
  // takes the dialog out of the page again.
  web_show_box: function (caption, captionLength, message, messageLength) {
    var returnTo = document.activeElement;
    var dialog = document.createElement('dialog');
    dialog.className = 'box';
    dialog.setAttribute('role', 'alertdialog');
    dialog.setAttribute('aria-modal', 'true');
    dialog.setAttribute('aria-labelledby', 'box-caption');
    dialog.setAttribute('aria-describedby', 'box-text');
    var bar = document.createElement('div');
    bar.className = 'titlebar';
    bar.id = 'box-caption';
    bar.textContent = web.text(caption, captionLength);
    var body = document.createElement('div');
    body.className = 'boxbody';
    var icon = document.createElement('div');
    icon.className = 'erroricon';
    icon.setAttribute('aria-hidden', 'true');
    var text = document.createElement('p');
    text.id = 'box-text';
    text.textContent = web.text(message, messageLength);
    body.append(icon, text);
    var ok = document.createElement('button');
    ok.type = 'button';
    ok.textContent = 'OK';
    ok.addEventListener('click', function () { dialog.close(); });
    dialog.addEventListener('keydown', function (event) {
      if (event.key === 'Enter' || event.key === ' ' || event.key === 'Escape') {
        event.preventDefault();
        dialog.close();
      }
    });
    dialog.addEventListener('close', function () {
      dialog.remove();
      if (returnTo && returnTo.isConnected) returnTo.focus();
    });
    var buttons = document.createElement('div');
    buttons.className = 'boxbuttons';
    buttons.append(ok);
    dialog.append(bar, body, buttons);
    document.body.append(dialog);
    dialog.showModal();
    ok.focus();
  },
});
