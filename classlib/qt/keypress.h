#pragma once
// A key event of the toolkit as the neutral key rules (keys.h) name it, and
// what they decide for it.

#include "classlib/keys.h"

#include <QKeyEvent>

#include <optional>

namespace classlib::qt {

// Null for a key the rules leave to the toolkit. Shift+Tab comes as Backtab.
inline std::optional<KeyPress> PressOf(const QKeyEvent& event) {
    const Qt::KeyboardModifiers held = event.modifiers();
    KeyPress press;
    press.shift = held.testFlag(Qt::ShiftModifier);
    press.command = (held & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
    switch (event.key()) {
    case Qt::Key_Backtab:
        press.shift = true;
        [[fallthrough]];
    case Qt::Key_Tab:
        press.key = Key::Tab;
        break;
    case Qt::Key_Up:
        press.key = Key::Up;
        break;
    case Qt::Key_Down:
        press.key = Key::Down;
        break;
    case Qt::Key_Left:
        press.key = Key::Left;
        break;
    case Qt::Key_Right:
        press.key = Key::Right;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        press.key = Key::Enter;
        break;
    case Qt::Key_Escape:
        press.key = Key::Escape;
        break;
    default:
        return std::nullopt;
    }
    return press;
}

inline KeyAction ActionOf(ControlClass focused, const QKeyEvent& event) {
    const std::optional<KeyPress> press = PressOf(event);
    return press ? ActionOf(focused, *press) : KeyAction::Native;
}

} // namespace classlib::qt
