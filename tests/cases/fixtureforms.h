#pragma once
// Two small windows of the class library's own tests, neutral like the
// programs' windows, so that every back end's tests build the same ones:
// one whose description cannot be bound, one whose handlers throw.

#include "classlib/controls.h"
#include "classlib/form.h"

namespace fixtures {

// Names a handler its class does not have (on Button1), and binds OnClick
// on a label, which has no events. Creating it is a start-up error.
class TMisboundForm : public classlib::TForm {
public:
    TMisboundForm();
    void KnownHandler(classlib::TObject* sender);
};

// Of a control class no back end knows: its window cannot be built, which
// is a start-up error.
class TUnbuildableForm : public classlib::TForm {
public:
    TUnbuildableForm();
};

// Each button's handler throws a different kind of exception, except
// CountButton's, which counts its clicks.
class TThrowingForm : public classlib::TForm {
public:
    TThrowingForm();

    void FailureButtonClick(classlib::TObject* sender);
    void StdButtonClick(classlib::TObject* sender);
    void OtherButtonClick(classlib::TObject* sender);
    void CountButtonClick(classlib::TObject* sender);

    int clicks = 0;
};

} // namespace fixtures
