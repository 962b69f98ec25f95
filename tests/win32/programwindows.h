#pragma once
// The two programs' windows as rows of a table, for tests that check each
// the same way (at another DPI, say): how each is made, what it looks like
// at start (the shared tables of tests/cases), and a fixture that shows it.

#include "converter/tessalyform.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/tessalycases.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <span>

namespace wintest {

struct ProgramWindow {
    const char* name; // the application's title too
    classlib::TForm* (*create)(classlib::TApplication& application);
    const cases::WindowAtStart* look;
    std::span<const cases::ControlAtStart> controls;
};

inline void PrintTo(const ProgramWindow& window, std::ostream* out) {
    *out << window.name;
}

template <class Form> classlib::TForm* CreateProgramForm(classlib::TApplication& application) {
    Form* form = nullptr;
    application.CreateForm(form);
    return form;
}

inline const ProgramWindow kBrackwellWindow{"Brackwell", CreateProgramForm<brackwellform::TForm1>,
                                            &cases::brackwell::kWindow,
                                            cases::brackwell::kControls};
inline const ProgramWindow kTessalyWindow{"Tessaly", CreateProgramForm<tessalyform::TForm1>,
                                          &cases::tessaly::kWindow, cases::tessaly::kControls};

// The window of `Show`'s row, shown as the program block shows it.
class ProgramWindowTest : public ShownFormTest {
protected:
    void Show(const ProgramWindow& window) {
        ShowForm(window.name, [this, &window](classlib::TApplication& application) {
            form_ = window.create(application);
            return form_;
        });
    }

    HWND Of(std::string_view control) const {
        return classlib::win32::WindowOf(form_->Control<classlib::TControl>(control));
    }

    classlib::TForm* form_ = nullptr;
};

} // namespace wintest
