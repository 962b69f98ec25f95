#include "userdriver.h"

#include "desk.h"
#include "tests/cases/userdriver.h"
#include "win32driver.h"
#include "windowtest.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <utility>

namespace wintest {
namespace {

std::wstring Wide16(std::u16string_view units) {
    return std::wstring(units.begin(), units.end());
}
std::u16string Units16(std::wstring_view text) {
    return std::u16string(text.begin(), text.end());
}

// Wine's EDIT (user32's and that of the common controls 6 alike) lays out
// a run of digits, or of characters beyond the BMP, in time growing with the
// square of its length: WM_SETTEXT of 32 Ki '0' or '9' takes about 2 s, of
// 64 Ki 6 to 9 s, of 256 Ki over two minutes (256 Ki surrogate pairs: 150
// s), where a mebibyte of 'w', 'F' or blanks takes about 1.5 s. There the
// mebibyte rows of such runs run with 36 Ki UTF-16 units of them instead:
// still beyond the EDIT's default limit of 32,767, which the back end must
// lift.
constexpr std::size_t kWineSlowRunUnits = 36 * 1024;

// The UTF-16 units of a piece that Wine's EDIT is slow with, else 0.
std::size_t SlowUnits(std::string_view piece) {
    if (piece.size() == 1 && piece[0] >= '0' && piece[0] <= '9') return 1;
    if (piece.size() == 4 && (static_cast<unsigned char>(piece[0]) & 0xF8) == 0xF0) return 2;
    return 0;
}

} // namespace

static_assert(cases::UserDriver<UserDriver>);

UserDriver::UserDriver(const classlib::TForm& form) : form_(&form), window_(WindowOf(form)) {}

std::u16string UserDriver::Units(std::string_view utf8) {
    return Units16(Wide(utf8));
}

cases::Text UserDriver::Sized(cases::Text text) const {
    const std::size_t units = SlowUnits(text.piece);
    if (units != 0 && text.piece.size() * text.times == cases::kMiB && UnderWine()) {
        text.times = kWineSlowRunUnits / units;
        testing::Test::RecordProperty("run", "36 Ki UTF-16 units under Wine, not a mebibyte");
    }
    return text;
}

void UserDriver::TypeInto(classlib::TEdit& edit, std::u16string_view text) {
    wintest::TypeInto(WindowOf(edit), Wide16(text));
}

// A single-line EDIT pastes only up to a line break, so texts with CR or LF
// go in through WM_SETTEXT, as the program's SetText would.
void UserDriver::PutInto(classlib::TEdit& edit, std::u16string_view text) {
    HWND box = WindowOf(edit);
    const std::wstring wide = Wide16(text);
    if (wide.find_first_of(L"\r\n") != std::wstring::npos)
        SetWindowTextW(box, wide.c_str());
    else
        PasteInto(box, wide);
    ASSERT_EQ(static_cast<std::size_t>(SendMessageW(box, WM_GETTEXTLENGTH, 0, 0)), wide.size())
        << "the box did not take the text whole";
}

void UserDriver::Click(const classlib::TControl& control) {
    Desk::Click(WindowOf(control));
}

void UserDriver::ClickItem(const classlib::TRadioGroup& group, int index) {
    Desk::Click(ItemWindowOf(group, index));
}

void UserDriver::Press(cases::Key key) {
    // In the order of cases::Key: the virtual key, and Desk's modifiers.
    constexpr std::pair<WORD, int> keys[] = {{VK_TAB, Desk::None},    {VK_TAB, Desk::Shift},
                                             {VK_RETURN, Desk::None}, {VK_RETURN, Desk::Extended},
                                             {VK_ESCAPE, Desk::None}, {VK_SPACE, Desk::None},
                                             {VK_UP, Desk::None},     {VK_DOWN, Desk::None},
                                             {VK_LEFT, Desk::None},   {VK_RIGHT, Desk::None}};
    static_assert(std::size(keys) == std::size(cases::kKeyNames));
    const auto [virtualKey, modifiers] = keys[static_cast<std::size_t>(key)];
    Desk::Key(virtualKey, modifiers);
}

void UserDriver::Type(std::u16string_view text) {
    Desk::Type(Wide16(text));
}

// The control whose window has the focus, or the group whose item has it.
cases::Focus UserDriver::Focused() const {
    HWND focus = GetFocus();
    if (focus == nullptr) return {};
    for (const classlib::ControlModel& model : form_->Model().controls) {
        const auto& control = form_->Control<classlib::TControl>(model.name);
        if (WindowOf(control) == focus) return {model.name};
        if (const auto* group = dynamic_cast<const classlib::TRadioGroup*>(&control)) {
            for (int i = 0; i < group->ItemCount(); ++i)
                if (ItemWindowOf(*group, i) == focus) return {model.name, i};
        }
    }
    return {};
}

std::u16string UserDriver::SelectedText(classlib::TEdit& edit) const {
    HWND box = WindowOf(edit);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const std::wstring text = wintest::TextOf(box);
    if (start >= end || end > text.size()) return {};
    return Units16(std::wstring_view(text).substr(start, end - start));
}

std::vector<int> UserDriver::CheckedItems(const classlib::TRadioGroup& group) const {
    std::vector<int> checked;
    for (int i = 0; i < group.ItemCount(); ++i)
        if (SendMessageW(ItemWindowOf(group, i), BM_GETCHECK, 0, 0) == BST_CHECKED)
            checked.push_back(i);
    return checked;
}

// A button shows whether it is the default one by its type.
bool UserDriver::IsDefault(const classlib::TControl& control) const {
    if (dynamic_cast<const classlib::TButton*>(&control) == nullptr) return false;
    return (GetWindowLongPtrW(WindowOf(control), GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
}

std::u16string UserDriver::TextOf(const classlib::TControl& control) const {
    return Units16(wintest::TextOf(WindowOf(control)));
}

void UserDriver::Settle() {
    Desk::Settle();
}

int UserDriver::EscapedExceptions() {
    return Desk::EscapedExceptions();
}

// Long runs come with line breaks in the box (Wine's does not break a long
// word by itself): taken out, they must give the report's text.
std::u16string UserDriver::TextShown(const ShownBox& box, std::u16string_view report) {
    return Units16(WithoutInsertedBreaks(box.text, Wide16(report)));
}

std::u16string UserDriver::BoxText(const ShownBox& box) {
    return Units16(box.text);
}

void UserDriver::ExpectFailureReport(const ShownBox& box, std::u16string_view title,
                                     std::u16string_view text) const {
    wintest::ExpectFailureReport(box, Wide16(title), Wide16(text), window_);
}

void UserDriver::ExpectOnScreen(const ShownBox& box) {
    wintest::ExpectOnScreen(box);
}

void UserDriver::ExpectFocusOn(const classlib::TControl& control) const {
    EXPECT_EQ(GetFocus(), StopOf(control)) << Describe(GetFocus());
    EXPECT_EQ(GetActiveWindow(), window_);
    EXPECT_EQ(GetForegroundWindow(), window_);
    EXPECT_TRUE(IsWindowEnabled(window_));
}

// The timer only ends a faulty Run's loop.
int UserDriver::RunBounded(classlib::TApplication& application) {
    const UINT_PTR guard =
        SetTimer(nullptr, 0, 3000, [](HWND, UINT, UINT_PTR, DWORD) { PostQuitMessage(99); });
    const int status = application.Run();
    KillTimer(nullptr, guard);
    return status;
}

void UserDriver::ExpectStartupErrorBox(const ShownBox& box, std::u16string_view caption,
                                       std::u16string_view text) {
    EXPECT_EQ(box.caption, Wide16(caption));
    EXPECT_EQ(box.text, Wide16(text));
    EXPECT_TRUE(box.errorIcon) << "not the stop icon";
    EXPECT_EQ(box.buttonCount, 1);
    EXPECT_EQ(box.buttonId, IDOK);
}

} // namespace wintest
