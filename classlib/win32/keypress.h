#pragma once
// A key message of the system as the neutral key rules (keys.h) name it,
// and what they decide for it. The dialog manager keeps its own handling
// of every key the rules leave native (Tab among the tab stops, say).

#include "classlib/keys.h"

#include <windows.h>

#include <optional>

namespace classlib::win32 {

// Null for a key the rules leave to the system. The keys held are those of
// the message being handled.
inline std::optional<KeyPress> PressOf(WPARAM virtualKey) noexcept {
    const auto held = [](int key) { return GetKeyState(key) < 0; };
    KeyPress press;
    press.shift = held(VK_SHIFT);
    press.command = held(VK_CONTROL) || held(VK_MENU) || held(VK_LWIN) || held(VK_RWIN);
    switch (virtualKey) {
    case VK_TAB:
        press.key = Key::Tab;
        break;
    case VK_UP:
        press.key = Key::Up;
        break;
    case VK_DOWN:
        press.key = Key::Down;
        break;
    case VK_LEFT:
        press.key = Key::Left;
        break;
    case VK_RIGHT:
        press.key = Key::Right;
        break;
    case VK_RETURN:
        press.key = Key::Enter;
        break;
    case VK_ESCAPE:
        press.key = Key::Escape;
        break;
    default:
        return std::nullopt;
    }
    return press;
}

inline KeyAction ActionOf(ControlClass focused, WPARAM virtualKey) noexcept {
    const std::optional<KeyPress> press = PressOf(virtualKey);
    return press ? ActionOf(focused, *press) : KeyAction::Native;
}

// Whether the control takes the arrow key of the message a WM_GETDLGCODE
// asks about (its lParam) itself, to carry out the rules' move: the dialog
// manager's would stay inside the control's dialog group.
inline bool TakesArrow(ControlClass focused, LPARAM asked) noexcept {
    const auto* message = reinterpret_cast<const MSG*>(asked);
    if (message == nullptr || message->message != WM_KEYDOWN) return false;
    switch (message->wParam) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
        return StepOf(ActionOf(focused, message->wParam)) != 0;
    default:
        return false;
    }
}

} // namespace classlib::win32
