#include "classlib/web/controls.h"

#include <emscripten.h>

namespace classlib::web {
namespace {

Handle Create(const Place& place, Kind kind, bool selectable = false) {
    const ControlDescription& description = place.description;
    const std::u16string name = TextToUtf16(description.name);
    const Rect& r = description.geometry;
    const Handle element =
        web_create_control(place.form, static_cast<int>(kind), name.data(), name.size(), r.left,
                           r.top, r.width, r.height, selectable ? 1 : 0);
    if (const std::string* accessible = description.Property("accessibleName")) {
        const std::u16string units = TextToUtf16(*accessible);
        web_set_accessible_name(element, units.data(), units.size());
    }
    return element;
}

bool Selectable(const ControlDescription& description) {
    return description.PropertyOr("textInteractionFlags", "").find("TextSelectableByMouse") !=
           std::string::npos;
}

} // namespace

Label::Label(const Place& place)
    : TLabel(place.description.name),
      element_(Create(place, Kind::Label, Selectable(place.description))) {
    SetCaption(place.description.PropertyOr("text", ""));
}

Edit::Edit(const Place& place)
    : TEdit(place.description.name), element_(Create(place, Kind::Edit)) {
    SetText(place.description.PropertyOr("text", ""));
}

Button::Button(const Place& place)
    : TButton(place.description.name), element_(Create(place, Kind::Button)) {
    SetTextOf(element_, place.description.PropertyOr("text", ""));
    web_listen_click(element_, this);
}

RadioGroup::RadioGroup(const Place& place)
    : TRadioGroup(place.description.name), element_(Create(place, Kind::RadioGroup)),
      items_(place.description.List("Items")) {
    for (const std::string& item : items_) {
        const std::u16string units = TextToUtf16(item);
        web_add_radio_item(element_, units.data(), units.size());
    }
    web_arrange_radio_items(element_);
    // One item is always selected: the described one, else the first.
    web_set_radio_index(element_, 0);
    SetItemIndex(place.description.NumberOr("ItemIndex", 0));
}

std::string RadioGroup::Item(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) return {};
    return items_[static_cast<std::size_t>(index)];
}

Handle ElementOf(const TControl& control) {
    if (const auto* label = dynamic_cast<const Label*>(&control)) return label->Element();
    if (const auto* edit = dynamic_cast<const Edit*>(&control)) return edit->Element();
    if (const auto* button = dynamic_cast<const Button*>(&control)) return button->Element();
    if (const auto* group = dynamic_cast<const RadioGroup*>(&control)) return group->Element();
    return 0;
}

} // namespace classlib::web

// A click on a button of ours, from dom.js: through the event dispatch,
// which catches whatever the handler throws, so nothing reaches the page's
// event loop.
extern "C" EMSCRIPTEN_KEEPALIVE void web_clicked(classlib::TButton* button) {
    button->Click();
}
