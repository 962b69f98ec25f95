#pragma once
// The base of our windows. A window class sets itself up from its Designer
// description and then binds the events the description names to the
// handlers it publishes; a name it does not publish is a start-up error.

#include "classlib/events.h"
#include "classlib/startuperror.h"

#include <QWidget>

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace classlib {

class TForm : public QWidget {
    Q_OBJECT
public:
    explicit TForm(QWidget* parent = nullptr);

    // Set by the description. A colour is named as in the designer:
    // "clBtnFace" or "clWhite"; another name is a start-up error.
    void setColor(const QString& name);
    // A negative height is the character height in pixels.
    void setFontHeight(int height);

protected:
    template <class F> using Handler = void (F::*)(QObject* sender);
    template <class F> using HandlerTable = std::vector<std::pair<std::string_view, Handler<F>>>;

    // Resolves every event binding of the description (dynamic properties
    // "OnClick" and the like, holding a handler name) against `handlers`.
    // Throws EStartupError naming each binding that cannot be resolved.
    template <class F> void BindEvents(F* self, const HandlerTable<F>& handlers);

    void showEvent(QShowEvent* event) override;

private:
    using ResolvedTable = std::map<std::string, EventHandler, std::less<>>;
    void BindEvents(const ResolvedTable& handlers);
    void BindObject(QObject* object, const ResolvedTable& handlers,
                    std::vector<std::string>& errors);

    bool shown_ = false;
};

template <class F> void TForm::BindEvents(F* self, const HandlerTable<F>& handlers) {
    ResolvedTable resolved;
    for (const auto& [name, method] : handlers)
        resolved.emplace(std::string(name),
                         [self, method](QObject* sender) { (self->*method)(sender); });
    BindEvents(resolved);
}

} // namespace classlib
