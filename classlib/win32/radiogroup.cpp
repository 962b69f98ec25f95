#include "classlib/win32/controls.h"
#include "classlib/win32/keypress.h"
#include "classlib/win32/text.h"

#include <commctrl.h>

namespace classlib::win32 {
namespace {

constexpr UINT_PTR kItemKeys = 1;

// The dialog manager would move the check round the group by itself; an
// item takes the arrows the key rules move the selection with instead, so
// that where a move lands is the rules'.
LRESULT CALLBACK ItemKeys(HWND item, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                          DWORD_PTR group) {
    switch (message) {
    case WM_GETDLGCODE: {
        const LRESULT code = DefSubclassProc(item, message, wParam, lParam);
        return TakesArrow(ControlClass::RadioGroup, lParam) ? code | DLGC_WANTARROWS : code;
    }
    case WM_KEYDOWN:
        if (const int step = StepOf(ActionOf(ControlClass::RadioGroup, wParam)); step != 0) {
            reinterpret_cast<RadioGroup*>(group)->MoveSelection(step);
            return 0;
        }
        break;
    case WM_NCDESTROY:
        RemoveWindowSubclass(item, ItemKeys, id);
        break;
    }
    return DefSubclassProc(item, message, wParam, lParam);
}

} // namespace

RadioGroup::RadioGroup(const ControlModel& model, ChildFactory& factory)
    : TRadioGroup(model.name),
      frame_(factory.Create(L"BUTTON", ToWide(model.text), WS_GROUP | BS_GROUPBOX, 0,
                            factory.Scaled(model.place))) {
    Attach(frame_);
    // Each item where the model places it, scaled to the form's DPI as
    // every other designed figure is.
    const int count = static_cast<int>(model.items.size());
    for (int i = 0; i < count; ++i) {
        const RadioItemModel& described = model.items[static_cast<std::size_t>(i)];
        // The first item starts the dialog group; the control after the
        // last starts the next one.
        const DWORD style = BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP | WS_TABSTOP : 0);
        HWND item = factory.Create(L"BUTTON", ToWide(described.text), style, 0,
                                   factory.Scaled(described.place));
        Attach(item);
        SetWindowSubclass(item, ItemKeys, kItemKeys, reinterpret_cast<DWORD_PTR>(this));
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
    MoveTo(frame_, layout.Scaled(model.place));
    for (int i = 0; i < ItemCount(); ++i)
        MoveTo(ItemHandle(i), layout.Scaled(model.items[static_cast<std::size_t>(i)].place));
}

// Checked, then focused as Tab would focus it.
void RadioGroup::MoveSelection(int step) noexcept {
    const int index = Wrapped(ItemIndex(), step, ItemCount());
    if (index < 0) return;
    SetItemIndex(index);
    SendMessageW(GetParent(frame_), WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(ItemHandle(index)),
                 TRUE);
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
