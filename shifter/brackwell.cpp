// The code shifter program.

#include "classlib/application.h"
#include "shifter/brackwellform.h"

int main(int argc, char* argv[]) {
    classlib::TApplication application(argc, argv);
    application.SetDesktopId("org.brackwell.Brackwell");
    application.Initialize();
    application.SetMainFormOnTaskBar(true);
    application.SetTitle("Brackwell");
    // Form1 is null until this call creates the window. Run() gives the exit status, 1 after a
    // start-up error.
    application.CreateForm(brackwellform::Form1);
    return application.Run();
}
