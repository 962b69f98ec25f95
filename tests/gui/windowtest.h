#pragma once
// The fixture of a program's window tests: the application object set up as
// the program block does it, the main window created from its description,
// shown and active, and the moves a user makes on it. The window unit holds
// neutral controls; the tests reach the Qt widget of each with WidgetOf()
// (qtdriver.h).

#include "classlib/application.h"
#include "classlib/controls.h"
#include "classlib/form.h"
#include "guitest.h"
#include "qtdriver.h"
#include "tests/cases/cases.h"
#include "tests/cases/programwindows.h"
#include "tests/cases/userdriver.h"

#include <QApplication>
#include <QPalette>
#include <QString>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace guitest {

// A text of the tables of cases, as the toolkit holds it.
inline QString QText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline QString QText(const cases::Text& text) {
    return QText(cases::Expand(text));
}

// A form made and shown as the program block does it: the application set
// up and titled, the form shown and active.
class ShownFormTest : public testing::Test {
protected:
    using Create = std::function<classlib::TForm*(classlib::TApplication&)>;
    void ShowForm(const char* title, const Create& create);

    classlib::TForm* Shown() const { return shown_; }
    QWidget* Window() const { return WidgetOf(shown_); }

    // The widget of the control the description names `name`.
    QWidget* Named(std::string_view name) const {
        return WidgetOf(&shown_->Control<classlib::TControl>(name));
    }

    static QWidget* Focused() { return QApplication::focusWidget(); }

    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        ASSERT_NE(Focused(), nullptr);
        QTest::keyClick(Focused(), key, modifiers);
    }

    classlib::TApplication application_;

private:
    classlib::TForm* shown_ = nullptr;
};

template <class Form> class WindowTest : public ShownFormTest {
protected:
    explicit WindowTest(const char* title) : title_(title) {}

    void SetUp() override {
        ShowForm(title_, [this](classlib::TApplication& application) {
            application.CreateForm(form_);
            return form_;
        });
    }

    Form* form_ = nullptr;

private:
    const char* title_;
};

// The window of one program of cases/programwindows.h, shown as the program
// block shows it.
class ProgramWindowTest : public ShownFormTest {
protected:
    void Show(const cases::ProgramWindow& program) {
        program_ = &program;
        ShowForm(program.name, program.create);
    }
    const cases::ProgramWindow& Program() const { return *program_; }

private:
    const cases::ProgramWindow* program_ = nullptr;
};

// What each control of the table shows, in the table's order.
std::vector<QString> TextsShown(const QWidget& window,
                                std::span<const cases::ControlAtStart> controls);

// The key and modifiers that make a key of the keyboard's rules.
std::pair<Qt::Key, Qt::KeyboardModifiers> KeyOf(cases::Key key);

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

// Each control of the table shows its text at start (a group shows no
// title).
void ExpectTextsAtStart(const QWidget& window, std::span<const cases::ControlAtStart> controls);

// Each control of the table is where it is designed; a label keeps its
// corner and takes the size of its caption, inside the window and without a
// background of its own.
void ExpectControlsWhereDesigned(const QWidget& window, const cases::WindowAtStart& look,
                                 std::span<const cases::ControlAtStart> controls);

// Sets the application's palette to the scheme's for as long as it lives,
// then puts the one before back.
class SchemePalette {
public:
    explicit SchemePalette(const cases::SchemeCase& scheme);
    ~SchemePalette();
    SchemePalette(const SchemePalette&) = delete;
    SchemePalette& operator=(const SchemePalette&) = delete;

private:
    QPalette before_;
};

// With the scheme set while the window is open: the window's background and
// every label's glyphs, as drawn, are in its colours.
void ExpectInScheme(QWidget& window, const cases::WindowAtStart& look,
                    std::span<const cases::ControlAtStart> controls,
                    const cases::SchemeCase& scheme);

} // namespace guitest
