#include "classlib/form.h"

#include "classlib/application.h"
#include "classlib/backend.h"
#include "classlib/messagebox.h"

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

std::string TForm::TextOf(std::size_t control) const {
    TControl* found = FindControl(model_.controls[control].name);
    if (const auto* label = dynamic_cast<const TLabel*>(found)) return label->Caption();
    if (const auto* edit = dynamic_cast<const TEdit*>(found)) return edit->Text();
    return {};
}

// The texts of the announced controls, in reading order.
std::vector<std::string> TForm::AnnouncedTexts() const {
    std::vector<std::string> texts;
    for (const std::size_t at : model_.readingOrder)
        if (model_.controls[at].announced) texts.push_back(TextOf(at));
    return texts;
}

// Each announced control the command changed, in reading order: a box by
// its name, a result with its caption, put together as a box's text is
// shortened, so that it stays short whatever the text.
std::string TForm::Announcement(const std::vector<std::string>& before) const {
    std::string told;
    std::size_t seen = 0;
    for (const std::size_t at : model_.readingOrder) {
        const ControlModel& control = model_.controls[at];
        if (!control.announced) continue;
        std::string text = TextOf(at);
        if (seen >= before.size() || text == before[seen++]) continue;
        std::string name = control.accessibleName;
        for (const ControlModel& other : model_.controls)
            if (name.empty() && other.buddy == at) name = other.text;
        if (!told.empty()) told += ", ";
        if (!name.empty())
            told += name + ": " + text;
        else if (control.caption)
            told += text + " " + TextOf(*control.caption);
        else
            told += text;
    }
    return BoxText(told);
}

void TForm::Run(const EventHandler& handler, TObject* sender) {
    const std::vector<std::string> before = AnnouncedTexts();
    handler(sender);
    // A command that changed nothing tells its results again.
    if (std::string told = Announcement(before); !told.empty()) told_ = std::move(told);
    if (!told_.empty()) native_->Announce(told_);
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
        else if (target == nullptr ||
                 !target->SetEventHandler(
                     binding.event,
                     [this, run = handler->second](TObject* sender) { Run(run, sender); }))
            errors.push_back(where + " is not an event of that control");
    }
    if (errors.empty()) return;
    std::string message = "window " + Name() + " of class " + description_.className;
    for (const std::string& error : errors) message += "\n  " + error;
    throw EStartupError(message);
}

} // namespace classlib
