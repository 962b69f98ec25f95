// Start-up to the first window shown, of programs in pairs, alternating:
//   startup.exe [--detect=poll|hook|idle] [--pause=MS] [--memory] OUT.json RUNS
//               NAME COMMAND-LINE NAME COMMAND-LINE [NAME COMMAND-LINE NAME COMMAND-LINE]...
// Each pair runs once of each side as a warm-up, then RUNS times in the order
// A B, B A, A B, ... so that a drift of the machine falls on both sides
// alike. A run is the wall clock from just before CreateProcessW until the
// program's first visible top-level window is seen; the window is then sent
// WM_CLOSE and the program waited for (terminated if it does not go).
// OUT.json holds every run in the shape of Google Benchmark's JSON, named
// WineStartup/NAME, in milliseconds of wall clock (real_time), for
// bench/benchtable.py. (No CPU time: Wine 8's GetProcessTimes of another
// process does not give that process's own time.)
// --detect picks how the window is seen: poll (default) looks through
// EnumWindows every millisecond; hook waits for an out-of-context WinEvent
// hook's EVENT_OBJECT_SHOW, which Windows raises but Wine 8 does not (it does
// raise EVENT_OBJECT_CREATE and EVENT_OBJECT_FOCUS across processes), so
// under Wine it times out; idle is WaitForInputIdle, then the window looked
// up, which also counts the program's work after showing it.
// --memory reads each program's working set instead, from outside it
// (GetProcessMemoryInfo), once its window is visible, it waits for input
// and kSettleMs have passed: by then its first full paint and the work it
// posts itself have long been done, and nothing more is loaded before the
// user acts. The rows are named WineWorkingSet/NAME, with the bytes in
// working_set_bytes (and the peak in peak_working_set_bytes).

#include "benchjson.h"

#include <windows.h>

#include <psapi.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace {

constexpr DWORD kStartTimeoutMs = 30000;
constexpr DWORD kCloseTimeoutMs = 10000;
constexpr DWORD kSettleMs = 500;
constexpr UINT kShownMessage = WM_APP + 1;

enum class Detect { hook, poll, idle };

struct HandleCloser {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

struct HookRemover {
    void operator()(HWINEVENTHOOK hook) const noexcept { UnhookWinEvent(hook); }
};
using UniqueHook = std::unique_ptr<std::remove_pointer_t<HWINEVENTHOOK>, HookRemover>;

struct Side {
    std::wstring name;
    std::wstring commandLine;
    std::wstring program; // the file name of the command line's program
    ULONGLONG bytes;      // its size
};

// The program of a command line, and its size in bytes (0 if unknown).
Side Describe(std::wstring name, std::wstring commandLine) {
    Side side{std::move(name), std::move(commandLine), L"", 0};
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(side.commandLine.c_str(), &count);
    if (words == nullptr) return side;
    const std::wstring path = count > 0 ? words[0] : L"";
    LocalFree(words);
    side.program = path.substr(path.find_last_of(L"\\/") + 1);
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        side.bytes = (ULONGLONG{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    return side;
}

// What the program held once it had settled, in bytes.
struct Memory {
    SIZE_T workingSet;
    SIZE_T peakWorkingSet;
};

struct Run {
    const Side* side;
    int index;
    double milliseconds;
    std::optional<Memory> memory;
};

double Frequency() {
    LARGE_INTEGER frequency{};
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart);
}

LONGLONG Now() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

bool TopLevel(HWND window) {
    return GetAncestor(window, GA_PARENT) == GetDesktopWindow();
}

DWORD ProcessOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    return process;
}

// Runs on this thread, from the message loop: posts what it saw to the loop
// with the moment it saw it, so that nothing but the queue holds state.
void CALLBACK OnShow(HWINEVENTHOOK, DWORD, HWND window, LONG object, LONG child, DWORD, DWORD) {
    if (window && object == OBJID_WINDOW && child == CHILDID_SELF)
        PostThreadMessageW(GetCurrentThreadId(), kShownMessage, reinterpret_cast<WPARAM>(window),
                           static_cast<LPARAM>(Now()));
}

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK NoteVisible(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    if (ProcessOf(window) != search->process || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

HWND VisibleWindowOf(DWORD process) {
    Search search{process, nullptr};
    EnumWindows(NoteVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

struct Shown {
    HWND window;
    LONGLONG at;
};

// Waits for the first visible top-level window of the process; nothing if
// the process ended or the time ran out first.
std::optional<Shown> WaitForWindow(Detect detect, const PROCESS_INFORMATION& process) {
    const LONGLONG deadline = Now() + static_cast<LONGLONG>(Frequency() * kStartTimeoutMs / 1000);
    if (detect == Detect::idle) {
        if (WaitForInputIdle(process.hProcess, kStartTimeoutMs) != 0) return std::nullopt;
        const LONGLONG at = Now();
        HWND window = VisibleWindowOf(process.dwProcessId);
        if (window == nullptr) return std::nullopt;
        return Shown{window, at};
    }
    while (Now() < deadline) {
        if (detect == Detect::poll) {
            if (HWND window = VisibleWindowOf(process.dwProcessId)) return Shown{window, Now()};
        }
        const DWORD waited = MsgWaitForMultipleObjects(
            1, &process.hProcess, FALSE, detect == Detect::poll ? 1 : 100, QS_ALLINPUT);
        if (waited == WAIT_OBJECT_0) return std::nullopt;
        MSG message{};
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message != kShownMessage) {
                DispatchMessageW(&message);
                continue;
            }
            auto window = reinterpret_cast<HWND>(message.wParam);
            if (ProcessOf(window) == process.dwProcessId && TopLevel(window) &&
                IsWindowVisible(window))
                return Shown{window, static_cast<LONGLONG>(message.lParam)};
        }
    }
    return std::nullopt;
}

// Hook messages still queued from the program just closed must not count
// for the next one.
void DrainQueue() {
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != kShownMessage) DispatchMessageW(&message);
}

void Close(const PROCESS_INFORMATION& process, HWND window) {
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, kCloseTimeoutMs) != WAIT_OBJECT_0) {
        std::fwprintf(stderr, L"startup: a program did not close; terminated\n");
        TerminateProcess(process.hProcess, 1);
        WaitForSingleObject(process.hProcess, kCloseTimeoutMs);
    }
}

