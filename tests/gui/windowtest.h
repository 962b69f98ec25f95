#pragma once
// The fixture of a program's window tests: the application object set up as
// the program block does it, the main window created from its description,
// shown and active, and the moves a user makes on it.

#include "classlib/application.h"
#include "classlib/controls.h"
#include "guitest.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace guitest {

template <class Form> class WindowTest : public testing::Test {
protected:
    explicit WindowTest(const char* title) : title_(title) {}

    void SetUp() override {
        application_.Initialize();
        application_.SetTitle(title_);
        application_.CreateForm(form_);
        ASSERT_NE(form_, nullptr) << application_.StartupError();
        form_->show();
        form_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
    }

    static QWidget* Focused() { return QApplication::focusWidget(); }

    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_NE(Focused(), nullptr);
        QTest::keyClick(Focused(), key, modifiers);
    }

    classlib::TApplication application_;
    Form* form_ = nullptr;

private:
    const char* title_;
};

// Clicks into the box, selects all and types over it.
void TypeInto(classlib::TEdit* edit, const QString& text);

// For what a single-line box cannot take from the keyboard (a tab).
void PasteInto(classlib::TEdit* edit, const QString& text);

// The failure report as the program must show it: captioned with the
// program's title, the text as given (plain), the stop icon, one OK button,
// modal and owned by the window.
void ExpectFailureReport(const ShownBox& box, const QString& title, const QString& text,
                         const QWidget* window);

// Every control of `window` is in the design face, 11 pixels high.
void ExpectDesignFont(const QWidget& window);

} // namespace guitest
