/*
 * Builds a window's label, edit box and push button from the resolved model, each object being
 * both the Qt widget and the neutral control. A constructor puts the widget in its designed place,
 * then sets its text; later text crosses between the two sides through ToQString and ToText, and a
 * click on the widget is passed on to Click. The WidgetOf functions lead back from the neutral
 * control to its widget.
 */
#include "classlib/qt/keypress.h"
#include "classlib/qt/radiogroup.h"
#include "classlib/qt/text.h"
#include "classlib/qt/widgets.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

#include <limits>

namespace classlib::qt {
namespace {

void Place(QWidget& widget, const ControlModel& model) {
    const Rect& r = model.place;
    widget.setGeometry(r.left, r.top, r.width, r.height);
    widget.setObjectName(ToQString(model.name));
    if (!model.accessibleName.empty()) widget.setAccessibleName(ToQString(model.accessibleName));
}

} // namespace

Label::Label(const ControlModel& model, QWidget* parent) : QLabel(parent), TLabel(model.name) {
    setTextFormat(Qt::PlainText);
    Place(*this, model);
    if (model.selectable) setTextInteractionFlags(Qt::TextSelectableByMouse);
    SetCaption(model.text);
}

std::string Label::Caption() const {
    return ToText(text());
}

void Label::SetCaption(std::string_view caption) {
    // The label takes the size of its text, so of the designed place only left and top last.
    setText(ToQString(caption));
    adjustSize();
}

bool Label::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    // The size hint depends on the font, so a caption set earlier is measured again, after the
    // base class has taken in the change.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::Polish) adjustSize();
    return handled;
}

void Label::contextMenuEvent(QContextMenuEvent* event) {
    if (!(textInteractionFlags() & Qt::TextSelectableByMouse)) {
        QLabel::contextMenuEvent(event);
        return;
    }
    // Popped up, not run modally, so the event returns at once.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The selection is read when the entry is chosen, but whether the entry is enabled is settled
    // as the menu opens.
    QAction* copy = menu->addAction(
        tr("&Copy"), this, [this] { QGuiApplication::clipboard()->setText(selectedText()); });
    copy->setObjectName("edit-copy");
    copy->setShortcut(QKeySequence::Copy);
    copy->setEnabled(hasSelectedText());
    QAction* selectAll = menu->addAction(
        tr("Select &All"), this, [this] { setSelection(0, static_cast<int>(text().size())); });
    selectAll->setObjectName("select-all");
    selectAll->setShortcut(QKeySequence::SelectAll);
    menu->popup(event->globalPos());
    event->accept();
}

Edit::Edit(const ControlModel& model, QWidget* parent)
    : QLineEdit(parent), TEdit(model.name), keyFocusSelectsAll_(model.keyFocusSelectsAll) {
    // QLineEdit cuts text at 32767 characters by default, so the limit is raised before any text
    // is set.
    setMaxLength(std::numeric_limits<int>::max());
    Place(*this, model);
    SetText(model.text);
}

std::string Edit::Text() const {
    return ToText(text());
}

void Edit::SetText(std::string_view text) {
    setText(ToQString(text));
}

void Edit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Only Tab and Shift+Tab select here; the window's first focus comes with another reason, and
    // FormWidget::showEvent selects for it.
    if (keyFocusSelectsAll_ &&
        (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason))
        selectAll();
}

Button::Button(const ControlModel& model, QWidget* parent)
    : QPushButton(parent), TButton(model.name) {
    setAutoDefault(false);
    setDefault(false);
    Place(*this, model);
    setText(ToQString(model.text));
    connect(this, &QAbstractButton::clicked, this, [this] { Click(); });
}

std::string Button::Caption() const {
    return ToText(text());
}

// The key rules move the focus from a push button with the arrows, through
// the focus chain as Tab does, and click it with neither Enter nor Escape.
void Button::keyPressEvent(QKeyEvent* event) {
    switch (const KeyAction action = ActionOf(ControlClass::Button, *event)) {
    case KeyAction::FocusNext:
    case KeyAction::FocusPrevious:
        // Left, for example, gives FocusPrevious, whose step of -1 makes this false: back one
        // stop.
        focusNextPrevChild(StepOf(action) > 0);
        break;
    case KeyAction::Nothing:
        // An accepted key does not travel on to the parent widget.
        event->accept();
        break;
    default:
        QPushButton::keyPressEvent(event);
    }
}

// A cast across from one base class to the other, hence dynamic_cast; on a control that is no such
// widget it throws std::bad_cast.
QLabel& WidgetOf(const TLabel& label) {
    return dynamic_cast<QLabel&>(const_cast<TLabel&>(label));
}

QLineEdit& WidgetOf(const TEdit& edit) {
    return dynamic_cast<QLineEdit&>(const_cast<TEdit&>(edit));
}

QPushButton& WidgetOf(const TButton& button) {
    return dynamic_cast<QPushButton&>(const_cast<TButton&>(button));
}

RadioGroup& WidgetOf(const TRadioGroup& group) {
    return dynamic_cast<RadioGroup&>(const_cast<TRadioGroup&>(group));
}

} // namespace classlib::qt
