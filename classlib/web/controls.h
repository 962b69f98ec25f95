#pragma once
// The controls of a page: each neutral control over the element the page made
// for it, which it reads and writes whenever the program asks, so that the
// program always sees what the page shows.

#include "classlib/controls.h"
#include "classlib/formmodel.h"
#include "classlib/web/dom.h"

#include <string>
#include <string_view>
#include <vector>

namespace classlib::web {

// What every control of a page has: the element the page made for it in the
// window's element `form`, as the model places it.
class Element {
public:
    Handle Get() const noexcept { return element_; }

protected:
    Element(Handle form, const ControlModel& model, Kind kind);

private:
    Handle element_;
};

class Label final : public TLabel, public Element {
public:
    Label(Handle form, const ControlModel& model);
    std::string Caption() const override { return TextOf(Get()); }
    void SetCaption(std::string_view caption) override { SetTextOf(Get(), caption); }
};

class Edit final : public TEdit, public Element {
public:
    Edit(Handle form, const ControlModel& model);
    std::string Text() const override { return TextOf(Get()); }
    void SetText(std::string_view text) override { SetTextOf(Get(), text); }
};

class Button final : public TButton, public Element {
public:
    Button(Handle form, const ControlModel& model);
    std::string Caption() const override { return TextOf(Get()); }
};

class RadioGroup final : public TRadioGroup, public Element {
public:
    RadioGroup(Handle form, const ControlModel& model);
    // The model's items: the page shows them all, and adds none.
    int ItemCount() const override { return static_cast<int>(items_.size()); }
    std::string Item(int index) const override;
    int ItemIndex() const override { return web_radio_index(Get()); }
    void SetItemIndex(int index) override { web_set_radio_index(Get(), index); }

private:
    std::vector<std::string> items_;
};

// The element of a control of ours, or 0 for another.
Handle ElementOf(const TControl& control);

} // namespace classlib::web
