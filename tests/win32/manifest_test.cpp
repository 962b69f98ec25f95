// The test executables embed the programs' manifest: it must have taken
// effect in this process, which then runs on the common controls 6 and is
// aware of each screen's DPI.

#include "classlib/application.h"
#include "desk.h"

#include <windows.h>

#include <shlwapi.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

TEST(Manifest, CommonControlsSixAreLoaded) {
    classlib::TApplication application;
    application.Initialize();
    HMODULE controls = GetModuleHandleW(L"comctl32.dll");
    ASSERT_NE(controls, nullptr) << "comctl32 is not loaded";
    std::array<wchar_t, MAX_PATH> path{};
    GetModuleFileNameW(controls, path.data(), static_cast<DWORD>(path.size()));
    // Through void*: a function pointer of another type is what the
    // system hands out.
    const auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
        reinterpret_cast<void*>(GetProcAddress(controls, "DllGetVersion")));
    ASSERT_NE(getVersion, nullptr);
    DLLVERSIONINFO version{};
    version.cbSize = sizeof version;
    ASSERT_EQ(getVersion(&version), S_OK);
    const std::string from = wintest::Utf8(path.data());
    // Wine's comctl32 reports 5.81 whichever copy is loaded; what the
    // manifest changes there is which copy: the side-by-side one of 6.0.
    if (wintest::UnderWine()) {
        EXPECT_NE(from.find("microsoft.windows.common-controls_6595b64144ccf1df_6.0."),
                  std::string::npos)
            << from;
        return;
    }
    EXPECT_EQ(version.dwMajorVersion, 6u) << "version " << version.dwMajorVersion << "."
                                          << version.dwMinorVersion << " from " << from;
}

// Per-monitor awareness, of the second version where the system has it
// (Windows 10 1703 and later). Wine 8 has only the first, and gives it to
// every program, with a manifest or without.
TEST(Manifest, AwareOfEachScreensDpi) {
    const DPI_AWARENESS_CONTEXT context = GetThreadDpiAwarenessContext();
    EXPECT_EQ(GetAwarenessFromDpiAwarenessContext(context), DPI_AWARENESS_PER_MONITOR_AWARE);
    if (wintest::UnderWine()) return;
    EXPECT_TRUE(AreDpiAwarenessContextsEqual(context, DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2));
}

} // namespace
