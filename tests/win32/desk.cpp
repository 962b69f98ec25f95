/*
 * Plays keyboard, mouse and clipboard actions into the current thread's windows and pumps its
 * messages until they have been handled. Each batch passed to Send ends in a press and release of
 * a sentinel key; a message hook counts the releases as they leave the queue, and Send pumps until
 * that count reaches the number of batches sent. Hook and Send find the counters through a
 * thread-local pointer, so a Desk must be alive on the thread before Send is used. Pumped messages
 * go through Deliver, which turns an escaping exception into a test failure.
 */
#include "desk.h"

#include "win32driver.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace wintest {
namespace {

// A hook procedure gets no context of its own: the session of this thread.
thread_local Desk* currentDesk = nullptr;

// Reserved for marking the end of a batch: a test that pressed this key itself would add a release
// to the count and let Send return too early.
constexpr WORD kSentinel = VK_F24;

Desk& Current() {
    if (currentDesk == nullptr) throw std::logic_error("no Desk on this thread");
    return *currentDesk;
}

INPUT KeyInput(WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    // These keys share scan codes with the numeric keypad; the extended flag tells the two apart.
    switch (virtualKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
    case VK_DELETE:
        input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        break;
    }
    if (up) input.ki.dwFlags |= KEYEVENTF_KEYUP;
    return input;
}

INPUT MouseInput(POINT screen, DWORD flags) {
    // Absolute coordinates run from 0 to 65536 over the virtual screen; the
    // system takes the pixel as coordinate * size / 65536, rounded down.
    const LONG left = GetSystemMetrics(SM_XVIRTUALSCREEN);
    const LONG top = GetSystemMetrics(SM_YVIRTUALSCREEN);
    const LONG width = GetSystemMetrics(SM_CXVIRTUALSCREEN);
    const LONG height = GetSystemMetrics(SM_CYVIRTUALSCREEN);
    INPUT input{};
    input.type = INPUT_MOUSE;
    // Rounds up to cancel the system's rounding down. On a 1920 pixel wide screen, x = 100 gives
    // 3414, which maps back to pixel 100; rounding down would give 3413, which lands on pixel 99.
    input.mi.dx = static_cast<LONG>(((screen.x - left) * 65536LL + width - 1) / width);
    input.mi.dy = static_cast<LONG>(((screen.y - top) * 65536LL + height - 1) / height);
    input.mi.dwFlags = flags | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_VIRTUALDESK | MOUSEEVENTF_MOVE;
    return input;
}

bool DeliverQueued() {
    MSG message{};
    bool any = false;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Timer messages are delivered but do not count as activity, or a fast repeating timer
        // would keep Settle from seeing a quiet queue.
        if (message.message != WM_TIMER) any = true;
        Deliver(message);
    }
    return any;
}

} // namespace

std::wstring Wide(std::string_view utf8) {
    if (utf8.empty()) return {};
    const int size = static_cast<int>(utf8.size());
    std::wstring wide(
        static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
        L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
    return wide;
}

std::string Utf8(std::wstring_view text) {
    if (text.empty()) return {};
    const int size = static_cast<int>(text.size());
    std::string bytes(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size,
                                                                   nullptr, 0, nullptr, nullptr)),
                      '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), size, bytes.data(), static_cast<int>(bytes.size()),
                        nullptr, nullptr);
    return bytes;
}

