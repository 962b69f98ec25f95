#pragma once
// What the small Windows programs of the package tests share: an owner for
// kernel handles (processes, threads, jobs) and their command line as words.

#include "classlib/win32/handles.h"

#include <windows.h>

#include <shellapi.h>

#include <string>
#include <vector>

namespace testprogram {

using UniqueKernelHandle = classlib::win32::UniqueHandle<HANDLE, CloseHandle>;

// The words after the program's name, split as Windows splits a command
// line.
inline std::vector<std::wstring> Arguments() {
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    if (words == nullptr) return {};
    std::vector<std::wstring> arguments(words + (count > 0 ? 1 : 0), words + count);
    LocalFree(words);
    return arguments;
}

} // namespace testprogram
