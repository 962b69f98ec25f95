/*
 * Builds each control by having the page create its element first and then filling it through the
 * handle that comes back. The Element base is constructed before a control's own body runs, so the
 * handle is ready there for the text, the click or the radio items. Texts cross to the page as a
 * pointer and a length.
 */
#include "classlib/web/controls.h"

#include <emscripten.h>

namespace classlib::web {

Element::Element(Handle form, const ControlModel& model, Kind kind) {
    const std::u16string name = TextToUtf16(model.name);
    const Rect& r = model.place;
    element_ = web_create_control(form, static_cast<int>(kind), name.data(), name.size(), r.left,
                                  r.top, r.width, r.height, model.selectable ? 1 : 0,
                                  model.keyFocusSelectsAll ? 1 : 0);
    if (!model.accessibleName.empty()) {
        const std::u16string units = TextToUtf16(model.accessibleName);
        web_set_accessible_name(element_, units.data(), units.size());
    }
}

Label::Label(Handle form, const ControlModel& model)
    : TLabel(model.name), Element(form, model, Kind::Label) {
    SetCaption(model.text);
}

Edit::Edit(Handle form, const ControlModel& model)
    : TEdit(model.name), Element(form, model, Kind::Edit) {
    SetText(model.text);
}

Button::Button(Handle form, const ControlModel& model)
    : TButton(model.name), Element(form, model, Kind::Button) {
    SetTextOf(Get(), model.text);
    web_listen_click(Get(), this);
}

// Each item where the model places it, relative to the group's frame.
RadioGroup::RadioGroup(Handle form, const ControlModel& model)
    : TRadioGroup(model.name), Element(form, model, Kind::RadioGroup) {
    for (const RadioItemModel& item : model.items) {
        // The page is asked only for the count and the selected index, so Item answers from this
        // copy.
        items_.push_back(item.text);
        const std::u16string units = TextToUtf16(item.text);
        web_add_radio_item(Get(), units.data(), units.size(), item.place.top - model.place.top,
                           item.place.height);
    }
    // Comes after the loop, so that the item to select already exists.
    SetItemIndex(model.itemIndex);
}

std::string RadioGroup::Item(int index) const {
    // An index out of range gives an empty text, not an exception.
    if (index < 0 || index >= static_cast<int>(items_.size())) return {};
    return items_[static_cast<std::size_t>(index)];
}

Handle ElementOf(const TControl& control) {
    // TControl and Element meet only in the finished control, so getting from one to the other
    // takes a cast at run time.
    const auto* element = dynamic_cast<const Element*>(&control);
    return element != nullptr ? element->Get() : 0;
}

} // namespace classlib::web

// A click on a button of ours, from dom.js: through the event dispatch,
// which catches whatever the handler throws, so nothing reaches the page's
// event loop.
extern "C" EMSCRIPTEN_KEEPALIVE void web_clicked(classlib::TButton* button) {
    button->Click();
}
