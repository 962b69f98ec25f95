/*
 * Drives a form from outside the program: each action works out where a widget stands on the
 * screen and sends clicks or keys through the compositor, not into Qt's own queue. Since the
 * answer comes back later, the checks on activation, closing and focus poll with qWaitFor, which
 * keeps Qt's events running, under one shared time limit. BoxCloser::Close records a box before
 * clicking it away, and the record's places come from the compositor.
 */
#include "waylanddriver.h"

#include "compositor.h"
#include "qtdriver.h"
#include "tests/cases/userdriver.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStringView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <utility>

namespace wayland {
namespace {

// The compositor activates a window, and the toolkit hands it the focus,
// within this on a loaded machine.
constexpr int kActivationMilliseconds = 10000;

// toString copies the units, so the result does not depend on the caller's buffer.
QString FromUnits(std::u16string_view units) {
    return QStringView(units.data(), static_cast<qsizetype>(units.size())).toString();
}

} // namespace

// A method missing from Driver fails here at compile time, not deep inside the suites' templates.
static_assert(cases::UserDriver<Driver>);

// Sway floats a box and centres it on the screen rather than over its owner
// (a toplevel knows no position on Wayland); where it stands is the
// compositor's to say.
void BoxCloser::Close(QMessageBox& box) {
    // Events run during the waits and may destroy the box; the QPointer then turns null where a
    // plain reference would dangle.
    const QPointer<QMessageBox> shown(&box);
    QRect content;
    const bool active = QTest::qWaitFor(
        [&] {
            // Activation comes before the title lookup, and an empty rectangle counts as not shown
            // yet.
            if (!shown || !shown->isActiveWindow()) return false;
            content = ContentOnScreen(shown->windowTitle());
            return !content.isEmpty();
        },
        kActivationMilliseconds);
    ASSERT_TRUE(active) << "the box never became the active window";
    guitest::ShownBox seen = guitest::Describe(box);
    // These replace what Describe read from the toolkit.
    seen.frame = content;
    seen.availableScreen = Screen();
    QAbstractButton* ok = box.button(QMessageBox::Ok);
    // A box without an OK button is closed by its first one; a box with no button stops at the
    // assertion.
    if (ok == nullptr && !box.buttons().isEmpty()) ok = box.buttons().first();
    ASSERT_NE(ok, nullptr);
    // The button's offset in the box is added to the content's corner: content at 400,300 and a
    // button at 120,80 give 520,380.
    seen.okButton = QRect(content.topLeft() + ok->mapTo(&box, QPoint(0, 0)), ok->size());
    // Taken now, because the record is moved from on the next line.
    const QPoint okCentre = seen.okButton.center();
    Record(std::move(seen));
    ClickAt(okCentre);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return !shown || !shown->isVisible(); }, kActivationMilliseconds))
        << "the click on OK did not close the box";
}

Driver::Driver(const classlib::TForm& form)
    : guitest::UserDriver(form), window_(guitest::WidgetOf(&form)) {}

void Driver::TypeInto(classlib::TEdit& edit, std::u16string_view text) {
    QLineEdit* box = guitest::WidgetOf(&edit);
    ClickAt(MiddleOnScreen(*box));
    // BackSpace empties the box first, so typing an empty text also leaves it empty. The wayland::
    // prefix is needed, as a plain Press here would name the member.
    wayland::Press({QStringLiteral("a")}, {QStringLiteral("ctrl")});
    wayland::Press({QStringLiteral("BackSpace")});
    wayland::Type(FromUnits(text));
}

void Driver::PutInto(classlib::TEdit& edit, std::u16string_view text) {
    QLineEdit* box = guitest::WidgetOf(&edit);
    ClickAt(MiddleOnScreen(*box));
    QGuiApplication::clipboard()->setText(FromUnits(text));
    wayland::Press({QStringLiteral("a"), QStringLiteral("v")}, {QStringLiteral("ctrl")});
}

void Driver::Click(const classlib::TControl& control) {
    ClickAt(MiddleOnScreen(*guitest::WidgetOf(&control)));
}

void Driver::ClickItem(const classlib::TRadioGroup& group, int index) {
    ClickAt(MiddleOnScreen(*guitest::ItemOf(&group, index)));
}

// By the keys' xkb names, each waited for by its own release: a key may
// open a box.
void Driver::Press(cases::Key key) {
    // In the order of cases::Key: the name, and whether Shift is held.
    constexpr std::pair<const char*, bool> keys[] = {
        {"Tab", false},   {"Tab", true}, {"Return", false}, {"KP_Enter", false}, {"Escape", false},
        {"space", false}, {"Up", false}, {"Down", false},   {"Left", false},     {"Right", false}};
    // Catches a key added to only one list, but not a changed order.
    static_assert(std::size(keys) == std::size(cases::kKeyNames));
    const auto [name, shift] = keys[static_cast<std::size_t>(key)];
    PressKey(QString::fromLatin1(name),
             shift ? QStringList{QStringLiteral("shift")} : QStringList{});
}

void Driver::Type(std::u16string_view text) {
    wayland::Type(FromUnits(text));
}

void Driver::ExpectOnScreen(const guitest::ShownBox& box) {
    EXPECT_FALSE(box.availableScreen.isEmpty());
    EXPECT_TRUE(box.availableScreen.contains(box.frame))
        << "box at " << box.frame.x() << "," << box.frame.y() << " " << box.frame.width() << "x"
        << box.frame.height();
    EXPECT_TRUE(box.okVisible);
    EXPECT_TRUE(box.availableScreen.contains(box.okButton));
}

void Driver::ExpectFocusOn(const classlib::TControl& control) const {
    QWidget* widget = guitest::WidgetOf(&control);
    // Both conditions count: the right widget in an inactive window is not enough.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return QApplication::focusWidget() == widget && QApplication::activeWindow() == window_;
        },
        kActivationMilliseconds))
        << "the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "nothing");
}

} // namespace wayland
