/*
 * Lets window tests run message boxes unattended and counts exceptions that escape event delivery.
 * Showing a box passes the application-wide filter, which queues a call into the box's own loop;
 * there its state is copied, recorded and then the box is dismissed. The application object must
 * exist before a closer is made and must outlive it.
 */
#include "guitest.h"

#include <QAbstractButton>
#include <QEvent>
#include <QScreen>
#include <QTest>

#include <utility>

namespace guitest {
namespace {

int escapedExceptions = 0;

} // namespace

ShownBox Describe(const QMessageBox& box) {
    ShownBox shown;
    shown.caption = box.windowTitle();
    shown.text = box.text();
    shown.icon = box.icon();
    shown.buttonCount = static_cast<int>(box.buttons().size());
    shown.standardButtons = box.standardButtons();
    shown.textFormat = box.textFormat();
    shown.modality = box.windowModality();
    shown.owner = box.parentWidget();
    shown.blocksOwner =
        box.windowModality() == Qt::ApplicationModal && QApplication::activeModalWidget() == &box;
    shown.frame = box.frameGeometry();
    if (const QScreen* screen = box.screen()) shown.availableScreen = screen->availableGeometry();
    if (const QAbstractButton* ok = box.button(QMessageBox::Ok)) {
        shown.okButton = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        shown.okVisible = ok->isVisible();
    }
    return shown;
}

// Catching here ends the exception at the innermost delivery, so nested event loops count it once.
// The event is then reported as not handled.
bool TestApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        ++escapedExceptions;
        return false;
    }
}

int TestApplication::EscapedExceptions() noexcept {
    return escapedExceptions;
}

MessageBoxCloser::MessageBoxCloser() {
    QApplication::instance()->installEventFilter(this);
}

MessageBoxCloser::~MessageBoxCloser() {
    QApplication::instance()->removeEventFilter(this);
}

// A box is shown before its event loop runs; the queued call runs first thing
// in that loop, when the box is laid out and placed.
bool MessageBoxCloser::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QMessageBox*>(watched);
    if (event->type() == QEvent::Show && box != nullptr && box->isWindow()) {
        // The guarded pointer goes null if the box is deleted before the call runs, and a box
        // already hidden is skipped. With this object as context, destroying the closer drops the
        // pending call.
        QMetaObject::invokeMethod(
            this,
            [this, shown = QPointer<QMessageBox>(box)] {
                if (shown && shown->isVisible()) Close(*shown);
            },
            Qt::QueuedConnection);
    }
    return false;
}

void MessageBoxCloser::Record(ShownBox seen) {
    boxes_.push_back(std::move(seen));
    if (!expected_.isEmpty() && boxes_.back().text != expected_) ++mismatches_;
}

void MessageBoxCloser::Close(QMessageBox& box) {
    // Recording comes before the click, since a dismissed box no longer reports itself visible or
    // modal.
    Record(Describe(box));
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    if (ok == nullptr && !box.buttons().isEmpty()) ok = box.buttons().first();
    if (ok != nullptr)
        QTest::mouseClick(ok, Qt::LeftButton);
    else
        box.reject();
}

} // namespace guitest
