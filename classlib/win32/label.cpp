#include "classlib/win32/controls.h"
#include "classlib/win32/text.h"

namespace classlib::win32 {
namespace {

// A caption is data: "&" is shown, not taken as a mnemonic.
HWND CreateLabelWindow(const ControlDescription& description, ChildFactory& factory,
                       bool selectable) {
    const std::wstring caption = ToWide(description.PropertyOr("text", ""));
    if (!selectable)
        return factory.Create(L"STATIC", caption, WS_GROUP | SS_LEFT | SS_NOPREFIX, 0,
                              description.geometry);
    HWND window = factory.Create(L"EDIT", caption, WS_GROUP | ES_READONLY | ES_AUTOHSCROLL, 0,
                                 description.geometry);
    SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
    // Text flush with the corner, as a STATIC draws it.
    SendMessageW(window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
    return window;
}

bool IsSelectable(const ControlDescription& description) {
    return description.PropertyOr("textInteractionFlags", "").find("TextSelectableByMouse") !=
           std::string::npos;
}

} // namespace

Label::Label(const ControlDescription& description, ChildFactory& factory)
    : TLabel(description.name), font_(factory.Font()), selectable_(IsSelectable(description)) {
    window_ = CreateLabelWindow(description, factory, selectable_);
    Attach(window_);
    FitToCaption();
}

std::string Label::Caption() const {
    return ToText(WindowText(window_));
}

void Label::SetCaption(std::string_view caption) {
    SetWindowTextW(window_, ToWide(caption).c_str());
    FitToCaption();
}

// Grows to the right from the top-left corner. A selectable label keeps room
// for the caret at the end of its text, so that its text never scrolls.
void Label::FitToCaption() {
    const SIZE text = TextSize(window_, font_, WindowText(window_));
    const int width = text.cx + (selectable_ ? 2 : 0);
    const int height = LineHeight(window_, font_);
    SetWindowPos(window_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace classlib::win32
