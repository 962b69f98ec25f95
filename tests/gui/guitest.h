#pragma once
// Helpers for window tests: the application the tests run in, and a watcher
// that closes message boxes as a user would and keeps what they showed.

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <cstddef>
#include <utility>
#include <vector>

namespace guitest {

// Counts exceptions that reached the toolkit's event delivery. Our dispatch
// must keep this at zero.
class TestApplication : public QApplication {
public:
    TestApplication(int& argc, char** argv) : QApplication(argc, argv) {}
    bool notify(QObject* receiver, QEvent* event) override;
    static int EscapedExceptions() noexcept;
};

// What one message box showed before it was closed.
struct ShownBox {
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttonCount = 0;
    QMessageBox::StandardButtons standardButtons;
    Qt::TextFormat textFormat = Qt::AutoText;
    Qt::WindowModality modality = Qt::NonModal;
    QPointer<QWidget> owner;
    // The box was the active modal window, so the toolkit refused its owner
    // any input while it was up.
    bool blocksOwner = false;
    // Where it stood, in global coordinates, and where it could have stood.
    QRect frame;
    QRect availableScreen;
    QRect okButton;
    bool okVisible = false;
};

// What a box shows now, and where the toolkit says it stands.
ShownBox Describe(const QMessageBox& box);

// From construction on, closes every message box that opens by clicking its
// OK button (its first button if it has no OK). It acts on the box's own
// event loop as soon as that starts, so a box costs no waiting.
class MessageBoxCloser : public QObject {
public:
    MessageBoxCloser();
    ~MessageBoxCloser() override;
    MessageBoxCloser(const MessageBoxCloser&) = delete;
    MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;

    const std::vector<ShownBox>& Boxes() const noexcept { return boxes_; }
    std::size_t Count() const noexcept { return boxes_.size(); }
    // Boxes whose text was not `expected`, from here on (none if empty).
    void ExpectEach(QString expected) { expected_ = std::move(expected); }
    std::size_t Mismatches() const noexcept { return mismatches_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Reads the box, records it and closes it; a driver that reaches boxes
    // through the window system closes them its own way.
    virtual void Close(QMessageBox& box);
    void Record(ShownBox seen);

private:
    std::vector<ShownBox> boxes_;
    QString expected_;
    std::size_t mismatches_ = 0;
};

} // namespace guitest
