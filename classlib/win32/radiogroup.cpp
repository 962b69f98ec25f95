#include "classlib/win32/controls.h"
#include "classlib/win32/text.h"

namespace classlib::win32 {
namespace {

// In the line height of the form's font at the layout's DPI. `frame` is in
// the form's pixels.
Rect ItemPlace(const Rect& frame, const Layout& layout, int index, int count) {
    return RadioItemPlace(frame, layout.Meter().LineHeight(), index, count,
                          static_cast<int>(layout.Dpi()));
}

} // namespace

RadioGroup::RadioGroup(const ControlModel& model, ChildFactory& factory)
    : TRadioGroup(model.name),
      frame_(factory.Create(L"BUTTON", ToWide(model.text), WS_GROUP | BS_GROUPBOX, 0,
                            factory.Scaled(model.place))) {
    Attach(frame_);
    const int count = static_cast<int>(model.items.size());
    const Rect frame = factory.Scaled(model.place);
    for (int i = 0; i < count; ++i) {
        // The first item starts the dialog group; the control after the
        // last starts the next one.
        const DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
        HWND item = factory.Create(L"BUTTON", ToWide(model.items[static_cast<std::size_t>(i)].text),
                                   style, 0, ItemPlace(frame, factory, i, count));
        Attach(item);
        items_.push_back(item);
    }
    SetItemIndex(model.itemIndex);
}

std::string RadioGroup::Item(int index) const {
    return index >= 0 && index < ItemCount() ? ToText(WindowText(ItemHandle(index)))
                                             : std::string();
}

int RadioGroup::ItemIndex() const {
    for (int i = 0; i < ItemCount(); ++i)
        if (SendMessageW(ItemHandle(i), BM_GETCHECK, 0, 0) == BST_CHECKED) return i;
    return -1;
}

void RadioGroup::SetItemIndex(int index) {
    if (index < 0 || index >= ItemCount()) return;
    for (int i = 0; i < ItemCount(); ++i)
        SendMessageW(ItemHandle(i), BM_SETCHECK, i == index ? BST_CHECKED : BST_UNCHECKED, 0);
    KeepTabStopAtCheck();
}

HWND RadioGroup::FocusTarget() const noexcept {
    const int index = ItemIndex();
    return index >= 0 ? items_[static_cast<std::size_t>(index)] : nullptr;
}

void RadioGroup::Notify(WORD code) noexcept {
    if (code == BN_CLICKED) KeepTabStopAtCheck();
}

void RadioGroup::Place(const ControlModel& model, const Layout& layout) {
    const Rect frame = layout.Scaled(model.place);
    MoveTo(frame_, frame);
    const int count = ItemCount();
    for (int i = 0; i < count; ++i) MoveTo(ItemHandle(i), ItemPlace(frame, layout, i, count));
}

// The button control moves WS_TABSTOP with the check itself; done here too
// so that Tab finds the checked item whatever the control does.
void RadioGroup::KeepTabStopAtCheck() const noexcept {
    for (HWND item : items_) {
        const LONG_PTR style = GetWindowLongPtrW(item, GWL_STYLE);
        const bool checked = SendMessageW(item, BM_GETCHECK, 0, 0) == BST_CHECKED;
        const LONG_PTR wanted = checked ? style | WS_TABSTOP : style & ~LONG_PTR{WS_TABSTOP};
        if (wanted != style) SetWindowLongPtrW(item, GWL_STYLE, wanted);
    }
}

} // namespace classlib::win32
