/*
 * Watches the current thread for message boxes, records what each one shows and closes it by a
 * queued click on its OK button. A BoxCatcher does this from a thread timer, whose ticks are
 * dispatched by the box's own message loop, so it works while the code that opened the box is
 * still waiting inside it. Each tick leads to one look, which either takes up a new box or waits
 * for the one last clicked to go. The recorded text can then be freed of the line breaks put in
 * for width, with a check that each was needed.
 */
#include "boxes.h"

#include "desk.h"
#include "win32driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <stdexcept>

namespace wintest {
namespace {

// A timer callback is given no pointer of ours, so Tick finds its catcher here. It is kept per
// thread because the timer and the search for boxes are too.
thread_local BoxCatcher* currentCatcher = nullptr;

// The control id by which Describe picks the message out of the box's Static children; when that
// yields no text, it takes another Static's.
constexpr int kBoxTextId = 0xFFFF;

// The array starts zeroed, so a failed call gives an empty name, which matches no class asked for.
// A name longer than 63 units is cut.
std::wstring ClassOf(HWND window) {
    std::array<wchar_t, 64> name{};
    GetClassNameW(window, name.data(), static_cast<int>(name.size()));
    return name.data();
}

std::vector<HWND> OpenBoxes() {
    std::vector<HWND> boxes;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM found) -> BOOL {
            // #32770 is the system's class for dialogs, so any visible dialog of this thread
            // counts as a box, not only one from MessageBox.
            if (IsWindowVisible(window) && ClassOf(window) == L"#32770")
                reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&boxes));
    return boxes;
}

std::vector<HWND> ChildrenOf(HWND window) {
    std::vector<HWND> children;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM found) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(found)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&children));
    return children;
}

// The pixels of an icon's colour and mask bitmaps, for comparing two
// handles of what may be one picture.
std::vector<std::uint32_t> Pixels(HICON icon) {
    // GetIconInfo makes new bitmaps that the caller owns, which is why each is deleted once it has
    // been read.
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) return {};
    std::vector<std::uint32_t> pixels;
    HDC screen = GetDC(nullptr);
    for (HBITMAP bitmap : {info.hbmColor, info.hbmMask}) {
        // A black-and-white icon has no colour bitmap; its mask holds both pictures.
        if (bitmap == nullptr) continue;
        BITMAP shape{};
        GetObjectW(bitmap, sizeof shape, &shape);
        BITMAPINFO format{};
        format.bmiHeader.biSize = sizeof format.bmiHeader;
        format.bmiHeader.biWidth = shape.bmWidth;
        format.bmiHeader.biHeight = shape.bmHeight;
        format.bmiHeader.biPlanes = 1;
        // At 32 bits a pixel fills exactly one element and rows need no padding: a 32 by 32 icon
        // with colour and mask gives 2048 elements.
        format.bmiHeader.biBitCount = 32;
        format.bmiHeader.biCompression = BI_RGB;
        const std::size_t start = pixels.size();
        pixels.resize(start + static_cast<std::size_t>(shape.bmWidth) * shape.bmHeight);
        GetDIBits(screen, bitmap, 0, static_cast<UINT>(shape.bmHeight), pixels.data() + start,
                  &format, DIB_RGB_COLORS);
        DeleteObject(bitmap);
    }
    ReleaseDC(nullptr, screen);
    return pixels;
}

