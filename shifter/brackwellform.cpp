#include "shifter/brackwellform.h"

#include "shifter/porting.h"
#include "ui_brackwellform.h"

namespace brackwellform {

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    Ui::TForm1 description;
    description.setupUi(this);
    Difference = description.Difference;
    Label1 = description.Label1;
    Label2 = description.Label2;
    CodeInput = description.CodeInput;
    PortButton = description.PortButton;
    RadioGroup1 = description.RadioGroup1;

    BindEvents<TForm1>(this, {{"PortButtonClick", &TForm1::PortButtonClick}});
}

void TForm1::PortButtonClick(QObject* /*sender*/) {
    const auto direction =
        RadioGroup1->ItemIndex() == 1 ? shifter::Direction::Subtract : shifter::Direction::Add;
    CodeInput->SetText(shifter::PortCodeLine(CodeInput->Text(), Difference->Text(), direction));
}

} // namespace brackwellform
