#include "classlib/win32/controls.h"
#include "classlib/win32/text.h"

namespace classlib::win32 {

Edit::Edit(const ControlDescription& description, ChildFactory& factory)
    : TEdit(description.name),
      window_(factory.Create(L"EDIT", ToWide(description.PropertyOr("text", "")),
                             WS_GROUP | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                             factory.Scaled(description.geometry))) {
    Attach(window_);
    // 0 lifts the single-line limit of 32,767 characters to the largest.
    SendMessageW(window_, EM_SETLIMITTEXT, 0, 0);
    if (const std::string* name = description.Property("accessibleName"))
        designedName_ = ToWide(*name);
}

// The annotation service is a COM server of its own, loaded at the first
// annotation: just before the window shows, and so before focus comes to
// the box, which is when a screen reader first asks for its name.
void Edit::Shown() noexcept {
    if (designedName_.empty()) return;
    accessibleName_ = AccessibleName(window_, designedName_);
    designedName_.clear();
}

std::string Edit::Text() const {
    return ToText(WindowText(window_));
}

// An EDIT's text ends at a NUL: the system takes no length here.
void Edit::SetText(std::string_view text) {
    SetWindowTextW(window_, ToWide(text).c_str());
}

void Edit::Place(const ControlDescription& description, const Layout& layout) {
    MoveTo(window_, layout.Scaled(description.geometry));
}

} // namespace classlib::win32
