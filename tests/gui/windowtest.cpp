#include "windowtest.h"

#include <QClipboard>
#include <QFontInfo>
#include <QGuiApplication>

namespace guitest {

void TypeInto(classlib::TEdit* edit, const QString& text) {
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

void PasteInto(classlib::TEdit* edit, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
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

} // namespace guitest
