// The window tests on a Wayland session (tools/with-wayland), on Qt's
// Wayland platform.

#include "compositor.h"
#include "guitest.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
        std::fputs("no WAYLAND_DISPLAY: run under tools/with-wayland\n", stderr);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "wayland");
    testing::InitGoogleTest(&argc, argv);
    guitest::TestApplication application(argc, argv);
    wayland::StartWatching();
    return RUN_ALL_TESTS();
}