// Waited for from outside: the program idle at its message loop, and a
// while past it, so that its first paint and its own posted work are done.
std::optional<Memory> SettledMemory(HANDLE process) {
    if (WaitForInputIdle(process, kStartTimeoutMs) != 0) return std::nullopt;
    Sleep(kSettleMs);
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(process, &counters, sizeof counters)) return std::nullopt;
    return Memory{counters.WorkingSetSize, counters.PeakWorkingSetSize};
}

struct Measured {
    double milliseconds; // from just before the start to the first window shown
    std::optional<Memory> memory;
};

std::optional<Measured> Measure(Detect detect, bool memory, const Side& side) {
    std::wstring commandLine = side.commandLine; // CreateProcessW may write to it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    DrainQueue();
    const LONGLONG start = Now();
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fwprintf(stderr, L"startup: cannot start %ls (error %lu)\n", side.commandLine.c_str(),
                      GetLastError());
        return std::nullopt;
    }
    UniqueHandle processHandle(process.hProcess), threadHandle(process.hThread);
    const std::optional<Shown> shown = WaitForWindow(detect, process);
    const std::optional<Memory> held =
        shown && memory ? SettledMemory(process.hProcess) : std::nullopt;
    Close(process, shown ? shown->window : VisibleWindowOf(process.dwProcessId));
    if (!shown) {
        std::fwprintf(stderr, L"startup: %ls showed no window\n", side.name.c_str());
        return std::nullopt;
    }
    if (memory && !held) {
        std::fwprintf(stderr, L"startup: cannot read the memory of %ls (error %lu)\n",
                      side.name.c_str(), GetLastError());
        return std::nullopt;
    }
    return Measured{static_cast<double>(shown->at - start) * 1000.0 / Frequency(), held};
}

std::string Utf8(const std::wstring& text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(), size,
                        nullptr, nullptr);
    return out;
}

std::string IsoDate() {
    SYSTEMTIME now{};
    GetSystemTime(&now);
    char text[40];
    std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u+00:00", now.wYear, now.wMonth,
                  now.wDay, now.wHour, now.wMinute, now.wSecond);
    return text;
}

// Wine names itself through ntdll; Windows has no such export.
std::string Host() {
    using Version = const char*(CDECL*)();
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto version = ntdll ? reinterpret_cast<Version>(reinterpret_cast<void*>(
                                     GetProcAddress(ntdll, "wine_get_version")))
                               : nullptr;
    return version ? std::string("Wine ") + version() : "Windows";
}

const char* DetectName(Detect detect) {
    switch (detect) {
    case Detect::hook:
        return "EVENT_OBJECT_SHOW out-of-context WinEvent hook";
    case Detect::poll:
        return "EnumWindows and IsWindowVisible every millisecond";
    case Detect::idle:
        return "WaitForInputIdle";
    }
    return "";
}

bool WriteJson(const std::wstring& path, const std::vector<Run>& runs, Detect detect, int count) {
    std::FILE* out = _wfopen(path.c_str(), L"wb");
    if (out == nullptr) return false;
    std::fprintf(out,
                 "{\n  \"context\": {\"date\": \"%s\", \"executable\": \"startup.exe\", "
                 "\"detection\": %s},\n  \"benchmarks\": [",
                 IsoDate().c_str(), bench::JsonString(DetectName(detect)).c_str());
    const std::string host = bench::JsonString(Host());
    const char* separator = "\n";
    for (const Run& run : runs) {
        const char* kind = run.memory ? "WineWorkingSet/" : "WineStartup/";
        const std::string name = bench::JsonString(kind + Utf8(run.side->name));
        std::fprintf(out,
                     "%s    {\"name\": %s, \"run_name\": %s, \"run_type\": \"iteration\", "
                     "\"repetitions\": %d, \"repetition_index\": %d, \"iterations\": 1, "
                     "\"real_time\": %.3f, \"time_unit\": \"ms\", \"executable\": %s, "
                     "\"executable_bytes\": %llu, \"host\": %s",
                     separator, name.c_str(), name.c_str(), count, run.index, run.milliseconds,
                     bench::JsonString(Utf8(run.side->program)).c_str(), run.side->bytes,
                     host.c_str());
        if (run.memory)
            std::fprintf(out, ", \"working_set_bytes\": %llu, \"peak_working_set_bytes\": %llu",
                         static_cast<unsigned long long>(run.memory->workingSet),
                         static_cast<unsigned long long>(run.memory->peakWorkingSet));
        std::fprintf(out, "}");
        separator = ",\n";
    }
    std::fprintf(out, "\n  ]\n}\n");
    return std::fclose(out) == 0;
}

