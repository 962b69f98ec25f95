#include "converter/tessalyform.h"

#include "common/integertext.h"
#include "tessalyform_ui.h"

#include <string>

namespace tessalyform {

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm(kDescription) {
    InputEdit = &Control<classlib::TEdit>("InputEdit");
    CurrLabel = &Control<classlib::TLabel>("CurrLabel");
    Label2 = &Control<classlib::TLabel>("Label2");
    HexButton = &Control<classlib::TButton>("HexButton");
    DecButton = &Control<classlib::TButton>("DecButton");
    HexLabel = &Control<classlib::TLabel>("HexLabel");
    Label4 = &Control<classlib::TLabel>("Label4");
    DecLabel = &Control<classlib::TLabel>("DecLabel");
    Label6 = &Control<classlib::TLabel>("Label6");

    BindEvents<TForm1>(this, {{"HexButtonClick", &TForm1::HexButtonClick},
                              {"DecButtonClick", &TForm1::DecButtonClick}});
}

// The direction is shown before the input is read, so that a failed reading
// still says which way it went while the last result stays in view.
void TForm1::HexButtonClick(classlib::TObject* /*sender*/) {
    CurrLabel->SetCaption("Hex");
    const std::string input = InputEdit->Text();
    const common::Integer value = common::HexWordToInteger(input);
    HexLabel->SetCaption(input);
    DecLabel->SetCaption(common::IntegerToDecimalText(value));
}

void TForm1::DecButtonClick(classlib::TObject* /*sender*/) {
    CurrLabel->SetCaption("Dec");
    const std::string input = InputEdit->Text();
    const common::Integer value = common::TextToInteger(input);
    DecLabel->SetCaption(input);
    HexLabel->SetCaption(common::IntegerToHexText(value));
}

} // namespace tessalyform
