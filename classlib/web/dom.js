// The program's side of the browser back end: each of its calls, its texts
// read from the program's memory, handed to the page's drawing code
// (draw/), which may have drawn the window before the program ran. Texts
// cross as UTF-16 code units, so that whatever a string holds, lone
// surrogates included, arrives unchanged.
mergeInto(LibraryManager.library, {
  // String.fromCharCode keeps every unit; a decoder would replace lone
  // surrogates. In slices, so that a mebibyte fits the call's arguments.
  $webText: function (units, length) {
    var parts = [];
    for (var at = 0; at < length; at += 8192) {
      var end = Math.min(length, at + 8192);
      parts.push(String.fromCharCode.apply(null, HEAPU16.subarray((units >> 1) + at, (units >> 1) + end)));
    }
    return parts.join('');
  },

  web_create_window__deps: ['$webText'],
  web_create_window: function (title, titleLength, width, height, white, family, familyLength, fontPixels,
                              leastHeight) {
    return web.call('createWindow', [webText(title, titleLength), width, height, white,
                                     webText(family, familyLength), fontPixels, leastHeight]);
  },

  web_create_control__deps: ['$webText'],
  web_create_control: function (form, kind, name, nameLength, left, top, width, height, selectable,
                               keyFocusSelectsAll) {
    return web.call('createControl', [form, kind, webText(name, nameLength), left, top, width,
                                      height, selectable, keyFocusSelectsAll]);
  },

  web_listen_click: function (handle, button) {
    web.call('listenClick', [handle, button]);
  },

  web_set_text__deps: ['$webText'],
  web_set_text: function (handle, units, length) {
    web.call('setText', [handle, webText(units, length)]);
  },

  web_text_length: function (handle) {
    return web.call('read', [handle]).length;
  },

  web_copy_text: function (handle, units) {
    var text = web.call('read', [handle]);
    var base = units >> 1;
    for (var i = 0; i < text.length; ++i) HEAPU16[base + i] = text.charCodeAt(i);
  },

  web_set_accessible_name__deps: ['$webText'],
  web_set_accessible_name: function (handle, units, length) {
    web.call('setAccessibleName', [handle, webText(units, length)]);
  },

  web_set_buddy: function (label, target) {
    web.call('setBuddy', [label, target]);
  },

  web_add_radio_item__deps: ['$webText'],
  web_add_radio_item: function (group, units, length, top, height) {
    web.call('addRadioItem', [group, webText(units, length), top, height]);
  },

  web_radio_index: function (group) {
    return web.call('radioIndex', [group]);
  },

  web_set_radio_index: function (group, index) {
    web.call('setRadioIndex', [group, index]);
  },

  web_add_tab_stop: function (form, handle) {
    web.call('addTabStop', [form, handle]);
  },

  web_set_narrow_window: function (form, width, height) {
    web.call('setNarrowWindow', [form, width, height]);
  },

  web_set_narrow_place: function (handle, left, top) {
    web.call('setNarrowPlace', [handle, left, top]);
  },

  web_read_next: function (form, handle) {
    web.call('readNext', [form, handle]);
  },

  web_announce__deps: ['$webText'],
  web_announce: function (form, units, length) {
    web.call('announce', [form, webText(units, length)]);
  },

  web_set_key_rules__deps: ['$webText'],
  web_set_key_rules: function (kind, rules, length) {
    web.call('setKeyRules', [kind, webText(rules, length)]);
  },

  // Once the window is shown the program takes the clicks, those made on
  // the window drawn ahead first, after its start-up has ended; the page
  // then says it is ready.
  web_show: function (form, firstFocus) {
    web.call('show', [form, firstFocus]);
    setTimeout(function () {
      web.start(function (button) { Module['_web_clicked'](button); });
      document.documentElement.dataset.ready = 'true';
    });
  },

  web_set_page_title__deps: ['$webText'],
  web_set_page_title: function (units, length) {
    web.call('setPageTitle', [webText(units, length)]);
  },

  web_design_font_loaded: function () {
    return web.call('fontLoaded', []);
  },

  web_show_box__deps: ['$webText'],
  web_show_box: function (caption, captionLength, message, messageLength) {
    web.call('showBox', [webText(caption, captionLength), webText(message, messageLength)]);
  },
});
