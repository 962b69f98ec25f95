// Starts a program and passes when it shows its main window: a visible
// top-level window of its own process with the title given (an error box
// with that caption does not count). The window is then closed as a user
// closes it, with WM_CLOSE, and the program must end with status 0:
//   shows_window.exe TITLE PROGRAM
// PROGRAM is an .exe or a shortcut (.lnk) to one. Exit status: 0 passed, 1 failed, 2 usage.

#include "testprogram.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>

#include <cstdio>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr DWORD kShowTimeoutMs = 30000;
constexpr DWORD kCloseTimeoutMs = 10000;

using testprogram::UniqueKernelHandle;

// The class of the system's dialog boxes, the error box among them.
constexpr wchar_t kDialogClass[] = L"#32770";

struct Search {
    DWORD process;
    const std::wstring* title;
    HWND found;
};

std::wstring TextOf(HWND window) {
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

bool IsDialog(HWND window) {
    wchar_t name[16] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return std::wstring_view(name) == kDialogClass;
}

BOOL CALLBACK NoteMainWindow(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->process || !IsWindowVisible(window) || IsDialog(window) ||
        TextOf(window) != *search->title)
        return TRUE;
    search->found = window;
    return FALSE;
}

// The main window once shown; nothing if the program ended or the time ran
// out first.
HWND WaitForMainWindow(HANDLE process, const std::wstring& title) {
    const ULONGLONG deadline = GetTickCount64() + kShowTimeoutMs;
    while (GetTickCount64() < deadline) {
        Search search{GetProcessId(process), &title, nullptr};
        EnumWindows(NoteMainWindow, reinterpret_cast<LPARAM>(&search));
        if (search.found) return search.found;
        if (WaitForSingleObject(process, 20) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
}

struct Releaser {
    void operator()(IUnknown* object) const noexcept { object->Release(); }
};
template <typename Interface> using ComPtr = std::unique_ptr<Interface, Releaser>;

// The program a shortcut starts, as the shell reads it from the .lnk file.
std::optional<std::wstring> LinkTarget(const std::wstring& link) {
    IShellLinkW* rawLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                IID_PPV_ARGS(&rawLink))))
        return std::nullopt;
    const ComPtr<IShellLinkW> shellLink(rawLink);
    IPersistFile* rawFile = nullptr;
    if (FAILED(shellLink->QueryInterface(IID_PPV_ARGS(&rawFile)))) return std::nullopt;
    const ComPtr<IPersistFile> file(rawFile);
    if (FAILED(file->Load(link.c_str(), STGM_READ))) return std::nullopt;
    std::wstring target(MAX_PATH, L'\0');
    if (shellLink->GetPath(target.data(), MAX_PATH, nullptr, 0) != S_OK) return std::nullopt;
    target.resize(target.find(L'\0'));
    return target;
}

bool IsShortcut(std::wstring_view path) {
    return path.size() > 4 && _wcsicmp(path.substr(path.size() - 4).data(), L".lnk") == 0;
}

int Check(const std::wstring& title, const std::wstring& given) {
    // A shortcut is followed as the shell follows it. (Wine's ShellExecuteEx
    // starts a shortcut's program but gives no handle to its process.)
    std::wstring program = given;
    if (IsShortcut(given)) {
        const std::optional<std::wstring> target = LinkTarget(given);
        if (!target) {
            std::fwprintf(stderr, L"FAIL: cannot read the shortcut %ls\n", given.c_str());
            return 1;
        }
        std::wprintf(L"%ls starts %ls\n", given.c_str(), target->c_str());
        program = *target;
    }
    std::wstring commandLine = L"\"" + program + L"\""; // CreateProcessW may write to it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &started)) {
        std::fwprintf(stderr, L"FAIL: cannot start %ls (error %lu)\n", program.c_str(),
                      GetLastError());
        return 1;
    }
    const UniqueKernelHandle process(started.hProcess), thread(started.hThread);
    const HWND window = WaitForMainWindow(process.get(), title);
    if (window == nullptr) {
        std::fwprintf(stderr, L"FAIL: %ls showed no window \"%ls\"\n", program.c_str(),
                      title.c_str());
        TerminateProcess(process.get(), 1);
        return 1;
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.get(), kCloseTimeoutMs) != WAIT_OBJECT_0) {
        std::fwprintf(stderr, L"FAIL: %ls did not end when its window was closed\n",
                      program.c_str());
        TerminateProcess(process.get(), 1);
        return 1;
    }
    DWORD status = 0;
    GetExitCodeProcess(process.get(), &status);
    if (status != 0) {
        std::fwprintf(stderr, L"FAIL: %ls ended with status %lu\n", program.c_str(), status);
        return 1;
    }
    std::wprintf(L"PASS: %ls showed its window \"%ls\" and ended when it was closed\n",
                 program.c_str(), title.c_str());
    return 0;
}

} // namespace

int main() {
    const std::vector<std::wstring> arguments = testprogram::Arguments();
    if (arguments.size() != 2) {
        std::fwprintf(stderr, L"usage: shows_window.exe TITLE PROGRAM\n");
        return 2;
    }
    // Shortcuts are read through COM.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
        return 1;
    const int status = Check(arguments[0], arguments[1]);
    CoUninitialize();
    return status;
}
