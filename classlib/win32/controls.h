#pragma once
// Our controls over the system's own: each is a thin class over its child
// window(s), made on the form by a ChildFactory.

#include "classlib/controls.h"
#include "classlib/win32/accessible.h"
#include "classlib/win32/child.h"

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace classlib::win32 {

// A STATIC sized to its caption. Made selectable by the model, it is a
// read-only borderless EDIT instead: mouse selection, Ctrl+C and the edit's
// own context menu, but no Tab stop.
class Label final : public TLabel, public Child {
public:
    Label(const ControlModel& model, ChildFactory& factory);

    std::string Caption() const override;
    void SetCaption(std::string_view caption) override;
    void Place(const ControlModel& model, const Layout& layout) override;
    HWND Handle() const noexcept override { return window_; }

private:
    HWND window_;
    bool selectable_;
};

// A single-line EDIT without length limit. Keyboard focus through the dialog
// manager selects all where the model says so (the box asks for
// DLGC_HASSETSEL); a click only places the caret.
class Edit final : public TEdit, public Child {
public:
    Edit(const ControlModel& model, ChildFactory& factory);

    std::string Text() const override;
    void SetText(std::string_view text) override;
    void BeforeDestroy() noexcept override;
    void Place(const ControlModel& model, const Layout& layout) override;
    HWND Handle() const noexcept override { return window_; }
    // Gives the box its designed name for screen readers, once: when the
    // first of them asks for the box (its WM_GETOBJECT).
    void GiveAccessibleName() noexcept;

private:
    HWND window_;
    std::wstring designedName_; // for screen readers, given once asked for
    AccessibleName accessibleName_;
};

// A push button that never becomes the default one: Enter and Escape click
// nothing, even while it has focus; Space clicks it.
class Button final : public TButton, public Child {
public:
    Button(const ControlModel& model, ChildFactory& factory);

    std::string Caption() const override;
    void Notify(WORD code) noexcept override;
    void Place(const ControlModel& model, const Layout& layout) override;
    HWND Handle() const noexcept override { return window_; }

private:
    HWND window_;
};

// A group box without caption with one auto radio button per item inside
// it, siblings on the form. The items form one dialog group: Tab stops only
// at the checked item; the arrow keys move the check as the key rules say.
class RadioGroup final : public TRadioGroup, public Child {
public:
    RadioGroup(const ControlModel& model, ChildFactory& factory);

    int ItemCount() const override { return static_cast<int>(items_.size()); }
    std::string Item(int index) const override;
    int ItemIndex() const override;
    void SetItemIndex(int index) override;
    void Notify(WORD code) noexcept override;
    void Place(const ControlModel& model, const Layout& layout) override;

    HWND Handle() const noexcept override { return frame_; }
    HWND FocusTarget() const noexcept override;
    HWND ItemHandle(int index) const { return items_.at(static_cast<std::size_t>(index)); }
    // Moves the check by `step` items, round them, and focuses the item.
    void MoveSelection(int step) noexcept;

private:
    void KeepTabStopAtCheck() const noexcept;

    HWND frame_;
    std::vector<HWND> items_;
};

} // namespace classlib::win32