bool UnderWine() {
    HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::wstring TextOf(HWND window) {
    const auto length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const auto copied =
        SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // The reported length may exceed what is copied, so the text is cut to the copied count, which
    // also drops the terminator.
    text.resize(static_cast<std::size_t>(copied));
    return text;
}

RECT PlaceOf(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    // Converts both corners to the parent's client coordinates; without a parent they stay screen
    // coordinates.
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

POINT CentreOnScreen(HWND window) {
    RECT place{};
    GetWindowRect(window, &place);
    return {(place.left + place.right) / 2, (place.top + place.bottom) / 2};
}

void Deliver(MSG& message) {
    try {
        DeliverMessage(message);
    } catch (...) {
        if (currentDesk != nullptr) ++currentDesk->escaped_;
        ADD_FAILURE() << "a C++ exception came out of a window procedure (message 0x" << std::hex
                      << message.message << ")";
    }
}

// One Desk per thread at a time: the destructor clears the pointer and does not restore an earlier
// one. The pointer is set last, so a failed hook leaves it untouched.
Desk::Desk() {
    hook_ = SetWindowsHookExW(WH_GETMESSAGE, &Hook, nullptr, GetCurrentThreadId());
    if (hook_ == nullptr) throw std::runtime_error("cannot hook the thread's messages");
    currentDesk = this;
}

Desk::~Desk() {
    UnhookWindowsHookEx(hook_);
    currentDesk = nullptr;
}

LRESULT CALLBACK Desk::Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    // The hook also runs for messages that are only peeked at; counting removals alone keeps one
    // release from counting twice. Being a hook, it also sees messages taken by a modal loop other
    // than the pump here.
    if (code == HC_ACTION && wParam == PM_REMOVE && message->message == WM_KEYUP &&
        message->wParam == kSentinel && currentDesk != nullptr)
        ++currentDesk->seen_;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

bool Desk::PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        DeliverQueued();
        if (done()) return true;
        const auto left = end - std::chrono::steady_clock::now();
        if (left <= 0ms) return false;
        // Waits at most 5 ms, so a condition that changes without a message is still noticed. The
        // added 1 keeps a remainder below a millisecond from becoming a zero wait.
        const auto wait = std::min<long long>(
            5, std::chrono::duration_cast<std::chrono::milliseconds>(left).count() + 1);
        MsgWaitForMultipleObjectsEx(0, nullptr, static_cast<DWORD>(wait), QS_ALLINPUT,
                                    MWMO_INPUTAVAILABLE);
    }
}

// Returns after three passes in a row that delivered nothing but timers, or after about a second,
// without telling which.
void Desk::Settle() {
    const auto end = std::chrono::steady_clock::now() + 1000ms;
    int quiet = 0;
    while (quiet < 3 && std::chrono::steady_clock::now() < end) {
        quiet = DeliverQueued() ? 0 : quiet + 1;
        MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    }
}

int Desk::EscapedExceptions() noexcept {
    return currentDesk != nullptr ? currentDesk->escaped_ : 0;
}

// When the input opens a modal loop from a window procedure, this returns only after that loop has
// ended, even though the sentinel may be counted inside it.
void Desk::Send(std::vector<INPUT> inputs) {
    Desk& desk = Current();
    inputs.push_back(KeyInput(kSentinel, false));
    inputs.push_back(KeyInput(kSentinel, true));
    const UINT count = static_cast<UINT>(inputs.size());
    const UINT sent = SendInput(count, inputs.data(), sizeof(INPUT));
    ASSERT_EQ(sent, count) << "SendInput refused the input (error " << GetLastError() << ")";
    const long wanted = ++desk.sent_;
    const bool arrived = PumpUntil([&desk, wanted] { return desk.seen_ >= wanted; });
    if (!arrived) desk.seen_ = desk.sent_; // so that the next input waits for its own
    ASSERT_TRUE(arrived) << "the input did not reach this thread (foreground window: "
                         << GetForegroundWindow() << ")";
    DeliverQueued();
}

void Desk::Key(WORD virtualKey, int modifiers) {
    Sequence().Key(virtualKey, modifiers).Send();
}

Desk::Sequence& Desk::Sequence::Key(WORD virtualKey, int modifiers) {
    if (modifiers & Shift) inputs_.push_back(KeyInput(VK_SHIFT, false));
    if (modifiers & Control) inputs_.push_back(KeyInput(VK_CONTROL, false));
    inputs_.push_back(KeyInput(virtualKey, false));
    inputs_.push_back(KeyInput(virtualKey, true));
    // Must come before the modifiers' releases are added: it patches the last two entries, which
    // here are still the key's own press and release.
    if (modifiers & Extended) {
        inputs_[inputs_.size() - 2].ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
        inputs_.back().ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
    }
    if (modifiers & Control) inputs_.push_back(KeyInput(VK_CONTROL, true));
    if (modifiers & Shift) inputs_.push_back(KeyInput(VK_SHIFT, true));
    return *this;
}

