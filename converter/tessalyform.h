#pragma once
// The base converter's window: one input box, a button for each direction,
// and the number shown in hexadecimal and in decimal. Built from
// tessalyform.ui.

#include "classlib/controls.h"
#include "classlib/form.h"

namespace tessalyform {

class TForm1 : public classlib::TForm {
public:
    TForm1();

    classlib::TEdit* InputEdit = nullptr;
    classlib::TLabel* CurrLabel = nullptr;
    classlib::TLabel* Label2 = nullptr;
    classlib::TButton* HexButton = nullptr;
    classlib::TButton* DecButton = nullptr;
    classlib::TLabel* HexLabel = nullptr;
    classlib::TLabel* Label4 = nullptr;
    classlib::TLabel* DecLabel = nullptr;
    classlib::TLabel* Label6 = nullptr;

    // Reads the input as bare hexadecimal digits and shows its decimal value.
    void HexButtonClick(classlib::TObject* sender);
    // Reads the input as integer text and shows its hexadecimal form.
    void DecButtonClick(classlib::TObject* sender);
};

// The program's main window, once created.
extern TForm1* Form1;

} // namespace tessalyform
