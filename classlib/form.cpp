#include "classlib/form.h"

#include "classlib/backend.h"

namespace classlib {
namespace {

// Every control of the description, the window itself first.
template <class Visit> void ForEachControl(const ControlDescription& control, Visit&& visit) {
    visit(control);
    for (const ControlDescription& child : control.children) ForEachControl(child, visit);
}

} // namespace

TForm::TForm(std::string_view description) : TForm(ReadFormDescription(description)) {}

TForm::TForm(FormDescription description)
    : TObject(description.window.name), description_(std::move(description)),
      native_(backend::CreateNativeForm(description_)) {}

TForm::~TForm() = default;

TControl* TForm::FindControl(std::string_view name) const {
    return native_->Control(name);
}

void TForm::MissingControl(std::string_view name, std::string_view kind) const {
    throw EStartupError("window " + Name() + " of class " + description_.className +
                        " has no control \"" + std::string(name) + "\" of the class its field " +
                        "needs (" + std::string(kind) + ")");
}

void TForm::BindEvents(const ResolvedTable& handlers) {
    std::vector<std::string> errors;
    ForEachControl(description_.window, [&](const ControlDescription& control) {
        for (const auto& [property, handlerName] : control.properties) {
            if (!IsEventProperty(property)) continue;
            const std::string where = control.name + "." + property;
            const auto handler = handlers.find(handlerName);
            TControl* target = FindControl(control.name);
            if (handler == handlers.end())
                errors.push_back(where + " is bound to the handler \"" + handlerName +
                                 "\", which the window class does not have");
            else if (target == nullptr || !target->SetEventHandler(property, handler->second))
                errors.push_back(where + " is not an event of that control");
        }
    });
    if (errors.empty()) return;
    std::string message = "window " + Name() + " of class " + description_.className;
    for (const std::string& error : errors) message += "\n  " + error;
    throw EStartupError(message);
}

} // namespace classlib
