#include "classlib/keys.h"

namespace classlib {
namespace {

// +1 for Down and Right, -1 for Up and Left, whatever the window's
// direction: the same on every back end. 0 for any other key.
int ArrowStep(Key key) {
    switch (key) {
    case Key::Down:
    case Key::Right:
        return +1;
    case Key::Up:
    case Key::Left:
        return -1;
    default:
        return 0;
    }
}

} // namespace

KeyAction ActionOf(ControlClass focused, const KeyPress& press) {
    // A shortcut is the platform's; so is every key on a label, which a
    // selectable one uses to select with.
    if (press.command || focused == ControlClass::Label) return KeyAction::Native;
    const int arrow = ArrowStep(press.key);
    switch (press.key) {
    // Round the window's tab stops, from every control.
    case Key::Tab:
        return press.shift ? KeyAction::FocusPrevious : KeyAction::FocusNext;
    // There is no default or cancel button: Enter and Escape click none,
    // and an edit box takes no line break.
    case Key::Enter:
    case Key::Escape:
        return KeyAction::Nothing;
    default:
        break;
    }
    // The arrows move a group's selection round its items, and on a push
    // button the focus, as Tab and Shift+Tab do; in an edit box, the caret.
    if (arrow == 0 || focused == ControlClass::Edit) return KeyAction::Native;
    if (focused == ControlClass::RadioGroup)
        return arrow > 0 ? KeyAction::SelectNext : KeyAction::SelectPrevious;
    return arrow > 0 ? KeyAction::FocusNext : KeyAction::FocusPrevious;
}

int Wrapped(int index, int step, int count) {
    if (count <= 0) return -1;
    return ((index + step) % count + count) % count;
}

bool KeyFocusSelectsAll(ControlClass kind) {
    return kind == ControlClass::Edit;
}

int StepOf(KeyAction action) {
    switch (action) {
    case KeyAction::FocusNext:
    case KeyAction::SelectNext:
        return +1;
    case KeyAction::FocusPrevious:
    case KeyAction::SelectPrevious:
        return -1;
    default:
        return 0;
    }
}

} // namespace classlib
