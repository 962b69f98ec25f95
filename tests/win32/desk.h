#pragma once
// What a Win32 window test does as a user would: real input through
// SendInput, delivered by the same message step as the program's loop, and
// the texts of the tables as the system holds them (UTF-16).
//
// Input is known to be processed when a sentinel key (F24, which nothing of
// ours reads) sent after it has been taken from the thread's queue: input is
// delivered in order, and the sentinel is seen by a message hook wherever it
// is taken, in our loop or in a modal box's own.

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace wintest {

using namespace std::chrono_literals;

std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view text);

// Whether this runs under Wine (its ntdll says so), where some behaviour
// differs from what Windows documents.
bool UnderWine();

// A window's whole text (WM_GETTEXT).
std::wstring TextOf(HWND window);
// The window's rectangle in its parent's client coordinates.
RECT PlaceOf(HWND window);
POINT CentreOnScreen(HWND window);

// One step of the program's message loop, the back end's own
// (classlib::win32::DeliverMessage), counting any C++ exception that comes
// out of a window procedure.
void Deliver(MSG& message);

// The thread's input session: the sentinel hook, and the count of C++
// exceptions that came out of a window procedure into the loop (there must
// be none). One per test, on the thread that owns the windows.
class Desk {
public:
    Desk();
    ~Desk();
    Desk(const Desk&) = delete;
    Desk& operator=(const Desk&) = delete;

    // Delivers what is queued now; then, until `done` holds or `timeout`
    // passes, waits for more. True if `done` held.
    static bool PumpUntil(const std::function<bool()>& done,
                          std::chrono::milliseconds timeout = 5000ms);
    // Delivers messages until the queue has stayed quiet for a moment.
    static void Settle();
    static int EscapedExceptions() noexcept;

    // Keys by virtual key code, with Shift/Ctrl held if asked.
    // Extended: the key's other copy (Enter of the numeric keypad).
    enum Modifier { None = 0, Shift = 1, Control = 2, Extended = 4 };
    static void Key(WORD virtualKey, int modifiers = None);
    // Text as typed characters (KEYEVENTF_UNICODE).
    static void Type(std::wstring_view text);
    // A left click at a point of the screen, or at the centre of a window.
    static void ClickAt(POINT screen);
    static void Click(HWND window);
    // Presses at `from`, moves to `to`, releases.
    static void Drag(POINT from, POINT to);

    // Keys and clicks sent as one input and waited for once, where only
    // where they end matters (a long run of commands).
    class Sequence {
    public:
        Sequence& Key(WORD virtualKey, int modifiers = None);
        Sequence& Click(HWND window);
        void Send();

    private:
        std::vector<INPUT> inputs_;
    };

private:
    static void Send(std::vector<INPUT> inputs);
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    friend void Deliver(MSG& message);

    HHOOK hook_;
    long sent_ = 0;
    long seen_ = 0;
    int escaped_ = 0;
};

// A click that only goes into the input queue, for a modal loop to take
// (a box's own, from inside its timer).
void QueueClick(POINT screen);

// Clipboard text, through the window `owner` (a null owner cannot set it).
void SetClipboardText(HWND owner, std::wstring_view text);
std::wstring ClipboardText(HWND owner);

} // namespace wintest
