#include "classlib/backend.h"
#include "classlib/web/controls.h"
#include "classlib/web/dom.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace classlib::web {
namespace {

struct Made {
    std::unique_ptr<TControl> control;
    Handle element;
};

template <class C> Made Make(const ControlModel& control, Handle form) {
    auto made = std::make_unique<C>(form, control);
    const Handle element = made->Get();
    return {std::move(made), element};
}

constexpr backend::ControlMakers<Made, Handle> kMakers{.label = Make<Label>,
                                                       .edit = Make<Edit>,
                                                       .button = Make<Button>,
                                                       .radioGroup = Make<RadioGroup>};

class WebForm final : public backend::NativeForm {
public:
    explicit WebForm(const FormModel& model) {
        const std::u16string title = TextToUtf16(model.title);
        const std::u16string family = TextToUtf16(model.font.family);
        element_ = web_create_window(title.data(), title.size(), model.clientWidth,
                                     model.clientHeight, model.colour == FormColour::White ? 1 : 0,
                                     family.data(), family.size(), model.font.pixels);
        std::vector<Handle> elements; // one for each control of the model, in its order
        for (const ControlModel& control : model.controls) {
            Made made = backend::MakeControl(kMakers, control, element_);
            elements.push_back(made.element);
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
    std::map<std::string, std::unique_ptr<TControl>, std::less<>> controls_;
};

} // namespace
} // namespace classlib::web

namespace classlib::backend {

std::unique_ptr<NativeForm> CreateNativeForm(const FormModel& model) {
    return std::make_unique<web::WebForm>(model);
}

} // namespace classlib::backend
