#include "classlib/backend.h"
#include "classlib/keys.h"
#include "classlib/web/controls.h"
#include "classlib/web/dom.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace classlib::web {
namespace {

struct Made {
    std::unique_ptr<TControl> control;
    Handle element;
};

template <class C> Made Make(const ControlModel& control, Handle form) {
    auto made = std::make_unique<C>(form, control);
    // Read before the move, because the result holds the control as a plain TControl.
    const Handle element = made->Get();
    return {std::move(made), element};
}

constexpr backend::ControlMakers<Made, Handle> kMakers{.label = Make<Label>,
                                                       .edit = Make<Edit>,
                                                       .button = Make<Button>,
                                                       .radioGroup = Make<RadioGroup>};

// The page's names of the keys the rules speak of (its events' `key`).
const char* KeyName(Key key) {
    switch (key) {
    case Key::Tab:
        return "Tab";
    case Key::Up:
        return "ArrowUp";
    case Key::Down:
        return "ArrowDown";
    case Key::Left:
        return "ArrowLeft";
    case Key::Right:
        return "ArrowRight";
    case Key::Enter:
        return "Enter";
    case Key::Escape:
        return "Escape";
    }
    return "";
}

const char* ActionName(KeyAction action) {
    switch (action) {
    case KeyAction::FocusNext:
        return "next";
    case KeyAction::FocusPrevious:
        return "previous";
    case KeyAction::SelectNext:
        return "selectNext";
    case KeyAction::SelectPrevious:
        return "selectPrevious";
    case KeyAction::Nothing:
        return "nothing";
    case KeyAction::Native:
        break;
    }
    return "";
}

// The key rules for a control of class `focused`, as the page reads them:
// "press action" pairs, blank-separated, for every press the rules do not
// leave to the page's engine. A press is the key's name after "Mod+" for
// Ctrl, Alt or Meta held and "Shift+" for Shift.
std::string KeyRulesOf(ControlClass focused) {
    std::string rules;
    for (const Key key : kRuledKeys)
        for (const bool command : {false, true})
            for (const bool shift : {false, true}) {
                const KeyAction action = ActionOf(focused, {key, shift, command});
                if (action == KeyAction::Native) continue;
                if (!rules.empty()) rules += ' ';
                rules += std::string(command ? "Mod+" : "") + (shift ? "Shift+" : "") +
                         KeyName(key) + ' ' + ActionName(action);
            }
    return rules;
}

// Given once to the page, which carries them out for each kind of control.
void GiveKeyRules() {
    constexpr std::pair<ControlClass, Kind> kKinds[] = {
        {ControlClass::Label, Kind::Label},
        {ControlClass::Edit, Kind::Edit},
        {ControlClass::Button, Kind::Button},
        {ControlClass::RadioGroup, Kind::RadioGroup}};
    for (const auto& [focused, kind] : kKinds) {
        const std::u16string rules = TextToUtf16(KeyRulesOf(focused));
        web_set_key_rules(static_cast<int>(kind), rules.data(), rules.size());
    }
}

class WebForm final : public backend::NativeForm {
public:
    explicit WebForm(const FormModel& model) {
        const std::u16string title = TextToUtf16(model.title);
        const std::u16string family = TextToUtf16(model.font.family);
        element_ =
            web_create_window(title.data(), title.size(), model.clientWidth, model.clientHeight,
                              model.colour == FormColour::White ? 1 : 0, family.data(),
                              family.size(), model.font.pixels, model.leastClientHeight);
        GiveKeyRules();
        // Made in the model's z-order, the order of the window's elements.
        std::vector<Handle> elements(model.controls.size()); // in the model's order
        for (const std::size_t index : model.zOrder) {
            const ControlModel& control = model.controls[index];
            Made made = backend::MakeControl(kMakers, control, element_);
            elements[index] = made.element;
            controls_.emplace(control.name, std::move(made.control));
        }
        // The model makes a buddy only of a label.
        for (std::size_t i = 0; i < model.controls.size(); ++i)
            if (const auto buddy = model.controls[i].buddy)
                web_set_buddy(elements[i], elements[*buddy]);
        for (const std::size_t stop : model.tabOrder) web_add_tab_stop(element_, elements[stop]);
        if (model.narrow) {
            web_set_narrow_window(element_, model.narrow->clientWidth, model.narrow->clientHeight);
            for (std::size_t i = 0; i < elements.size(); ++i)
                web_set_narrow_place(elements[i], model.narrow->places[i].left,
                                     model.narrow->places[i].top);
        }
        for (const std::size_t at : model.readingOrder) web_read_next(element_, elements[at]);
        if (model.firstFocus) firstFocus_ = elements[*model.firstFocus];
    }

    // Null for an unknown name. The form keeps ownership, so the pointer is good only while the
    // form lives.
    TControl* Control(std::string_view name) const override {
        const auto found = controls_.find(name);
        return found == controls_.end() ? nullptr : found->second.get();
    }

    void Show() override { web_show(element_, firstFocus_); }

    void Announce(std::string_view text) override {
        const std::u16string units = TextToUtf16(text);
        web_announce(element_, units.data(), units.size());
    }

private:
    Handle element_ = 0;
    Handle firstFocus_ = 0; // the model's first focus; 0: none
    // The std::less<> lets find take a string_view without building a string from it.
    std::map<std::string, std::unique_ptr<TControl>, std::less<>> controls_;
};

} // namespace
} // namespace classlib::web

namespace classlib::backend {

std::unique_ptr<NativeForm> CreateNativeForm(const FormModel& model) {
    return std::make_unique<web::WebForm>(model);
}

} // namespace classlib::backend
