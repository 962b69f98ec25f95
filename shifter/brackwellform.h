#pragma once
// The code shifter's window: a code line, a difference, the choice of adding
// or subtracting, and "Port Code". Built from brackwellform.ui.

#include "classlib/controls.h"
#include "classlib/form.h"

namespace brackwellform {

class TForm1 : public classlib::TForm {
public:
    TForm1();

    classlib::TEdit* Difference = nullptr;
    classlib::TLabel* Label1 = nullptr;
    classlib::TLabel* Label2 = nullptr;
    classlib::TEdit* CodeInput = nullptr;
    classlib::TButton* PortButton = nullptr;
    classlib::TRadioGroup* RadioGroup1 = nullptr;

    // Moves the code line by the difference, in the chosen direction.
    void PortButtonClick(classlib::TObject* sender);
};

// The program's main window, once created.
extern TForm1* Form1;

} // namespace brackwellform
