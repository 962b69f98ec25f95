/*
 * Windows that fail on purpose, for the start-up and dispatch tests: two cannot be created, and
 * the third throws from its handlers while a click counter shows that later events still arrive.
 */
#include "tests/cases/fixtureforms.h"

#include "common/failure.h"
#include "misboundform_ui.h"
#include "throwingform_ui.h"
#include "unbuildableform_ui.h"

#include <stdexcept>

namespace fixtures {

TMisboundForm::TMisboundForm() : TForm(misboundform::kDescription) {
    // The description's other handler name stays unbound here, which is what the start-up error
    // reports.
    BindEvents<TMisboundForm>(this, {{"KnownHandler", &TMisboundForm::KnownHandler}});
}

void TMisboundForm::KnownHandler(classlib::TObject* /*sender*/) {}

TUnbuildableForm::TUnbuildableForm() : TForm(unbuildableform::kDescription) {}

TThrowingForm::TThrowingForm() : TForm(throwingform::kDescription) {
    BindEvents<TThrowingForm>(this, {{"FailureButtonClick", &TThrowingForm::FailureButtonClick},
                                     {"StdButtonClick", &TThrowingForm::StdButtonClick},
                                     {"OtherButtonClick", &TThrowingForm::OtherButtonClick},
                                     {"CountButtonClick", &TThrowingForm::CountButtonClick}});
}

void TThrowingForm::FailureButtonClick(classlib::TObject* /*sender*/) {
    // The percent and angle signs must reach the box as typed, neither formatted nor read as
    // markup.
    throw common::EConvertError("%s<i>");
}

void TThrowingForm::StdButtonClick(classlib::TObject* /*sender*/) {
    // The box shows this text with a full stop added.
    throw std::runtime_error("disk is full");
}

void TThrowingForm::OtherButtonClick(classlib::TObject* /*sender*/) {
    // An int carries no message, so the box reads "Unknown failure."
    throw 42;
}

void TThrowingForm::CountButtonClick(classlib::TObject* /*sender*/) {
    ++clicks;
}

} // namespace fixtures
