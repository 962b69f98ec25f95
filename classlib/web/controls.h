#pragma once
// The controls of a page: each neutral control over the element dom.js made
// for it, which it reads and writes whenever the program asks, so that the
// program always sees what the page shows.

#include "classlib/controls.h"
#include "classlib/description.h"
#include "classlib/web/dom.h"

#include <string>
#include <string_view>
#include <vector>

namespace classlib::web {

// Where a control is made: the window's element in the page.
struct Place {
    Handle form;
    const ControlDescription& description;
};

class Label final : public TLabel {
public:
    explicit Label(const Place& place);
    std::string Caption() const override { return TextOf(element_); }
    void SetCaption(std::string_view caption) override { SetTextOf(element_, caption); }
    Handle Element() const noexcept { return element_; }

private:
    Handle element_;
};

class Edit final : public TEdit {
public:
    explicit Edit(const Place& place);
    std::string Text() const override { return TextOf(element_); }
    void SetText(std::string_view text) override { SetTextOf(element_, text); }
    Handle Element() const noexcept { return element_; }

private:
    Handle element_;
};

class Button final : public TButton {
public:
    explicit Button(const Place& place);
    std::string Caption() const override { return TextOf(element_); }
    Handle Element() const noexcept { return element_; }

private:
    Handle element_;
};

class RadioGroup final : public TRadioGroup {
public:
    explicit RadioGroup(const Place& place);
    int ItemCount() const override { return web_radio_count(element_); }
    std::string Item(int index) const override;
    int ItemIndex() const override { return web_radio_index(element_); }
    void SetItemIndex(int index) override { web_set_radio_index(element_, index); }
    Handle Element() const noexcept { return element_; }

private:
    Handle element_;
    std::vector<std::string> items_;
};

// The element of a control of ours, or 0 for another.
Handle ElementOf(const TControl& control);

} // namespace classlib::web
