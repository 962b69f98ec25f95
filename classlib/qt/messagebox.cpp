#include "classlib/backend.h"
#include "classlib/qt/text.h"

#include <QApplication>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>

namespace classlib {
namespace {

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

namespace backend {

void ShowNativeErrorBox(std::string_view caption, std::string_view text) {
    const Attention attention = CurrentAttention();
    {
        ErrorBox box(QMessageBox::Critical, ToQString(caption), ToQString(text), QMessageBox::Ok,
                     attention.window);
        box.setTextFormat(Qt::PlainText);
        box.setWindowModality(Qt::ApplicationModal);
        box.exec();
    }
    Restore(attention);
}

} // namespace backend
} // namespace classlib
