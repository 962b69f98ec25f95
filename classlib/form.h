#pragma once
// The base of our windows. A window class is built from its stored
// description, takes its controls from it by name, and binds the events the
// description names to the handlers it publishes; a name it does not publish
// is a start-up error.

#include "classlib/controls.h"
#include "classlib/description.h"
#include "classlib/formmodel.h"
#include "classlib/startuperror.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace classlib {

namespace backend {
class NativeForm;
}

class TForm : public TObject {
public:
    ~TForm() override;

    const FormDescription& Description() const noexcept { return description_; }
    // The description resolved, as the native window was built from it.
    const FormModel& Model() const noexcept { return model_; }

    // The control the description names `name`. Throws EStartupError if it
    // has none of that name or it is not a T.
    template <class T> T& Control(std::string_view name) const;

    // The native window, for the back end and for tests of it.
    backend::NativeForm& Native() const noexcept { return *native_; }

protected:
    // Reads the description and builds the native window with every control
    // in it. Throws EStartupError for a description it cannot build.
    explicit TForm(std::string_view description);

    template <class F> using Handler = void (F::*)(TObject* sender);
    template <class F> using HandlerTable = std::vector<std::pair<std::string_view, Handler<F>>>;

    // Resolves every event binding of the description (properties "OnClick"
    // and the like, holding a handler name) against `handlers`. Throws
    // EStartupError naming each binding that cannot be resolved.
    template <class F> void BindEvents(F* self, const HandlerTable<F>& handlers);

private:
    explicit TForm(FormDescription description);

    using ResolvedTable = std::map<std::string, EventHandler, std::less<>>;
    void BindEvents(const ResolvedTable& handlers);
    TControl* FindControl(std::string_view name) const;
    // A command, told once it has run (a failure is told by its box).
    void Run(const EventHandler& handler, TObject* sender);
    std::string TextOf(std::size_t control) const;
    std::vector<std::string> AnnouncedTexts() const;
    std::string Announcement(const std::vector<std::string>& before) const;
    [[noreturn]] void MissingControl(std::string_view name, std::string_view kind) const;

    FormDescription description_;
    FormModel model_; // the native window's: it outlives that
    std::unique_ptr<backend::NativeForm> native_;
    std::string told_; // what the last command told
};

template <class T> T& TForm::Control(std::string_view name) const {
    auto* control = dynamic_cast<T*>(FindControl(name));
    if (control == nullptr) MissingControl(name, typeid(T).name());
    return *control;
}

template <class F> void TForm::BindEvents(F* self, const HandlerTable<F>& handlers) {
    ResolvedTable resolved;
    // (Not a structured binding: clang 14, which Emscripten uses, cannot
    // capture one.)
    for (const auto& handler : handlers) {
        const Handler<F> method = handler.second;
        resolved.emplace(std::string(handler.first),
                         [self, method](TObject* sender) { (self->*method)(sender); });
    }
    BindEvents(resolved);
}

} // namespace classlib
