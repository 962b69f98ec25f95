// Hostile texts put into the real windows of both programs on the Win32
// back end, by the shared body of tests/cases/hostileinputchecks.h: a
// mebibyte pasted through the clipboard, tabs, control characters, line
// breaks, format directives, right-to-left and combining characters,
// unpaired surrogates. Each box takes the text whole (the back end lifts the
// EDIT limit of 32,767 characters); a box is shortened by the BoxText rule
// so that it fits on the screen.
//
// What an EDIT can hold: its text ends at a NUL, so the rows with a NUL
// cannot be put in and are skipped (the driver says why).

#include "userdriver.h"
#include "windowtest.h"

namespace backend = wintest;

#include "tests/cases/hostileinputsuites.h"
