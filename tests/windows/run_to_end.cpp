// Runs a command line in a job object of its own and waits until every
// process of the job has ended: the command and whatever it started. An
// NSIS uninstaller copies itself to %TEMP% and hands over to the copy, so
// waiting for its first process alone returns before anything is removed.
//   run_to_end.exe COMMAND-LINE
// COMMAND-LINE is one argument, run as Windows runs a command line such as
// an UninstallString: "C:\Program Files\...\Uninstall.exe" /S
// Exit status: the command's own; 1 if the processes outlive the time limit
// or the command cannot start; 2 usage.

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <memory>
#include <string>
#include <type_traits>

namespace {

constexpr ULONGLONG kTimeoutMs = 120000;

struct HandleCloser {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

struct LocalFreer {
    void operator()(LPWSTR* words) const noexcept { LocalFree(words); }
};

DWORD ActiveProcesses(HANDLE job) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION information{};
    if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &information,
                                   sizeof information, nullptr))
        return 0;
    return information.ActiveProcesses;
}

int Run(std::wstring commandLine) {
    const UniqueHandle job(CreateJobObjectW(nullptr, nullptr));
    if (!job) {
        std::fwprintf(stderr, L"run_to_end: no job object (error %lu)\n", GetLastError());
        return 1;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    // Suspended until it is in the job, so that nothing it starts escapes.
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED,
                        nullptr, nullptr, &startup, &started)) {
        std::fwprintf(stderr, L"run_to_end: cannot start %ls (error %lu)\n", commandLine.c_str(),
                      GetLastError());
        return 1;
    }
    const UniqueHandle process(started.hProcess), thread(started.hThread);
    if (!AssignProcessToJobObject(job.get(), process.get())) {
        std::fwprintf(stderr, L"run_to_end: cannot put it in a job (error %lu)\n", GetLastError());
        TerminateProcess(process.get(), 1);
        return 1;
    }
    ResumeThread(thread.get());

    const ULONGLONG deadline = GetTickCount64() + kTimeoutMs;
    WaitForSingleObject(process.get(), static_cast<DWORD>(kTimeoutMs));
    while (ActiveProcesses(job.get()) > 0) {
        if (GetTickCount64() >= deadline) {
            std::fwprintf(stderr, L"run_to_end: %lu processes still running after %llu s\n",
                          ActiveProcesses(job.get()), kTimeoutMs / 1000);
            TerminateJobObject(job.get(), 1);
            return 1;
        }
        Sleep(50);
    }
    DWORD status = 1;
    GetExitCodeProcess(process.get(), &status);
    return static_cast<int>(status);
}

} // namespace

int main() {
    int count = 0;
    LPWSTR* argv = CommandLineToArgvW(GetCommandLineW(), &count);
    if (argv == nullptr) return 2;
    const std::unique_ptr<LPWSTR, LocalFreer> words(argv);
    if (count != 2) {
        std::fwprintf(stderr, L"usage: run_to_end.exe COMMAND-LINE\n");
        return 2;
    }
    return Run(argv[1]);
}
