/*
 * Ties the window to the porting computation: the constructor finds the controls by name and binds
 * the click, which passes both edit texts and the direction to PortCodeLine.
 */
#include "shifter/brackwellform.h"

#include "brackwellform_ui.h"
#include "shifter/porting.h"

namespace brackwellform {

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm(kDescription) {
    Difference = &Control<classlib::TEdit>("Difference");
    Label1 = &Control<classlib::TLabel>("Label1");
    Label2 = &Control<classlib::TLabel>("Label2");
    CodeInput = &Control<classlib::TEdit>("CodeInput");
    PortButton = &Control<classlib::TButton>("PortButton");
    RadioGroup1 = &Control<classlib::TRadioGroup>("RadioGroup1");

    BindEvents<TForm1>(this, {{"PortButtonClick", &TForm1::PortButtonClick}});
}

void TForm1::PortButtonClick(classlib::TObject* /*sender*/) {
    // Only item 1 subtracts; any other index adds.
    const auto direction =
        RadioGroup1->ItemIndex() == 1 ? shifter::Direction::Subtract : shifter::Direction::Add;
    // A throw from PortCodeLine skips SetText, so the line stays unchanged.
    CodeInput->SetText(shifter::PortCodeLine(CodeInput->Text(), Difference->Text(), direction));
}

} // namespace brackwellform
