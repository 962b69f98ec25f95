// Window tests run on the offscreen platform unless told otherwise.

#include "guitest.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    guitest::TestApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