Desk::Sequence& Desk::Sequence::Click(HWND window) {
    // The position is fixed now, not at Send: if an earlier step of the sequence moves the window,
    // the click still goes to the old place.
    const POINT centre = CentreOnScreen(window);
    for (DWORD flags : {DWORD{0}, DWORD{MOUSEEVENTF_LEFTDOWN}, DWORD{MOUSEEVENTF_LEFTUP}})
        inputs_.push_back(MouseInput(centre, flags));
    return *this;
}

void Desk::Sequence::Send() {
    Desk::Send(std::move(inputs_));
    // A moved-from vector has no specified contents; clearing it lets the sequence be filled
    // again.
    inputs_.clear();
}

// Sends UTF-16 units instead of keys, so the keyboard layout plays no part. A surrogate pair goes
// out as two units, four inputs in all.
void Desk::Type(std::wstring_view text) {
    std::vector<INPUT> inputs;
    for (wchar_t unit : text) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wScan = static_cast<WORD>(unit);
        input.ki.dwFlags = KEYEVENTF_UNICODE;
        inputs.push_back(input);
        input.ki.dwFlags |= KEYEVENTF_KEYUP;
        inputs.push_back(input);
    }
    Send(std::move(inputs));
}

void Desk::ClickAt(POINT screen) {
    Send({MouseInput(screen, 0), MouseInput(screen, MOUSEEVENTF_LEFTDOWN),
          MouseInput(screen, MOUSEEVENTF_LEFTUP)});
}

void Desk::Click(HWND window) {
    ClickAt(CentreOnScreen(window));
}

// Adds no sentinel and pumps nothing, so it returns without waiting for the click to be handled
// and needs no Desk.
void QueueClick(POINT screen) {
    INPUT inputs[] = {MouseInput(screen, 0), MouseInput(screen, MOUSEEVENTF_LEFTDOWN),
                      MouseInput(screen, MOUSEEVENTF_LEFTUP)};
    SendInput(3, inputs, sizeof(INPUT));
}

void Desk::Drag(POINT from, POINT to) {
    // Passing through the middle gives a move with the button held before the end point: from (10,
    // 10) to (50, 30) it stops at (30, 20).
    const POINT middle{(from.x + to.x) / 2, (from.y + to.y) / 2};
    Send({MouseInput(from, 0), MouseInput(from, MOUSEEVENTF_LEFTDOWN), MouseInput(middle, 0),
          MouseInput(to, 0), MouseInput(to, MOUSEEVENTF_LEFTUP)});
}

namespace {

// The clipboard is shared with every program: it may be busy for a moment.
bool OpenClipboardSoon(HWND owner) {
    // Tries for about a second, pumping no messages meanwhile.
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

} // namespace

void SetClipboardText(HWND owner, std::wstring_view text) {
    ASSERT_TRUE(OpenClipboardSoon(owner));
    EmptyClipboard();
    // Counts the terminator that CF_UNICODETEXT requires: "ab" takes 6 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    ASSERT_NE(memory, nullptr);
    auto* target = static_cast<wchar_t*>(GlobalLock(memory));
    text.copy(target, text.size());
    target[text.size()] = L'\0';
    GlobalUnlock(memory);
    // The clipboard owns the memory once it takes it.
    const bool taken = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!taken) GlobalFree(memory);
    CloseClipboard();
    // Checked only after closing, since a failed ASSERT returns at once and would leave the
    // clipboard open.
    ASSERT_TRUE(taken);
}

std::wstring ClipboardText(HWND owner) {
    std::wstring text;
    if (!OpenClipboardSoon(owner)) {
        ADD_FAILURE() << "the clipboard stays busy";
        return text;
    }
    if (HANDLE memory = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* source = static_cast<const wchar_t*>(GlobalLock(memory))) {
            // Copied while locked, up to the first null; the clipboard keeps the memory, so it is
            // not freed here.
            text = source;
            GlobalUnlock(memory);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace wintest
