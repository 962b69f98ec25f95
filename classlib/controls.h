#pragma once
// The controls the window units use, as the program sees them. Each back end
// implements them over its native controls; a window unit reads and writes
// them only through what is declared here. Texts go in and out as UTF-8
// bytes; the number rules look only at ASCII bytes.

#include "classlib/events.h"

#include <string>
#include <string_view>

namespace classlib {

// Anything a description names.
class TObject {
public:
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    // The name the description gives it ("PortButton").
    const std::string& Name() const noexcept { return name_; }

protected:
    explicit TObject(std::string name) : name_(std::move(name)) {}

private:
    std::string name_;
};

// A control on a window.
class TControl : public TObject {
public:
    // Binds `handler` to the event named as in a description ("OnClick").
    // False if the control has no such event.
    virtual bool SetEventHandler(std::string_view event, EventHandler handler);

protected:
    using TObject::TObject;
};

// A caption that sizes itself to its text, growing to the right from its
// top-left corner, with the window's colour behind it. A description may make
// it selectable by mouse, so that its text can be copied.
class TLabel : public TControl {
public:
    virtual std::string Caption() const = 0;
    virtual void SetCaption(std::string_view caption) = 0;

protected:
    using TControl::TControl;
};

// A single-line edit box without length limit. Focus from the keyboard
// selects all its text; a mouse click only places the cursor.
class TEdit : public TControl {
public:
    virtual std::string Text() const = 0;
    virtual void SetText(std::string_view text) = 0;

protected:
    using TControl::TControl;
};

// A push button with an OnClick event, raised by a mouse click or by Space
// while it has focus. Never a default or cancel button: Enter and Escape
// click nothing.
class TButton : public TControl {
public:
    virtual std::string Caption() const = 0;
    bool SetEventHandler(std::string_view event, EventHandler handler) override;

    // What the back end calls when the user clicks: runs OnClick through the
    // event dispatch.
    void Click() noexcept;

protected:
    using TControl::TControl;

private:
    EventHandler onClick_;
};

// A framed group of radio items in one column, one of which is always
// selected. Tab stops only at the selected item; the arrow keys move the
// selection, wrapping at either end.
class TRadioGroup : public TControl {
public:
    virtual int ItemCount() const = 0;
    virtual std::string Item(int index) const = 0;
    // The selected item, counted from 0.
    virtual int ItemIndex() const = 0;
    // An index the group does not have is ignored: the selection cannot be
    // cleared.
    virtual void SetItemIndex(int index) = 0;

protected:
    using TControl::TControl;
};

} // namespace classlib
