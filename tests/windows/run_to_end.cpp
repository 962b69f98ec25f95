// Runs a command line in a job object of its own and waits until every
// process of the job has ended: the command and whatever it started. An
// NSIS uninstaller copies itself to %TEMP% and hands over to the copy, so
// waiting for its first process alone returns before anything is removed.
//   run_to_end.exe COMMAND-LINE
// COMMAND-LINE is one argument, run as Windows runs a command line such as
// an UninstallString: "C:\Program Files\...\Uninstall.exe" /S
// Exit status: the command's own; 1 if the processes outlive the time limit
// or the command cannot start; 2 usage.

#include "testprogram.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr ULONGLONG kTimeoutMs = 120000;

using testprogram::UniqueKernelHandle;

DWORD ActiveProcesses(HANDLE job) {
    JOBOBJECT_BASIC_ACCOUNTING_INFORMATION information{};
    if (!QueryInformationJobObject(job, JobObjectBasicAccountingInformation, &information,
                                   sizeof information, nullptr))
        return 0;
    return information.ActiveProcesses;
}

int Run(std::wstring commandLine) {
    const UniqueKernelHandle job(CreateJobObjectW(nullptr, nullptr));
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
    const UniqueKernelHandle process(started.hProcess), thread(started.hThread);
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
    const std::vector<std::wstring> arguments = testprogram::Arguments();
    if (arguments.size() != 1) {
        std::fwprintf(stderr, L"usage: run_to_end.exe COMMAND-LINE\n");
        return 2;
    }
    return Run(arguments[0]);
}