// Has to run while the box is still open, since everything is read from live windows.
ShownBox Describe(HWND box) {
    ShownBox shown;
    shown.caption = TextOf(box);
    shown.owner = GetWindow(box, GW_OWNER);
    // A modal box disables its owner, so false is the usual finding; a box without an owner gives
    // false as well.
    shown.ownerEnabled = shown.owner != nullptr && IsWindowEnabled(shown.owner);
    GetWindowRect(box, &shown.frame);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTONEAREST), &monitor);
    shown.workArea = monitor.rcWork;
    std::wstring otherText;
    for (HWND child : ChildrenOf(box)) {
        const std::wstring type = ClassOf(child);
        if (!IsWindowVisible(child)) continue;
        if (_wcsicmp(type.c_str(), L"Button") == 0) {
            ++shown.buttonCount;
            // With several buttons the id and caption are those of the last one enumerated, while
            // the OK rectangle below is taken from IDOK alone.
            shown.buttonId = GetDlgCtrlID(child);
            shown.buttonCaption = TextOf(child);
            if (shown.buttonId == IDOK) {
                GetWindowRect(child, &shown.okButton);
                shown.okVisible = true;
            }
        } else if (_wcsicmp(type.c_str(), L"Static") == 0) {
            const auto style = GetWindowLongPtrW(child, GWL_STYLE);
            // The Static types are numbers within the mask, not single bits, so the masked value
            // has to be compared as a whole.
            if ((style & SS_TYPEMASK) == SS_ICON) {
                const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
                shown.errorIcon = IsErrorIcon(icon);
            } else if (GetDlgCtrlID(child) == kBoxTextId) {
                shown.text = TextOf(child);
            } else {
                otherText = TextOf(child);
            }
        }
    }
    if (shown.text.empty()) shown.text = otherText;
    return shown;
}

// A tab does not end a run; it counts towards the width instead.
bool EndsRun(wchar_t unit) {
    return unit == L' ' || unit == L'\r' || unit == L'\n';
}

// Units of the character at `at`: 2 for a surrogate pair.
std::size_t LengthAt(std::wstring_view text, std::size_t at) {
    return IS_HIGH_SURROGATE(text[at]) && at + 1 < text.size() && IS_LOW_SURROGATE(text[at + 1])
               ? 2
               : 1;
}

// How much of a line it takes: a tab is expanded.
std::size_t WidthIn(std::wstring_view text, std::size_t at) {
    return text[at] == L'\t' ? kBoxTabWidth : LengthAt(text, at);
}

// The width of the run of `shown` that ends just before `end`.
std::size_t RunBefore(std::wstring_view shown, std::size_t end) {
    std::size_t start = end;
    while (start > 0 && !EndsRun(shown[start - 1])) --start;
    std::size_t width = 0;
    // Steps by units but adds up widths, which differ for a tab. In "ab cde" with end 6, the run
    // starts at 3 and is 3 wide.
    for (std::size_t at = start; at < end; at += LengthAt(shown, at)) width += WidthIn(shown, at);
    return width;
}

void ExpectFits(std::wstring_view shown, const std::vector<std::size_t>& inserted) {
    const std::size_t longest = kBoxLongestRun;
    // Goes one past the last unit so that the final run, which no space or break ends, is measured
    // too.
    for (std::size_t at = 0; at <= shown.size(); ++at) {
        if (at == shown.size() || EndsRun(shown[at])) {
            EXPECT_LE(RunBefore(shown, at), longest) << "a line too long for the box at " << at;
        }
    }
    for (std::size_t at : inserted) {
        ASSERT_GT(at, 0u);
        EXPECT_FALSE(IS_HIGH_SURROGATE(shown[at - 1])) << "a pair broken at " << at;
        // The break itself is at `at`, so the next character starts at `at + 1`. With a limit of
        // 5, "aaaaa\nb" passes as 5 + 1 is over it, but "aaaa\nb" fails as 4 + 1 still fits.
        EXPECT_GT(RunBefore(shown, at) + WidthIn(shown, at + 1), longest)
            << "a break where the line had room, at " << at;
    }
}

} // namespace

