// The working set of programs in pairs, alternating, once each has started:
//   workingset.exe OUT.json RUNS NAME COMMAND-LINE NAME COMMAND-LINE
//                  [NAME COMMAND-LINE NAME COMMAND-LINE]...
// Each pair runs once of each side as a warm-up, then RUNS times in the order
// A B, B A, A B, ... so that a drift of the machine falls on both sides
// alike. Each program's working set is read from outside it
// (GetProcessMemoryInfo) once its window is visible, it waits for input and
// kSettleMs have passed: by then its first full paint and the work it posts
// itself have long been done, and nothing more is loaded before the user
// acts. The window is then sent WM_CLOSE and the program waited for
// (terminated if it does not go).
// OUT.json holds every run in the shape of Google Benchmark's JSON, named
// WineWorkingSet/NAME, with the bytes in working_set_bytes (and the peak in
// peak_working_set_bytes), for bench/benchtable.py.

#include "benchjson.h"

#include <windows.h>

#include <psapi.h>
#include <shellapi.h>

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
constexpr DWORD kPauseMs = 200; // for the closed program's processes to be gone

struct HandleCloser {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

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
    Memory memory;
};

struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK NoteVisible(HWND window, LPARAM lParam) {
    auto* search = reinterpret_cast<Search*>(lParam);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != search->process || !IsWindowVisible(window)) return TRUE;
    search->found = window;
    return FALSE;
}

HWND VisibleWindowOf(DWORD process) {
    Search search{process, nullptr};
    EnumWindows(NoteVisible, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// The first visible top-level window of the process, looked for every
// millisecond; null if the process ended or the time ran out first.
HWND WaitForWindow(const PROCESS_INFORMATION& process) {
    const ULONGLONG deadline = GetTickCount64() + kStartTimeoutMs;
    while (GetTickCount64() < deadline) {
        if (HWND window = VisibleWindowOf(process.dwProcessId)) return window;
        if (WaitForSingleObject(process.hProcess, 1) == WAIT_OBJECT_0) return nullptr;
    }
    return nullptr;
}

void Close(const PROCESS_INFORMATION& process, HWND window) {
    if (window) PostMessageW(window, WM_CLOSE, 0, 0);
    if (WaitForSingleObject(process.hProcess, kCloseTimeoutMs) != WAIT_OBJECT_0) {
        std::fwprintf(stderr, L"workingset: a program did not close; terminated\n");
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

std::optional<Memory> Measure(const Side& side) {
    std::wstring commandLine = side.commandLine; // CreateProcessW may write to it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fwprintf(stderr, L"workingset: cannot start %ls (error %lu)\n",
                      side.commandLine.c_str(), GetLastError());
        return std::nullopt;
    }
    UniqueHandle processHandle(process.hProcess), threadHandle(process.hThread);
    HWND window = WaitForWindow(process);
    const std::optional<Memory> held = window ? SettledMemory(process.hProcess) : std::nullopt;
    const DWORD error = GetLastError();
    Close(process, window ? window : VisibleWindowOf(process.dwProcessId));
    if (!window) {
        std::fwprintf(stderr, L"workingset: %ls showed no window\n", side.name.c_str());
        return std::nullopt;
    }
    if (!held) {
        std::fwprintf(stderr, L"workingset: cannot read the memory of %ls (error %lu)\n",
                      side.name.c_str(), error);
        return std::nullopt;
    }
    return held;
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

bool WriteJson(const std::wstring& path, const std::vector<Run>& runs, int count) {
    std::FILE* out = _wfopen(path.c_str(), L"wb");
    if (out == nullptr) return false;
    std::fprintf(out,
                 "{\n  \"context\": {\"date\": \"%s\", \"executable\": \"workingset.exe\"},\n"
                 "  \"benchmarks\": [",
                 IsoDate().c_str());
    const std::string host = bench::JsonString(Host());
    const char* separator = "\n";
    for (const Run& run : runs) {
        const std::string name = bench::JsonString("WineWorkingSet/" + Utf8(run.side->name));
        std::fprintf(out,
                     "%s    {\"name\": %s, \"run_name\": %s, \"run_type\": \"iteration\", "
                     "\"repetitions\": %d, \"repetition_index\": %d, \"iterations\": 1, "
                     "\"executable\": %s, \"executable_bytes\": %llu, \"host\": %s, "
                     "\"working_set_bytes\": %llu, \"peak_working_set_bytes\": %llu}",
                     separator, name.c_str(), name.c_str(), count, run.index,
                     bench::JsonString(Utf8(run.side->program)).c_str(), run.side->bytes,
                     host.c_str(), static_cast<unsigned long long>(run.memory.workingSet),
                     static_cast<unsigned long long>(run.memory.peakWorkingSet));
        separator = ",\n";
    }
    std::fprintf(out, "\n  ]\n}\n");
    return std::fclose(out) == 0;
}

double KiB(const Memory& memory) {
    return static_cast<double>(memory.workingSet) / 1024;
}

void PrintSummary(const std::vector<Side>& sides, const std::vector<Run>& runs) {
    std::map<std::wstring, std::vector<double>> figures;
    for (const Run& run : runs) figures[run.side->name].push_back(KiB(run.memory));
    for (std::size_t i = 0; i + 1 < sides.size(); i += 2) {
        const auto& a = figures[sides[i].name];
        const auto& b = figures[sides[i + 1].name];
        if (a.empty() || b.empty()) continue;
        std::wprintf(L"%ls %.1f KiB, %ls %.1f KiB (medians of %zu): ratio %.3f\n",
                     sides[i].name.c_str(), bench::Median(a), sides[i + 1].name.c_str(),
                     bench::Median(b), a.size(), bench::Median(a) / bench::Median(b));
    }
}

int Usage() {
    std::fwprintf(stderr, L"usage: workingset.exe OUT.json RUNS NAME COMMAND-LINE NAME "
                          L"COMMAND-LINE...\n");
    return 2;
}

int Main(const std::vector<std::wstring>& args) {
    if (args.size() < 6 || (args.size() - 2) % 4 != 0) return Usage();
    const std::wstring& out = args[0];
    const int count = static_cast<int>(std::wcstol(args[1].c_str(), nullptr, 10));
    if (count < 1) return Usage();
    std::vector<Side> sides;
    for (std::size_t i = 2; i < args.size(); i += 2)
        sides.push_back(Describe(args[i], args[i + 1]));

    std::vector<Run> runs;
    for (std::size_t pair = 0; pair < sides.size(); pair += 2) {
        for (int i = -1; i < count; ++i) { // -1: the warm-up, not counted
            const bool swapped = i >= 0 && i % 2 == 1;
            for (std::size_t k = 0; k < 2; ++k) {
                const Side& side = sides[pair + (swapped ? 1 - k : k)];
                Sleep(kPauseMs);
                const std::optional<Memory> memory = Measure(side);
                if (!memory) return 1;
                if (i < 0) continue;
                runs.push_back({&side, i, *memory});
                std::wprintf(L"%ls %d: %.1f KiB\n", side.name.c_str(), i, KiB(*memory));
            }
        }
    }
    if (!WriteJson(out, runs, count)) {
        std::fwprintf(stderr, L"workingset: cannot write %ls\n", out.c_str());
        return 1;
    }
    PrintSummary(sides, runs);
    return 0;
}

} // namespace

int main() {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr) return 2;
    const std::vector<std::wstring> args(argv + 1, argv + count);
    LocalFree(argv);
    return Main(args);
}