// Milliseconds to the window, or the working set in KiB.
double Figure(const Run& run) {
    return run.memory ? static_cast<double>(run.memory->workingSet) / 1024 : run.milliseconds;
}

void PrintSummary(const std::vector<Side>& sides, const std::vector<Run>& runs, bool memory) {
    std::map<std::wstring, std::vector<double>> figures;
    for (const Run& run : runs) figures[run.side->name].push_back(Figure(run));
    const wchar_t* unit = memory ? L"KiB" : L"ms";
    for (std::size_t i = 0; i + 1 < sides.size(); i += 2) {
        const auto& a = figures[sides[i].name];
        const auto& b = figures[sides[i + 1].name];
        if (a.empty() || b.empty()) continue;
        std::wprintf(L"%ls %.1f %ls, %ls %.1f %ls (medians of %zu): ratio %.3f\n",
                     sides[i].name.c_str(), bench::Median(a), unit, sides[i + 1].name.c_str(),
                     bench::Median(b), unit, a.size(), bench::Median(a) / bench::Median(b));
    }
}

int Usage() {
    std::fwprintf(stderr, L"usage: startup.exe [--detect=poll|hook|idle] [--pause=MS] [--memory] "
                          L"OUT.json RUNS NAME COMMAND-LINE NAME COMMAND-LINE...\n");
    return 2;
}

int Main(std::vector<std::wstring> args) {
    Detect detect = Detect::poll;
    DWORD pause = 200; // for the closed program's processes to be gone
    bool memory = false;
    while (!args.empty() && args.front().starts_with(L"--")) {
        const std::wstring option = args.front();
        args.erase(args.begin());
        if (option == L"--detect=hook")
            detect = Detect::hook;
        else if (option == L"--detect=poll")
            detect = Detect::poll;
        else if (option == L"--detect=idle")
            detect = Detect::idle;
        else if (option == L"--memory")
            memory = true;
        else if (option.starts_with(L"--pause="))
            pause = std::wcstoul(option.c_str() + 8, nullptr, 10);
        else
            return Usage();
    }
    if (args.size() < 6 || (args.size() - 2) % 4 != 0) return Usage();
    const std::wstring out = args[0];
    const int count = static_cast<int>(std::wcstol(args[1].c_str(), nullptr, 10));
    if (count < 1) return Usage();
    std::vector<Side> sides;
    for (std::size_t i = 2; i < args.size(); i += 2)
        sides.push_back(Describe(args[i], args[i + 1]));

    UniqueHook hook;
    if (detect == Detect::hook) {
        hook.reset(SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_SHOW, nullptr, OnShow, 0, 0,
                                   WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS));
        if (!hook) {
            std::fwprintf(stderr, L"startup: SetWinEventHook failed (error %lu)\n", GetLastError());
            return 1;
        }
    }
    std::vector<Run> runs;
    const LONGLONG begin = Now();
    for (std::size_t pair = 0; pair < sides.size(); pair += 2) {
        for (int i = -1; i < count; ++i) { // -1: the warm-up, not counted
            const bool swapped = i >= 0 && i % 2 == 1;
            for (std::size_t k = 0; k < 2; ++k) {
                const Side& side = sides[pair + (swapped ? 1 - k : k)];
                Sleep(pause);
                const std::optional<Measured> measured = Measure(detect, memory, side);
                if (!measured) return 1;
                if (i < 0) continue;
                runs.push_back({&side, i, measured->milliseconds, measured->memory});
                std::wprintf(L"%ls %d: %.1f %ls (at %.2f s)\n", side.name.c_str(), i,
                             Figure(runs.back()), memory ? L"KiB" : L"ms",
                             static_cast<double>(Now() - begin) / Frequency());
            }
        }
    }
    if (!WriteJson(out, runs, detect, count)) {
        std::fwprintf(stderr, L"startup: cannot write %ls\n", out.c_str());
        return 1;
    }
    std::wprintf(L"detected by %hs\n", DetectName(detect));
    PrintSummary(sides, runs, memory);
    return 0;
}

} // namespace

int main() {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr) return 2;
    std::vector<std::wstring> args(argv + 1, argv + count);
    LocalFree(argv);
    return Main(std::move(args));
}
