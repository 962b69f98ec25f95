#include "windowtest.h"

#include <QClipboard>
#include <QFontInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace guitest {

Qt::Key KeyOf(cases::Arrow arrow) {
    switch (arrow) {
    case cases::Arrow::Up:
        return Qt::Key_Up;
    case cases::Arrow::Down:
        return Qt::Key_Down;
    case cases::Arrow::Left:
        return Qt::Key_Left;
    case cases::Arrow::Right:
        return Qt::Key_Right;
    }
    return Qt::Key_unknown;
}

void TypeInto(classlib::TEdit* edit, const QString& text) {
    QLineEdit* box = WidgetOf(edit);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Backspace);
    QTest::keyClicks(box, text);
}

void PasteInto(classlib::TEdit* edit, const QString& text) {
    QLineEdit* box = WidgetOf(edit);
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

void ExpectFailureReport(const ShownBox& box, const QString& title, const QString& text,
                         const QWidget* window) {
    EXPECT_EQ(box.caption, title);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.icon, QMessageBox::Critical);
    EXPECT_EQ(box.buttonCount, 1);
    EXPECT_EQ(box.standardButtons, QMessageBox::Ok);
    EXPECT_EQ(box.textFormat, Qt::PlainText);
    EXPECT_EQ(box.modality, Qt::ApplicationModal);
    EXPECT_EQ(box.owner, window);
}

void ExpectDesignFont(const QWidget& window) {
    for (const QWidget* control : window.findChildren<QWidget*>()) {
        const QFontInfo font(control->font());
        EXPECT_EQ(font.pixelSize(), 11) << control->objectName().toStdString();
        EXPECT_EQ(control->font().family(), "Tahoma") << control->objectName().toStdString();
    }
}

namespace {

QString TextShown(const QWidget& control, cases::Kind kind) {
    switch (kind) {
    case cases::Kind::Label:
        return qobject_cast<const QLabel*>(&control)->text();
    case cases::Kind::Edit:
        return qobject_cast<const QLineEdit*>(&control)->text();
    case cases::Kind::Button:
        return qobject_cast<const QPushButton*>(&control)->text();
    case cases::Kind::RadioGroup:
        return qobject_cast<const QGroupBox*>(&control)->title();
    }
    return {};
}

bool IsKind(const QWidget& control, cases::Kind kind) {
    switch (kind) {
    case cases::Kind::Label:
        return qobject_cast<const QLabel*>(&control) != nullptr;
    case cases::Kind::Edit:
        return qobject_cast<const QLineEdit*>(&control) != nullptr;
    case cases::Kind::Button:
        return qobject_cast<const QPushButton*>(&control) != nullptr;
    case cases::Kind::RadioGroup:
        return qobject_cast<const QGroupBox*>(&control) != nullptr;
    }
    return false;
}

const QWidget* Child(const QWidget& window, std::string_view name) {
    return window.findChild<QWidget*>(QText(name), Qt::FindDirectChildrenOnly);
}

} // namespace

void ExpectTextsAtStart(const QWidget& window, std::span<const cases::ControlAtStart> controls) {
    for (const cases::ControlAtStart& expected : controls) {
        SCOPED_TRACE(std::string(expected.name));
        const QWidget* control = Child(window, expected.name);
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(IsKind(*control, expected.kind));
        EXPECT_EQ(TextShown(*control, expected.kind), QText(expected.text));
    }
}

void ExpectControlsWhereDesigned(const QWidget& window, const cases::WindowAtStart& look,
                                 std::span<const cases::ControlAtStart> controls) {
    for (const cases::ControlAtStart& expected : controls) {
        SCOPED_TRACE(std::string(expected.name));
        const QWidget* control = Child(window, expected.name);
        ASSERT_NE(control, nullptr);
        const cases::Rect& r = expected.designed;
        if (expected.kind != cases::Kind::Label) {
            EXPECT_EQ(control->geometry(), QRect(r.left, r.top, r.width, r.height));
            continue;
        }
        EXPECT_EQ(control->pos(), QPoint(r.left, r.top));
        EXPECT_EQ(control->size(), control->sizeHint());
        EXPECT_LE(control->geometry().right(), look.clientWidth);
        EXPECT_FALSE(control->autoFillBackground());
    }
}

} // namespace guitest
