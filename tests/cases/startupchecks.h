#pragma once
// The start-up tests every back end runs on the fixture windows of
// fixtureforms.h: each window is created as the program block creates it
// and refused as dispatchcases.h says; then Run() shows the error in a box,
// read and closed through the back end's user driver (userdriver.h).

#include "classlib/application.h"
#include "classlib/controls.h"
#include "classlib/startuperror.h"
#include "tests/cases/dispatchcases.h"
#include "tests/cases/fixtureforms.h"
#include "tests/cases/userdriver.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cases::dispatch {

// Creates a Form in the application, set up and titled as the program block
// does it; returns what the attempt printed on standard error.
template <class Form>
std::string CreatePrinting(classlib::TApplication& application, std::string_view title,
                           Form*& form) {
    application.Initialize();
    application.SetTitle(title);
    testing::internal::CaptureStderr();
    application.CreateForm(form);
    return testing::internal::GetCapturedStderr();
}

// The misbound window is not made: the start-up error names each binding it
// cannot resolve, and so does what was printed.
inline void ExpectMisboundRefused(classlib::TApplication& application) {
    fixtures::TMisboundForm* form = nullptr;
    const std::string printed = CreatePrinting(application, "Fixture", form);
    EXPECT_EQ(form, nullptr);
    const std::string& error = application.StartupError();
    for (std::string_view part : kMisboundErrorParts)
        EXPECT_NE(error.find(part), std::string::npos) << error;
    EXPECT_NE(printed.find(kMisboundPrinted), std::string::npos) << printed;
}

// The unbuildable window is not made, and its error is printed whole.
inline void ExpectUnbuildableRefused(classlib::TApplication& application) {
    fixtures::TUnbuildableForm* form = nullptr;
    const std::string printed = CreatePrinting(application, kStartupTitle, form);
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(printed, std::string(kStartupTitle) + ": " + std::string(kUnbuildableError) + "\n");
}

// A control asked for by a name the description lacks, or as a class it is
// not, is a start-up error naming the control.
inline void ExpectMissingOrMistypedControlRefused() {
    classlib::TApplication application;
    application.Initialize();
    fixtures::TThrowingForm* form = nullptr;
    application.CreateForm(form);
    ASSERT_NE(form, nullptr) << application.StartupError();
    for (const auto& [name, missing] : std::vector<std::pair<std::string_view, bool>>{
             {"NoSuchButton", true}, {"CountButton", false}}) {
        try {
            if (missing)
                form->Control<classlib::TButton>(name);
            else
                form->Control<classlib::TEdit>(name);
            ADD_FAILURE() << name << " was found";
        } catch (const classlib::EStartupError& error) {
            EXPECT_NE(std::string(error.what()).find(name), std::string::npos) << error.what();
        }
    }
}

// After a refused window, Run() returns at once with its status and shows
// the start-up error in one box captioned with the application's title:
// the stop icon and one OK button. A faulty Run that entered the loop is
// ended by the driver's bound.
template <UserDriver Driver>
void ExpectRunShowsTheError(classlib::TApplication& application, std::string_view error) {
    typename Driver::BoxWatch boxes;
    EXPECT_EQ(Driver::RunBounded(application), kRunStatusAfterStartupError);
    ASSERT_EQ(boxes.Count(), 1u);
    Driver::ExpectStartupErrorBox(boxes.Boxes().front(), Driver::Units(kStartupTitle),
                                  Driver::Units(error));
}

} // namespace cases::dispatch
