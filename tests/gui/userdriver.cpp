/*
 * Turns the shared cases' neutral calls into QTest events on real widgets, and reads the outcome
 * back from the widgets or from the record of a box. Texts cross this boundary as UTF-16 units,
 * and FromUnits makes the QStrings that Qt needs. Calls that name a control find its widget
 * through WidgetOf or ItemOf; Press and Type act on whatever has the focus, so the focus has to be
 * placed before them.
 */
#include "userdriver.h"

#include "qtdriver.h"
#include "tests/cases/userdriver.h"
#include "windowtest.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringView>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace guitest {
namespace {

// The length is passed along, so a NUL inside the text does not end it: three units with a NUL in
// the middle stay three. toString() copies, so the result may outlive the view.
QString FromUnits(std::u16string_view units) {
    return QStringView(units.data(), static_cast<qsizetype>(units.size())).toString();
}

} // namespace

// A member that is missing or has the wrong signature stops the build here, not deep inside a
// shared test template.
static_assert(cases::UserDriver<UserDriver>);

UserDriver::UserDriver(const classlib::TForm& form) : form_(&form), window_(WidgetOf(&form)) {}

std::u16string UserDriver::Units(std::string_view utf8) {
    return QText(utf8).toStdU16String();
}

// The qualified name is needed: inside the class, plain TypeInto finds this member, which hides
// the free function.
void UserDriver::TypeInto(classlib::TEdit& edit, std::u16string_view text) {
    guitest::TypeInto(&edit, FromUnits(text));
}

void UserDriver::PutInto(classlib::TEdit& edit, std::u16string_view text) {
    PasteInto(&edit, FromUnits(text));
}

// With no point given, QTest clicks the centre of the widget.
void UserDriver::Click(const classlib::TControl& control) {
    QTest::mouseClick(WidgetOf(&control), Qt::LeftButton);
}

void UserDriver::ClickItem(const classlib::TRadioGroup& group, int index) {
    QTest::mouseClick(ItemOf(&group, index), Qt::LeftButton);
}

void UserDriver::Press(cases::Key key) {
    QWidget* focus = QApplication::focusWidget();
    // ASSERT_NE leaves only this function. The failure is recorded, but the calling test runs on
    // unless it checks HasFatalFailure().
    ASSERT_NE(focus, nullptr) << "no focus to press " << testing::PrintToString(key) << " on";
    const auto [code, modifiers] = KeyOf(key);
    QTest::keyClick(focus, code, modifiers);
}

void UserDriver::Type(std::u16string_view text) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no focus to type into";
    QTest::keyClicks(focus, FromUnits(text));
}

// The control whose widget has the focus, or the group whose item has it.
cases::Focus UserDriver::Focused() const {
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr) return {};
    for (const classlib::ControlModel& model : form_->Model().controls) {
        const auto& control = form_->Control<classlib::TControl>(model.name);
        if (WidgetOf(&control) == focus) return {model.name};
        // In a radio group the item buttons take the focus, not the frame compared above, so each
        // item is tried too. Focus on the second item gives the group's name and index 1.
        if (const auto* group = dynamic_cast<const classlib::TRadioGroup*>(&control)) {
            for (int i = 0; i < group->ItemCount(); ++i)
                if (ItemOf(group, i) == focus) return {model.name, i};
        }
    }
    // Focus on a widget outside the model reads the same as no focus at all.
    return {};
}

std::u16string UserDriver::SelectedText(classlib::TEdit& edit) const {
    return WidgetOf(&edit)->selectedText().toStdU16String();
}

std::vector<int> UserDriver::CheckedItems(const classlib::TRadioGroup& group) const {
    // A list, not one index, so that a group with nothing checked, or with two items checked at
    // once, shows as such: items 0 and 2 give {0, 2}.
    std::vector<int> checked;
    for (int i = 0; i < group.ItemCount(); ++i)
        if (ItemOf(&group, i)->isChecked()) checked.push_back(i);
    return checked;
}

bool UserDriver::IsDefault(const classlib::TControl& control) const {
    // The cast gives null for a widget that is not a push button, so such a control is simply not
    // the default.
    const auto* button = qobject_cast<const QPushButton*>(WidgetOf(&control));
    return button != nullptr && button->isDefault();
}

std::u16string UserDriver::TextOf(const classlib::TControl& control) const {
    QWidget* widget = WidgetOf(&control);
    if (const auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text().toStdU16String();
    if (const auto* label = qobject_cast<QLabel*>(widget)) return label->text().toStdU16String();
    // Only edits and labels are read. Anything else, a button included, fails the test without
    // ending it, and the caller goes on with an empty text.
    ADD_FAILURE() << "no text to read on " << widget->objectName().toStdString();
    return {};
}

// QTest's clicks and keys are delivered before they return; what they
// posted is delivered here.
void UserDriver::Settle() {
    QCoreApplication::processEvents();
}

int UserDriver::EscapedExceptions() {
    return TestApplication::EscapedExceptions();
}

std::u16string UserDriver::TextShown(const ShownBox& box, std::u16string_view) {
    return box.text.toStdU16String();
}

void UserDriver::ExpectFailureReport(const ShownBox& box, std::u16string_view title,
                                     std::u16string_view text) const {
    guitest::ExpectFailureReport(box, FromUnits(title), FromUnits(text), window_);
}

bool UserDriver::OwnerTookInput(const ShownBox& box) {
    // Judged from the modality recorded while the box was up; no input is sent to the owner to try
    // it.
    return !box.blocksOwner;
}

// The whole box is on the screen, its OK button visible inside it.
void UserDriver::ExpectOnScreen(const ShownBox& box) {
    // An empty screen rectangle would fail the containment below as well; this check tells that
    // case from a box that is too large.
    EXPECT_FALSE(box.availableScreen.isEmpty());
    EXPECT_TRUE(box.availableScreen.contains(box.frame))
        << "box " << box.frame.width() << "x" << box.frame.height() << " on a screen of "
        << box.availableScreen.width() << "x" << box.availableScreen.height();
    EXPECT_TRUE(box.okVisible);
    EXPECT_TRUE(box.availableScreen.contains(box.okButton));
}

// The focus comes back once the box's loop has ended and the window is
// active again.
void UserDriver::ExpectFocusOn(const classlib::TControl& control) const {
    QWidget* widget = WidgetOf(&control);
    // Activation arrives through the event loop, so reading the focus at once could be too early.
    // The wait ends as soon as the focus is right, after two seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; }, 2000))
        << "the focus is on "
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString()
                                        : "nothing");
    EXPECT_EQ(QApplication::activeWindow(), window_);
}

int UserDriver::RunBounded(classlib::TApplication& application) {
    QTimer guard;
    // Ends an event loop that still runs after three seconds, so a hang cannot stall the whole
    // test run. The timer repeats, so a loop opened later is ended too; when Run() returns sooner,
    // the guard goes out of scope without firing.
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    guard.start(3000);
    return application.Run();
}

void UserDriver::ExpectStartupErrorBox(const ShownBox& box, std::u16string_view caption,
                                       std::u16string_view text) {
    EXPECT_EQ(box.caption, FromUnits(caption));
    EXPECT_EQ(box.text, FromUnits(text));
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttonCount, 1);
    // Plain text keeps a message that looks like markup from being rendered as rich text.
    EXPECT_EQ(box.textFormat, Qt::PlainText);
}

} // namespace guitest
