// Each real window on a screen of 192 DPI (200 per cent), as a session of
// `WITH_WINE_DPI=192 tools/with-wine` sets it up before any program starts:
// twice the designed client size, every control at twice its designed
// place, and text drawn in a font of twice the designed height rather than
// enlarged. The error box follows the system's own scaling.

#include "programwindows.h"

#include <gtest/gtest.h>

namespace {

using wintest::Describe;
using wintest::ProgramWindow;
using wintest::Scaled;

constexpr UINT kDpi = 192;

TEST(Screen, IsAt192Dpi) {
    HDC screen = GetDC(nullptr);
    const int logPixels = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    EXPECT_EQ(GetDpiForSystem(), kDpi) << "run in a session of WITH_WINE_DPI=192 tools/with-wine";
    EXPECT_EQ(logPixels, static_cast<int>(kDpi));
}

class ScaledWindow : public wintest::ProgramWindowTest,
                     public testing::WithParamInterface<ProgramWindow> {
protected:
    void SetUp() override { Show(GetParam()); }
    const cases::WindowAtStart& Look() const { return *GetParam().look; }
};

TEST_P(ScaledWindow, HasTwiceTheDesignedClientSize) {
    EXPECT_EQ(GetDpiForWindow(Window()), kDpi);
    wintest::ExpectFrame(Window(), Look(), kDpi);
}

TEST_P(ScaledWindow, PlacesEveryControlAtTwiceItsDesign) {
    wintest::ExpectControlsAtStart(*form_, GetParam().controls, Look(),
                                   application_.DesignFontLoaded(), kDpi);
}

// Each radio item inside its group, below the group's top line, a line of
// the doubled font high at least and as wide as its text.
TEST_P(ScaledWindow, FitsRadioItemsToTheDoubledFont) {
    for (const cases::ControlAtStart& control : GetParam().controls) {
        if (control.kind != cases::Kind::RadioGroup) continue;
        const auto& group = form_->Control<classlib::TRadioGroup>(control.name);
        const RECT frame = wintest::PlaceOf(Of(control.name));
        const int lineHeight = wintest::TextExtent(Window(), L"Xg").cy;
        for (int i = 0; i < group.ItemCount(); ++i) {
            HWND item = wintest::ItemWindowOf(group, i);
            SCOPED_TRACE(Describe(item));
            const RECT place = wintest::PlaceOf(item);
            EXPECT_GE(place.left, frame.left);
            EXPECT_GE(place.top, frame.top + lineHeight / 2);
            EXPECT_LE(place.right, frame.right);
            EXPECT_LE(place.bottom, frame.bottom);
            EXPECT_GE(place.bottom - place.top, lineHeight);
            EXPECT_GE(place.right - place.left,
                      wintest::TextExtent(item, wintest::TextOf(item)).cx);
        }
    }
}

// The font every control draws with: the design's face at twice its pixel
// height, so that its lines are about twice as high as the design font's.
TEST_P(ScaledWindow, DrawsTextAtTwiceTheHeight) {
    wintest::ExpectDesignFont(Window(), Look(), kDpi);
    HDC dc = GetDC(Window());
    const auto lineHeight = [dc](HFONT font) {
        HGDIOBJ previous = SelectObject(dc, font);
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        SelectObject(dc, previous);
        return metrics.tmHeight;
    };
    const std::wstring face = wintest::Wide(Look().fontFamily);
    HFONT designed = CreateFontW(-Look().fontPixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                                 DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
    ASSERT_NE(designed, nullptr);
    const int atDesign = lineHeight(designed);
    DeleteObject(designed);
    for (HWND control = GetWindow(Window(), GW_CHILD); control != nullptr;
         control = GetWindow(control, GW_HWNDNEXT)) {
        const auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
        EXPECT_NEAR(lineHeight(font), 2 * atDesign, 1) << Describe(control);
    }
    ReleaseDC(Window(), dc);
}

INSTANTIATE_TEST_SUITE_P(Windows, ScaledWindow,
                         testing::Values(wintest::kBrackwellWindow, wintest::kTessalyWindow),
                         [](const auto& info) { return std::string(info.param.name); });

// The system's error box is laid out by the system in its message font,
// which it scales itself: drawn at twice the size as well, its button a line
// of that font high at least, and on the screen.
class ScaledErrorBox : public wintest::ProgramWindowTest {
protected:
    void SetUp() override { Show(wintest::kBrackwellWindow); }
};

TEST_F(ScaledErrorBox, FollowsTheSystemScale) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    wintest::BoxCatcher boxes;
    wintest::Desk::Click(Of("PortButton"));
    wintest::Desk::Settle();
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const wintest::ShownBox& box = boxes.Boxes().front();
    wintest::ExpectOnScreen(box);
    // 8 points at least: 11 pixels at 96 DPI.
    EXPECT_LE(metrics.lfMessageFont.lfHeight, -Scaled(11, kDpi)) << "the message font is unscaled";
    // Under Wine at 96 DPI the button is 26 pixels high in an 11-pixel font,
    // on Windows about twice the font's height; unscaled at 192 DPI it would
    // be barely more than the doubled font.
    const int fontHeight = -metrics.lfMessageFont.lfHeight;
    EXPECT_GE(2 * (box.okButton.bottom - box.okButton.top), 3 * fontHeight);
}

} // namespace
