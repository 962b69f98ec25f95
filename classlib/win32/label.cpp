#include "classlib/win32/controls.h"
#include "classlib/win32/text.h"

namespace classlib::win32 {
namespace {

// A label grows to the right from its top-left corner, as wide as its text
// on every back end.
SIZE FittedSize(const TextMeter& meter, std::wstring_view caption) {
    return {meter.Width(caption), meter.LineHeight()};
}

Rect FittedPlace(const ControlModel& model, const Layout& layout, std::wstring_view caption) {
    const SIZE size = FittedSize(layout.Meter(), caption);
    return {layout.Scaled(model.place.left), layout.Scaled(model.place.top), size.cx, size.cy};
}

// Text flush with the corner, as a STATIC draws it. A new font puts an
// edit's margins back to the font's, so this follows every one.
void SetFlushMargins(HWND window) noexcept {
    SendMessageW(window, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

// Made at its fitted size at once: a resize after creation would cost each
// label another round of window messages at start-up. A caption is data:
// "&" is shown, not taken as a mnemonic. A selectable one does not scroll
// (no ES_AUTOHSCROLL), so that its text stays put with the caret at its end.
HWND CreateLabelWindow(const ControlModel& model, ChildFactory& factory, bool selectable) {
    const std::wstring caption = ToWide(model.text);
    const Rect place = FittedPlace(model, factory, caption);
    if (!selectable)
        return factory.Create(L"STATIC", caption, WS_GROUP | SS_LEFT | SS_NOPREFIX, 0, place);
    HWND window = factory.Create(L"EDIT", caption, WS_GROUP | ES_READONLY, 0, place);
    SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
    SetFlushMargins(window);
    return window;
}

} // namespace

Label::Label(const ControlModel& model, ChildFactory& factory)
    : TLabel(model.name), selectable_(model.selectable) {
    window_ = CreateLabelWindow(model, factory, selectable_);
    Attach(window_);
}

std::string Label::Caption() const {
    return ToText(WindowText(window_));
}

// Measured in the font the label has now, whatever DPI it was made for;
// sized first, so that a selectable one has room for the text it takes.
void Label::SetCaption(std::string_view caption) {
    const std::wstring text = ToWide(caption);
    const auto font = reinterpret_cast<HFONT>(SendMessageW(window_, WM_GETFONT, 0, 0));
    const SIZE size = FittedSize(TextMeter(window_, font), text);
    SetWindowPos(window_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowTextW(window_, text.c_str());
}

// The caption it shows now, which a command may have set, not the designed
// one.
void Label::Place(const ControlModel& model, const Layout& layout) {
    if (selectable_) SetFlushMargins(window_);
    MoveTo(window_, FittedPlace(model, layout, WindowText(window_)));
}

} // namespace classlib::win32
