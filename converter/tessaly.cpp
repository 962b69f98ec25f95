// The base converter program.

#include "classlib/application.h"
#include "converter/tessalyform.h"

int main(int argc, char* argv[]) {
    classlib::TApplication application(argc, argv);
    application.SetDesktopId("org.brackwell.Tessaly");
    application.Initialize();
    application.SetMainFormOnTaskBar(true);
    application.SetTitle("Tessaly");
    // Form1 starts out null and is handed over here to be filled, so nothing before this line may
    // use it.
    application.CreateForm(tessalyform::Form1);
    return application.Run();
}
