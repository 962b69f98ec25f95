#pragma once
// The page's side of the browser back end (dom.js, which hands each call to
// the page's drawing code, draw/), and the one way texts cross to it: as
// UTF-16 code units, converted by classlib/utf16.h, so that what the page
// holds and what the program reads are the same text.

#include "classlib/utf16.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace classlib::web {

// An element of the page, as the drawing code keeps it (draw/state.js).
using Handle = int;

// The kinds of control; the page's drawing code is built with this list
// (joindraw.py), so the numbers mean the same on both sides.
enum class Kind { Label = 0, Edit = 1, Button = 2, RadioGroup = 3 };

} // namespace classlib::web

extern "C" {
int web_create_window(const char16_t* title, std::size_t titleLength, int width, int height,
                      int white, const char16_t* family, std::size_t familyLength, int fontPixels,
                      int leastHeight);
int web_create_control(int form, int kind, const char16_t* name, std::size_t nameLength, int left,
                       int top, int width, int height, int selectable, int keyFocusSelectsAll);
void web_listen_click(int handle, void* button);
void web_set_text(int handle, const char16_t* units, std::size_t length);
std::size_t web_text_length(int handle);
void web_copy_text(int handle, char16_t* units);
void web_set_accessible_name(int handle, const char16_t* units, std::size_t length);
void web_set_buddy(int label, int target);
void web_add_radio_item(int group, const char16_t* units, std::size_t length, int top, int height);
int web_radio_index(int group);
void web_set_radio_index(int group, int index);
void web_add_tab_stop(int form, int handle);
// The window's narrow arrangement (FormModel::narrow), for a phone's screen.
void web_set_narrow_window(int form, int width, int height);
void web_set_narrow_place(int handle, int left, int top);
void web_read_next(int form, int handle);
void web_announce(int form, const char16_t* units, std::size_t length);
void web_set_key_rules(int kind, const char16_t* rules, std::size_t length);
void web_show(int form, int firstFocus);
void web_set_page_title(const char16_t* units, std::size_t length);
int web_design_font_loaded();
void web_show_box(const char16_t* caption, std::size_t captionLength, const char16_t* text,
                  std::size_t textLength);
}

namespace classlib::web {

// What an element shows, as our text.
inline std::string TextOf(Handle handle) {
    std::u16string units(web_text_length(handle), u'\0');
    if (!units.empty()) web_copy_text(handle, units.data());
    return Utf16ToText(units);
}

inline void SetTextOf(Handle handle, std::string_view text) {
    const std::u16string units = TextToUtf16(text);
    web_set_text(handle, units.data(), units.size());
}

} // namespace classlib::web
