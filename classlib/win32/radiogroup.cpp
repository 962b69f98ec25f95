#include "classlib/win32/controls.h"
#include "classlib/win32/text.h"

#include <algorithm>

namespace classlib::win32 {
namespace {

// Items share the frame's height below a caption-high top margin evenly,
// each as wide as the frame allows. `frame` is in the form's pixels.
Rect ItemPlace(const Rect& frame, const Layout& layout, int index, int count) {
    const int lineHeight = layout.Meter().LineHeight();
    const int itemArea = frame.height - lineHeight - layout.Scaled(5);
    const int itemHeight = std::max(itemArea / count, 1);
    const int topMargin = lineHeight + layout.Scaled(1) + (itemArea % count) / 2;
    return {frame.left + layout.Scaled(8), frame.top + topMargin + index * itemHeight,
            std::max(frame.width - layout.Scaled(10), 1), itemHeight};
}

} // namespace

RadioGroup::RadioGroup(const ControlDescription& description, ChildFactory& factory)
    : TRadioGroup(description.name),
      frame_(factory.Create(L"BUTTON", ToWide(description.PropertyOr("title", "")),
                            WS_GROUP | BS_GROUPBOX, 0, factory.Scaled(description.geometry))) {
    Attach(frame_);
    const std::vector<std::string>& items = description.List("Items");
    const int count = static_cast<int>(items.size());
    const Rect frame = factory.Scaled(description.geometry);
    for (int i = 0; i < count; ++i) {
        // The first item starts the dialog group; the control after the
        // last starts the next one.
        const DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
        HWND item = factory.Create(L"BUTTON", ToWide(items[static_cast<std::size_t>(i)]), style, 0,
                                   ItemPlace(frame, factory, i, count));
        Attach(item);
        items_.push_back(item);
    }
    if (!items_.empty()) {
        const int index = description.NumberOr("ItemIndex", 0);
        SetItemIndex(index >= 0 && index < count ? index : 0);
    }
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

void RadioGroup::Notify(WORD code) noexcept {
    if (code == BN_CLICKED) KeepTabStopAtCheck();
}

void RadioGroup::Place(const ControlDescription& description, const Layout& layout) {
    const Rect frame = layout.Scaled(description.geometry);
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
