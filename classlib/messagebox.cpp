#include "classlib/messagebox.h"

#include "classlib/text.h"

#include <QApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>

namespace classlib {
namespace {

// However long the text, the box shows at most this much of each end of it,
// so that it fits on any screen and is laid out at once.
constexpr qsizetype kShownEndLength = 120;
constexpr int kShownEndLineBreaks = 3;

bool IsLineBreak(QChar c) {
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) ||
           c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
}

// How many characters from the start (or, backwards, from the end) stay
// within the bounds; a surrogate pair is never cut in two.
qsizetype ShownEnd(const QString& text, bool fromStart) {
    qsizetype length = 0;
    int lineBreaks = 0;
    while (length < text.size() && length < kShownEndLength) {
        const QChar next = fromStart ? text[length] : text[text.size() - 1 - length];
        if (IsLineBreak(next) && ++lineBreaks > kShownEndLineBreaks) break;
        ++length;
    }
    if (length > 0 && length < text.size()) {
        const QChar last = fromStart ? text[length - 1] : text[text.size() - length];
        if (fromStart ? last.isHighSurrogate() : last.isLowSurrogate()) --length;
    }
    return length;
}

// The text, or its start and its end around an ellipsis when it is too long
// or has too many lines to show whole.
QString ShownText(const QString& text) {
    const qsizetype start = ShownEnd(text, true);
    const qsizetype end = ShownEnd(text, false);
    if (start + end >= text.size()) return text;
    return text.left(start) + QChar(0x2026) + text.right(end);
}

// On a screen up to 1024 pixels wide the toolkit lets a box with a long
// text take the screen's whole width, not counting its frame, which then
// sticks out; such a box is narrowed to the screen and placed again.
class ErrorBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        KeepOnScreen();
    }

private:
    void KeepOnScreen() {
        const int widest =
            screen()->availableGeometry().width() - (frameGeometry().width() - width());
        if (width() <= widest || layout() == nullptr) return;
        setFixedSize(widest, layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(widest)
                                                           : height());
        adjustPosition(parentWidget());
    }
};

// What had the user's attention when the box opened.
struct Attention {
    QPointer<QWidget> window;
    QPointer<QWidget> focus;
};

Attention CurrentAttention() {
    Attention attention{QApplication::activeWindow(), QApplication::focusWidget()};
    if (!attention.focus && attention.window) attention.focus = attention.window->focusWidget();
    return attention;
}

void Restore(const Attention& attention) {
    if (attention.window) attention.window->activateWindow();
    // On a window not yet active again this makes the widget the window's
    // focus child, which takes the focus as soon as activation arrives.
    if (attention.focus && attention.focus->isVisible())
        attention.focus->setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace

void ShowErrorBox(std::string_view caption, std::string_view text) {
    const Attention attention = CurrentAttention();
    {
        ErrorBox box(QMessageBox::Critical, ToQString(caption), ShownText(ToQString(text)),
                     QMessageBox::Ok, attention.window);
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    Restore(attention);
}

} // namespace classlib
