// Hostile texts pasted into the real windows of both programs, by the shared
// body of tests/cases/hostileinputchecks.h, with the rows every back end
// runs and the unpaired surrogates. A QLineEdit holds every row, NUL
// included.
//
// What reaches the number rules: the edit boxes hold UTF-16 (QString), and
// TEdit::Text() hands the commands bytes by the back ends' one conversion
// (classlib/utf16.h): valid text as UTF-8, an unpaired surrogate as its own
// three bytes, restored on the way back. So every text a user can paste
// comes back from a command unit for unit, and a box shows an unpaired
// surrogate as U+FFFD.

#include "userdriver.h"
#include "windowtest.h"

#include <string>

namespace backend = guitest;

#include "tests/cases/hostileinputsuites.h"

namespace {

// A pair cut by the box would leave one half unpaired. (Wine's EDIT takes
// minutes to lay out a mebibyte of pairs, so this row is the Qt tests'.)
class SurrogatePairsTessaly : public guitest::WindowTest<tessalyform::TForm1> {
protected:
    SurrogatePairsTessaly() : WindowTest("Tessaly") {}
};

TEST_F(SurrogatePairsTessaly, DecMebibyteOfPairsAfterOneUnitQuoted) {
    UserDriver driver(*form_);
    std::u16string pairs;
    for (std::size_t i = 0; i < cases::kMiB / 4; ++i) pairs += u"\U0001F600";
    ConvertResultOrBoxThenTheWindowGoesOn(driver, *form_,
                                          {cases::tessaly::Button::Dec,
                                           u"7" + pairs,
                                           cases::Box::Elided,
                                           {},
                                           {},
                                           u"'7" + pairs + u"' is not a valid integer value."});
}

} // namespace
