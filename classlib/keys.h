#pragma once
// The keyboard rules of a window, for every back end: what a key does where
// the focus is, where a move wraps, and what a focus from the keyboard
// selects. A back end keeps its native key handling: it names the key it
// got as a KeyPress, asks here, and carries out the answer natively (its
// focus chain, its dialog manager, the page's elements). Pure C++.

#include "classlib/description.h"

#include <array>
#include <string_view>

namespace classlib {

// The keys the rules speak of; every other key is the platform's.
enum class Key { Tab, Up, Down, Left, Right, Enter, Escape };

struct KeyPress {
    Key key = Key::Tab;
    bool shift = false;
    // Ctrl, Alt or a system key held: a shortcut, the platform's own.
    bool command = false;
};

enum class KeyAction {
    Native,         // the platform's own handling
    FocusNext,      // on to the next tab stop, as Tab does
    FocusPrevious,  // back to the previous tab stop, as Shift+Tab does
    SelectNext,     // the group's next item selected and focused
    SelectPrevious, // the group's previous item selected and focused
    Nothing,        // taken, and nothing happens: no button is clicked
};

// What `press` does on a control of class `focused` that has the focus (on
// a radio group: on its selected item).
KeyAction ActionOf(ControlClass focused, const KeyPress& press);

// Where a move of `step` from `index` among `count` lands: past either end
// it comes round to the other, among a window's tab stops as among a
// group's items. -1 where there is nothing to land on.
int Wrapped(int index, int step, int count);

// Whether a focus from the keyboard (Tab, Shift+Tab, an arrow key, the
// window's first focus) selects all of a control's text; a click or a tap
// leaves the caret where it went.
bool KeyFocusSelectsAll(ControlClass kind);

// Every key the rules speak of, for a back end that hands them on as a
// table (the page's).
inline constexpr std::array kRuledKeys{Key::Tab,   Key::Up,    Key::Down,  Key::Left,
                                       Key::Right, Key::Enter, Key::Escape};

// The action's step: +1 on, -1 back, 0 for none.
int StepOf(KeyAction action);

} // namespace classlib
