// Both windows in the system's colours, high-contrast ones included, set
// while the window is open: the background and every label's glyphs, as
// they are on the screen, are in the scheme's colours. The schemes are the
// shared table of tests/cases/cases.h.

#include "programwindows.h"

#include <gtest/gtest.h>

#include <array>
#include <span>
#include <string>

namespace {

using wintest::Describe;
using wintest::Desk;

COLORREF Colour(const cases::Rgb& rgb) {
    return RGB(rgb.red, rgb.green, rgb.blue);
}

// Sets the scheme's system colours for as long as it lives (they are the
// whole session's), then puts the ones before back.
class SystemColours {
public:
    explicit SystemColours(const cases::SchemeCase& scheme) {
        for (std::size_t i = 0; i < kElements.size(); ++i) before_[i] = GetSysColor(kElements[i]);
        const std::array<COLORREF, 4> colours = {Colour(scheme.face), Colour(scheme.faceText),
                                                 Colour(scheme.window), Colour(scheme.windowText)};
        Set(colours);
    }
    ~SystemColours() { Set(before_); }
    SystemColours(const SystemColours&) = delete;
    SystemColours& operator=(const SystemColours&) = delete;

private:
    static constexpr std::array<INT, 4> kElements = {COLOR_BTNFACE, COLOR_BTNTEXT, COLOR_WINDOW,
                                                     COLOR_WINDOWTEXT};
    static void Set(const std::array<COLORREF, 4>& colours) {
        SetSysColors(static_cast<int>(kElements.size()), kElements.data(), colours.data());
        Desk::Settle();
    }
    std::array<COLORREF, 4> before_{};
};

struct PixelCount {
    int back = 0;
    int text = 0;
    int other = 0;
};

// The pixels of a window as the screen shows them.
PixelCount CountPixels(HWND window, COLORREF back, COLORREF text) {
    RECT client{};
    GetClientRect(window, &client);
    PixelCount count;
    HDC dc = GetDC(window);
    for (int y = 0; y < client.bottom; ++y) {
        for (int x = 0; x < client.right; ++x) {
            const COLORREF pixel = GetPixel(dc, x, y);
            if (pixel == back)
                ++count.back;
            else if (pixel == text)
                ++count.text;
            else
                ++count.other;
        }
    }
    ReleaseDC(window, dc);
    return count;
}

class WindowScheme : public wintest::ProgramRowTest<cases::SchemeCase> {};

TEST_P(WindowScheme, BackgroundAndLabelsFollowAChange) {
    const cases::SchemeCase& scheme = Case();
    const cases::WindowAtStart& look = *Program().look;
    const bool white = look.colour == cases::Colour::White;
    const COLORREF back = Colour(white ? scheme.window : scheme.face);
    const COLORREF text = Colour(white ? scheme.windowText : scheme.faceText);
    SystemColours colours(scheme);
    Desk::Settle();

    HWND window = Window();
    RECT client{};
    GetClientRect(window, &client);
    HDC dc = GetDC(window);
    EXPECT_EQ(GetPixel(dc, 2, 2), back);
    EXPECT_EQ(GetPixel(dc, client.right - 3, client.bottom - 3), back);
    ReleaseDC(window, dc);
    for (const cases::ControlAtStart& control : Program().controls) {
        if (control.kind != cases::Kind::Label) continue;
        HWND label = Named(control.name);
        const PixelCount count = CountPixels(label, back, text);
        // "--" is the shortest: two hyphens of three pixels each.
        EXPECT_GE(count.text, 6) << Describe(label);
        EXPECT_GT(count.back, count.text) << Describe(label);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, WindowScheme, testing::ValuesIn(cases::ProgramRows(cases::kSchemes)),
                         [](const auto& info) { return cases::RowName(info); });

} // namespace
