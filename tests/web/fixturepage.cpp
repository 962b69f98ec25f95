// The class library's fixture windows as pages, for the page tests of the
// shared dispatch cases: `misbound.html` cannot bind its window and stops
// at start-up; `throwing.html` shows the window whose handlers throw. Which
// one a program is, is fixed at build time (FIXTURE).

#include "classlib/application.h"
#include "tests/cases/dispatchcases.h"
#include "tests/cases/fixtureforms.h"

#include <string>

int main(int argc, char* argv[]) {
    classlib::TApplication application(argc, argv);
    application.Initialize();
    application.SetMainFormOnTaskBar(true);
    application.SetTitle(std::string(cases::dispatch::kThrowingTitle));
    if (std::string_view(FIXTURE) == "misbound") {
        fixtures::TMisboundForm* form = nullptr;
        application.CreateForm(form);
    } else {
        fixtures::TThrowingForm* form = nullptr;
        application.CreateForm(form);
    }
    return application.Run();
}
