#include "classlib/form.h"

#include "classlib/application.h"
#include "classlib/backend.h"

namespace classlib {
namespace {

// The face is loaded where it becomes known: by the form whose description
// names it, before its controls are made in it.
std::unique_ptr<backend::NativeForm> CreateInFace(const FormModel& model) {
    if (const TApplication* application = Application();
        application != nullptr && !model.font.family.empty())
        application->Native().LoadFace(model.font.family);
    return backend::CreateNativeForm(model);
}

} // namespace

TForm::TForm(std::string_view description) : TForm(ReadFormDescription(description)) {}

TForm::TForm(FormDescription description)
    : TObject(description.window.name), description_(std::move(description)),
      model_(ResolveForm(description_)), native_(CreateInFace(model_)) {}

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
    for (const EventBinding& binding : model_.events) {
        const std::string where = binding.control + "." + binding.event;
        const auto handler = handlers.find(binding.handler);
        TControl* target = FindControl(binding.control);
        if (handler == handlers.end())
            errors.push_back(where + " is bound to the handler \"" + binding.handler +
                             "\", which the window class does not have");
        else if (target == nullptr || !target->SetEventHandler(binding.event, handler->second))
            errors.push_back(where + " is not an event of that control");
    }
    if (errors.empty()) return;
    std::string message = "window " + Name() + " of class " + description_.className;
    for (const std::string& error : errors) message += "\n  " + error;
    throw EStartupError(message);
}

} // namespace classlib
