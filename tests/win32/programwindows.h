#pragma once
// The two programs' windows as rows of a table (tests/cases/programwindows.h),
// for tests that check each the same way, and the fixtures that show one.

#include "tests/cases/programwindows.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <string_view>

namespace wintest {

using cases::kBrackwellWindow;
using cases::kTessalyWindow;
using cases::ProgramWindow;

// The window of `Show`'s row, shown as the program block shows it.
class ProgramWindowTest : public ShownFormTest {
protected:
    void Show(const ProgramWindow& window) {
        program_ = &window;
        ShowForm(window.name, [this, &window](classlib::TApplication& application) {
            form_ = window.create(application);
            return form_;
        });
    }

    const ProgramWindow& Program() const { return *program_; }
    std::wstring Title() const { return Wide(program_->name); }

    HWND Of(std::string_view control) const {
        return WindowOf(form_->Control<classlib::TControl>(control));
    }
    // The control's Tab stop: its window, or a group's selected item.
    HWND Named(std::string_view control) const {
        return StopOf(form_->Control<classlib::TControl>(control));
    }
    static HWND Focused() { return GetFocus(); }

    classlib::TForm* form_ = nullptr;

private:
    const ProgramWindow* program_ = nullptr;
};

// Each program's window, one test for each.
class ProgramWindows : public ProgramWindowTest,
                       public testing::WithParamInterface<const ProgramWindow*> {
protected:
    void SetUp() override { Show(*GetParam()); }
};

// One row of a table for one program's window.
template <class Row>
class ProgramRowTest : public ProgramWindowTest,
                       public testing::WithParamInterface<cases::ProgramRow<Row>> {
protected:
    void SetUp() override { Show(*this->GetParam().program); }
    const Row& Case() const { return this->GetParam().row; }
};

} // namespace wintest
