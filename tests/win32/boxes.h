#pragma once
// Catches the error boxes a command opens: while one of these lives, a
// thread timer looks for message boxes of this thread every few
// milliseconds. A box's own modal loop dispatches the timer, so the box is
// read while it is open and then closed as a user closes it: a click on its
// OK button.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace wintest {

// What one box showed before it was closed.
struct ShownBox {
    std::wstring caption;
    std::wstring text;
    bool errorIcon = false; // the system's stop icon
    int buttonCount = 0;
    int buttonId = 0;           // of the one button
    std::wstring buttonCaption; // of the one button
    HWND owner = nullptr;
    bool ownerEnabled = true; // while the box was open
    RECT frame{};             // screen coordinates
    RECT workArea{};          // of the box's monitor
    RECT okButton{};
    bool okVisible = false;
    bool closedByClick = false; // else only BM_CLICK closed it
};

class BoxCatcher {
public:
    BoxCatcher();
    ~BoxCatcher();
    BoxCatcher(const BoxCatcher&) = delete;
    BoxCatcher& operator=(const BoxCatcher&) = delete;

    const std::vector<ShownBox>& Boxes() const noexcept { return boxes_; }
    // When only the count matters (the soak): keep no more than that.
    void KeepOnlyCount(bool only) noexcept { onlyCount_ = only; }
    std::size_t Count() const noexcept { return count_; }
    // Texts of the boxes, when only counting: each must be `expected`.
    std::size_t Mismatches() const noexcept { return mismatches_; }
    void ExpectEach(std::wstring expected) { expected_ = std::move(expected); }

private:
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD);
    void Look();

    UINT_PTR timer_;
    std::vector<ShownBox> boxes_;
    HWND clicked_ = nullptr; // the open box we clicked OK on
    int ticksSinceClick_ = 0;
    bool onlyCount_ = false;
    std::size_t count_ = 0;
    std::size_t mismatches_ = 0;
    std::wstring expected_;
};

// The box's stop icon, whatever handle it is held by.
bool IsErrorIcon(HICON icon);

// What a box that reports `report` (whole, or its ends around an ellipsis)
// shows with the line breaks the back end put into long runs taken out:
// Wine's message box does not break a word too long for a line, so the back
// end does (classlib::win32::BreakLongRuns). Fails the test unless every
// run of the shown text fits a line and each inserted break stands where
// its run was full, never inside a surrogate pair.
std::wstring WithoutInsertedBreaks(std::wstring_view shown, std::wstring_view report);

} // namespace wintest
