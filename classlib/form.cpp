#include "classlib/form.h"

#include <QApplication>
#include <QPalette>
#include <QVariant>

namespace classlib {
namespace {

bool IsEventProperty(const QByteArray& name) {
    return name.size() > 2 && name.left(2).toLower() == "on";
}

std::string NameOf(const QObject* object) {
    const QString name = object->objectName();
    return name.isEmpty() ? std::string(object->metaObject()->className()) : name.toStdString();
}

} // namespace

TForm::TForm(QWidget* parent) : QWidget(parent) {}

void TForm::setColor(const QString& name) {
    QPalette palette = this->palette();
    if (name == QLatin1String("clBtnFace"))
        palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    else if (name == QLatin1String("clWhite"))
        palette.setColor(QPalette::Window, Qt::white);
    else
        throw EStartupError(NameOf(this) + ": unknown colour \"" + name.toStdString() + "\"");
    setPalette(palette);
    setBackgroundRole(QPalette::Window);
    setAutoFillBackground(true);
}

void TForm::setFontHeight(int height) {
    QFont font = this->font();
    font.setPixelSize(height < 0 ? -height : height);
    setFont(font);
}

void TForm::BindEvents(const ResolvedTable& handlers) {
    std::vector<std::string> errors;
    BindObject(this, handlers, errors);
    for (QObject* child : findChildren<QObject*>()) BindObject(child, handlers, errors);
    if (errors.empty()) return;
    std::string message = "window " + NameOf(this) + " of class " + metaObject()->className();
    for (const std::string& error : errors) message += "\n  " + error;
    throw EStartupError(message);
}

// Binds the events `object` is described with; adds what could not be bound
// to `errors`.
void TForm::BindObject(QObject* object, const ResolvedTable& handlers,
                       std::vector<std::string>& errors) {
    for (const QByteArray& property : object->dynamicPropertyNames()) {
        if (!IsEventProperty(property)) continue;
        const std::string event = property.toStdString();
        const std::string handlerName =
            object->property(property.constData()).toString().toStdString();
        const std::string where = NameOf(object) + "." + event;
        const auto handler = handlers.find(handlerName);
        auto* target = dynamic_cast<TEventTarget*>(object);
        if (handler == handlers.end())
            errors.push_back(where + " is bound to the handler \"" + handlerName +
                             "\", which the window class does not have");
        else if (target == nullptr || !target->SetEventHandler(event, handler->second))
            errors.push_back(where + " is not an event of that control");
    }
}

// The first control in tab order takes the focus when the window first
// appears, whether or not the platform hands it on.
void TForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (shown_) return;
    shown_ = true;
    if (focusWidget() != nullptr) return;
    for (QWidget* next = nextInFocusChain(); next != this; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isVisibleTo(this) && next->isEnabled() &&
            next->focusProxy() == nullptr) {
            next->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
}

} // namespace classlib
