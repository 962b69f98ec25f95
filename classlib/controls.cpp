#include "classlib/controls.h"

#include "classlib/text.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QMenu>

#include <limits>

namespace classlib {

TLabel::TLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
}

std::string TLabel::Caption() const {
    return ToText(text());
}

void TLabel::SetCaption(std::string_view caption) {
    setText(ToQString(caption));
}

void TLabel::setText(const QString& text) {
    QLabel::setText(text);
    adjustSize();
}

bool TLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::Polish) adjustSize();
    return handled;
}

void TLabel::contextMenuEvent(QContextMenuEvent* event) {
    if (!(textInteractionFlags() & Qt::TextSelectableByMouse)) {
        QLabel::contextMenuEvent(event);
        return;
    }
    // Popped up, not run modally, so the event returns at once.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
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

TEdit::TEdit(QWidget* parent) : QLineEdit(parent) {
    setMaxLength(std::numeric_limits<int>::max());
}

std::string TEdit::Text() const {
    return ToText(text());
}

void TEdit::SetText(std::string_view text) {
    setText(ToQString(text));
}

void TEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason)
        selectAll();
}

TButton::TButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
    setDefault(false);
    connect(this, &QAbstractButton::clicked, this, [this] { DispatchEvent(onClick_, this); });
}

bool TButton::SetEventHandler(std::string_view event, EventHandler handler) {
    if (event != "OnClick") return false;
    onClick_ = std::move(handler);
    return true;
}

} // namespace classlib
