#include "converter/tessalyform.h"

#include "common/integertext.h"
#include "ui_tessalyform.h"

#include <string>

namespace tessalyform {

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent) {
    Ui::TForm1 description;
    description.setupUi(this);
    InputEdit = description.InputEdit;
    CurrLabel = description.CurrLabel;
    Label2 = description.Label2;
    HexButton = description.HexButton;
    DecButton = description.DecButton;
    HexLabel = description.HexLabel;
    Label4 = description.Label4;
    DecLabel = description.DecLabel;
    Label6 = description.Label6;

    BindEvents<TForm1>(this, {{"HexButtonClick", &TForm1::HexButtonClick},
                              {"DecButtonClick", &TForm1::DecButtonClick}});
}

// The direction is shown before the input is read, so that a failed reading
// still says which way it went while the last result stays in view.
void TForm1::HexButtonClick(QObject* /*sender*/) {
    CurrLabel->SetCaption("Hex");
    const std::string input = InputEdit->Text();
    const common::Integer value = common::HexWordToInteger(input);
    HexLabel->SetCaption(input);
    DecLabel->SetCaption(common::IntegerToDecimalText(value));
}

void TForm1::DecButtonClick(QObject* /*sender*/) {
    CurrLabel->SetCaption("Dec");
    const std::string input = InputEdit->Text();
    const common::Integer value = common::TextToInteger(input);
    DecLabel->SetCaption(input);
    HexLabel->SetCaption(common::IntegerToHexText(value));
}

} // namespace tessalyform
