#include "compositor.h"

#include <QApplication>
#include <QEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace wayland {
namespace {

// A tool of the session (wtype, swaymsg, the pointer) ends within this.
constexpr int kToolMilliseconds = 10000;
// What a tool sent has reached us within this, on a loaded machine too.
constexpr int kDeliveryMilliseconds = 10000;

// Counts the markers, the releases of other keys but modifiers that reached
// a widget, and the pointer's releases that came in, swallowing the markers
// so that no widget sees them.
class Watcher : public QObject {
public:
    int markers = 0;
    int keyReleases = 0;
    int releases = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A release comes to the toplevel's window once, before the widgets
        // under the pointer, which may pass it on to their parents.
        if (watched->isWindowType()) {
            if (event->type() == QEvent::MouseButtonRelease) ++releases;
            return false;
        }
        if (!watched->isWidgetType()) return false;
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key != Qt::Key_F23) {
                const bool modifier = key == Qt::Key_Shift || key == Qt::Key_Control ||
                                      key == Qt::Key_Alt || key == Qt::Key_Meta;
                if (event->type() == QEvent::KeyRelease && !modifier) ++keyReleases;
                return false;
            }
            if (event->type() == QEvent::KeyRelease) ++markers;
            return true;
        }
        return false;
    }
};

Watcher* watcher = nullptr;

// Runs a tool of the session to its end; the text it printed, or nothing
// (and a failed test) if it failed.
std::optional<QByteArray> Run(const QString& program, const QStringList& arguments,
                              const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(kToolMilliseconds)) {
        ADD_FAILURE() << "could not start " << program.toStdString();
        return std::nullopt;
    }
    if (!input.isEmpty()) process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(kToolMilliseconds)) {
        process.kill();
        process.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not end";
        return std::nullopt;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " " << arguments.join(' ').toStdString()
                      << " failed: " << process.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

// Runs wtype with `arguments`, then the marker, and waits for the marker:
// everything before it has been delivered then. A short pause first: without
// it the compositor can miss the first key of a call.
void Keys(QStringList arguments, const QByteArray& input = {}) {
    const int before = watcher->markers;
    arguments.prepend(QStringLiteral("1"));
    arguments.prepend(QStringLiteral("-s"));
    arguments << QStringLiteral("-k") << QStringLiteral("F23");
    if (!Run(QStringLiteral("wtype"), arguments, input)) return;
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher->markers > before; }, kDeliveryMilliseconds))
        << "the keys never arrived: " << arguments.join(' ').toStdString();
}

// The toplevels of the tree that are this process's, depth first.
void CollectOurs(const QJsonObject& node, qint64 pid, QList<QJsonObject>& ours) {
    if (node.value(QStringLiteral("pid")).toInteger() == pid) ours << node;
    for (const char* children : {"nodes", "floating_nodes"})
        for (const QJsonValue child : node.value(QLatin1String(children)).toArray())
            CollectOurs(child.toObject(), pid, ours);
}

QRect RectOf(const QJsonObject& rect) {
    return QRect(rect.value(QStringLiteral("x")).toInt(), rect.value(QStringLiteral("y")).toInt(),
                 rect.value(QStringLiteral("width")).toInt(),
                 rect.value(QStringLiteral("height")).toInt());
}

std::optional<QJsonObject> Tree() {
    const auto tree = Run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), "get_tree"});
    if (!tree) return std::nullopt;
    return QJsonDocument::fromJson(*tree).object();
}

} // namespace

void StartWatching() {
    watcher = new Watcher;
    QApplication::instance()->installEventFilter(watcher);
}

void Type(const QString& text) {
    if (text.isEmpty()) return;
    // From its input, so that a text that starts with '-' is no option.
    Keys({QStringLiteral("-")}, text.toUtf8());
}

void Press(const QStringList& keys, const QStringList& modifiers) {
    QStringList arguments;
    for (const QString& modifier : modifiers) arguments << QStringLiteral("-M") << modifier;
    for (const QString& key : keys) arguments << QStringLiteral("-k") << key;
    for (const QString& modifier : modifiers) arguments << QStringLiteral("-m") << modifier;
    Keys(arguments);
}

void PressKey(const QString& key, const QStringList& modifiers) {
    QStringList arguments = {QStringLiteral("-s"), QStringLiteral("1")};
    for (const QString& modifier : modifiers) arguments << QStringLiteral("-M") << modifier;
    arguments << QStringLiteral("-k") << key;
    for (const QString& modifier : modifiers) arguments << QStringLiteral("-m") << modifier;
    const int before = watcher->keyReleases;
    if (!Run(QStringLiteral("wtype"), arguments)) return;
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return watcher->keyReleases > before; }, kDeliveryMilliseconds))
        << "the key never arrived: " << arguments.join(' ').toStdString();
}

QRect ContentOnScreen(const QString& title) {
    const auto tree = Tree();
    if (!tree) return {};
    QList<QJsonObject> ours;
    CollectOurs(*tree, QCoreApplication::applicationPid(), ours);
    std::optional<QJsonObject> found;
    for (const QJsonObject& node : ours) {
        if (node.value(QStringLiteral("name")).toString() != title) continue;
        if (!found || node.value(QStringLiteral("focused")).toBool()) found = node;
    }
    // A toplevel is first shown undecorated; once the toolkit has asked for
    // the compositor's title bar, sway draws it above the window and moves
    // the window down by its height. Until then no place is final.
    if (!found || found->value(QStringLiteral("border")).toString() != QStringLiteral("normal"))
        return {};
    // The window's rectangle is inside its borders, below its title bar; its
    // contents lie inside that, where window_rect says.
    const QRect frame = RectOf(found->value(QStringLiteral("rect")).toObject());
    const QRect content = RectOf(found->value(QStringLiteral("window_rect")).toObject());
    return content.translated(frame.topLeft());
}

QRect Screen() {
    const auto outputs = Run(QStringLiteral("swaymsg"), {QStringLiteral("-t"), "get_outputs"});
    if (!outputs) return {};
    const QJsonArray all = QJsonDocument::fromJson(*outputs).array();
    return all.isEmpty() ? QRect() : RectOf(all.first().toObject().value("rect").toObject());
}

QPoint MiddleOnScreen(const QWidget& widget) {
    const QWidget* window = widget.window();
    const QRect content = ContentOnScreen(window->windowTitle());
    if (content.isEmpty()) return {};
    const QPoint inside = widget.mapTo(window, widget.rect().center());
    return content.topLeft() + inside;
}

void ClickAt(QPoint where) {
    const QByteArray pointer = qgetenv("WITH_WAYLAND_POINTER");
    ASSERT_FALSE(pointer.isEmpty()) << "no WITH_WAYLAND_POINTER: run under tools/with-wayland";
    const int before = watcher->releases;
    if (!Run(QString::fromLocal8Bit(pointer),
             {QString::number(where.x()), QString::number(where.y()), QStringLiteral("click")}))
        return;
    EXPECT_TRUE(QTest::qWaitFor([&] { return watcher->releases > before; }, kDeliveryMilliseconds))
        << "the click at " << where.x() << "," << where.y() << " never arrived";
}

} // namespace wayland
