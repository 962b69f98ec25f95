#include "classlib/backend.h"
#include "classlib/startuperror.h"
#include "classlib/web/controls.h"
#include "classlib/web/dom.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace classlib::web {
namespace {

std::unique_ptr<TControl> MakeControl(const ControlDescription& control, const Place& place) {
    switch (ClassOf(control)) {
    case ControlClass::Label:
        return std::make_unique<Label>(place);
    case ControlClass::Edit:
        return std::make_unique<Edit>(place);
    case ControlClass::Button:
        return std::make_unique<Button>(place);
    case ControlClass::RadioGroup:
        return std::make_unique<RadioGroup>(place);
    }
    return nullptr; // not reached: ClassOf names one of the four
}

// A negative height is the character height in pixels, as in CSS.
int FontPixels(const ControlDescription& window) {
    const int height = window.NumberOr("FontHeight", -11);
    return height < 0 ? -height : height;
}

class WebForm final : public backend::NativeForm {
public:
    explicit WebForm(const FormDescription& description) {
        const ControlDescription& window = description.window;
        const std::u16string title = TextToUtf16(window.PropertyOr("windowTitle", ""));
        const std::u16string family = TextToUtf16(window.PropertyOr("font.family", ""));
        element_ =
            web_create_window(title.data(), title.size(), window.geometry.width,
                              window.geometry.height, ColourOf(window) == FormColour::White ? 1 : 0,
                              family.data(), family.size(), FontPixels(window));
        for (const ControlDescription& control : window.children) Create(control);
        for (const ControlDescription& control : window.children) SetBuddy(control);
        SetTabOrder(description.tabOrder);
    }

    TControl* Control(std::string_view name) const override {
        const auto found = controls_.find(name);
        return found == controls_.end() ? nullptr : found->second.get();
    }

    void Show() override { web_show(element_); }

private:
    void Create(const ControlDescription& control) {
        controls_.emplace(control.name, MakeControl(control, Place{element_, control}));
    }

    void SetBuddy(const ControlDescription& control) {
        const std::string* buddy = control.Property("buddy");
        if (buddy == nullptr) return;
        const auto* label = dynamic_cast<const Label*>(Control(control.name));
        const TControl* target = Control(*buddy);
        if (label == nullptr || target == nullptr)
            throw EStartupError(control.name + ": buddy \"" + *buddy + "\" is not a control");
        web_set_buddy(label->Element(), ElementOf(*target));
    }

    void SetTabOrder(const std::vector<std::string>& order) {
        for (const std::string& name : order) {
            const TControl* stop = Control(name);
            if (stop == nullptr) throw EStartupError("tab stop \"" + name + "\" is not a control");
            web_add_tab_stop(element_, ElementOf(*stop));
        }
    }

    Handle element_ = 0;
    std::map<std::string, std::unique_ptr<TControl>, std::less<>> controls_;
};

} // namespace
} // namespace classlib::web

namespace classlib::backend {

std::unique_ptr<NativeForm> CreateNativeForm(const FormDescription& description) {
    return std::make_unique<web::WebForm>(description);
}

} // namespace classlib::backend