// From the start up to the ellipsis (or the end), then from the end back:
// a break that the report does not have at that place was put in.
std::wstring WithoutInsertedBreaks(std::wstring_view shown, std::wstring_view report) {
    // For the report "abcdef" shown as "ab\nc...f", the front pass notes the break at 2 and stops
    // at the first dot, the back pass takes the f, and the result is "abc...f".
    std::vector<std::size_t> inserted;
    std::size_t front = 0;
    std::size_t matched = 0;
    while (front < shown.size()) {
        // Comparing with the report comes first, so a line break that the report has itself is
        // kept.
        if (matched < report.size() && shown[front] == report[matched]) {
            ++front;
            ++matched;
        } else if (shown[front] == L'\n' && front + 1 < shown.size() &&
                   !EndsRun(shown[front + 1])) {
            inserted.push_back(front++);
        } else {
            break;
        }
    }
    std::size_t back = shown.size();
    std::size_t left = report.size();
    // The back pass stops where the front pass ended, in both texts, so no unit is matched twice
    // and no break is noted twice.
    while (back > front) {
        if (left > matched && shown[back - 1] == report[left - 1]) {
            --back;
            --left;
        } else if (shown[back - 1] == L'\n' && back < shown.size() && !EndsRun(shown[back])) {
            inserted.push_back(--back);
        } else {
            break;
        }
    }
    ExpectFits(shown, inserted);
    // Only the noted positions are dropped; whatever lies between the two passes is kept as shown.
    std::wstring unbroken;
    for (std::size_t at = 0; at < shown.size(); ++at)
        if (std::find(inserted.begin(), inserted.end(), at) == inserted.end())
            unbroken += shown[at];
    return unbroken;
}

bool IsErrorIcon(HICON icon) {
    if (icon == nullptr) return false;
    HICON stop = LoadIconW(nullptr, IDI_ERROR);
    if (icon == stop) return true;
    const auto pixels = Pixels(icon);
    // Two icons that both could not be read would compare equal, hence the test for empty.
    return !pixels.empty() && pixels == Pixels(stop);
}

BoxCatcher::BoxCatcher() {
    // Thrown before the timer exists, since the destructor does not run for a constructor that
    // throws.
    if (currentCatcher != nullptr) throw std::logic_error("one BoxCatcher at a time");
    // Without a window the system picks the timer's id, which has to be kept for KillTimer.
    timer_ = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, &Tick);
    if (timer_ == 0) throw std::runtime_error("cannot set a timer");
    currentCatcher = this;
}

BoxCatcher::~BoxCatcher() {
    KillTimer(nullptr, timer_);
    currentCatcher = nullptr;
}

void CALLBACK BoxCatcher::Tick(HWND, UINT, UINT_PTR, DWORD) {
    // KillTimer leaves timer messages already in the queue, so a tick can still arrive when there
    // is no catcher.
    if (currentCatcher != nullptr) currentCatcher->Look();
}

// One box at a time is open (each is modal). A click on OK that has not
// closed the box after a while is taken as not reaching it: BM_CLICK then,
// noted in what the box showed.
void BoxCatcher::Look() {
    const std::vector<HWND> open = OpenBoxes();
    // While a clicked box is still awaited no other is taken up, so one box is not counted on
    // every tick. The next box is looked for on the tick after this one has gone.
    if (clicked_ != nullptr) {
        bool stillOpen = false;
        for (HWND box : open) stillOpen = stillOpen || box == clicked_;
        if (!stillOpen) {
            clicked_ = nullptr;
        } else if (++ticksSinceClick_ == 100) {
            // The count is compared for equality, so this happens once for a box, at the hundredth
            // tick. The last record is the clicked box, since nothing is added while it is
            // awaited.
            if (!onlyCount_ && !boxes_.empty()) boxes_.back().closedByClick = false;
            if (HWND ok = GetDlgItem(clicked_, IDOK)) SendMessageW(ok, BM_CLICK, 0, 0);
        }
        return;
    }
    if (open.empty()) return;
    HWND box = open.front();
    ShownBox shown = Describe(box);
    shown.closedByClick = true;
    ++count_;
    // An empty expected text means that nothing is compared.
    if (!expected_.empty() && shown.text != expected_) ++mismatches_;
    // Copied out first, because the record may be moved away on the next line.
    const RECT ok = shown.okButton;
    if (!onlyCount_) boxes_.push_back(std::move(shown));
    clicked_ = box;
    ticksSinceClick_ = 0;
    // The click goes into the queue; the box's loop takes it after we
    // return.
    QueueClick({(ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2});
}

} // namespace wintest
