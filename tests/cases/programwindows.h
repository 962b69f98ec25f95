#pragma once
// The two programs' windows as rows of a table, for the window tests of
// every back end that check each window the same way: how each is made, and
// its shared cases. A test over a table of both programs' rows takes them
// through ProgramRows, so that each row is named by its program and case.

#include "classlib/application.h"
#include "classlib/form.h"
#include "converter/tessalyform.h"
#include "shifter/brackwellform.h"
#include "tests/cases/brackwellcases.h"
#include "tests/cases/tessalycases.h"

#include <concepts>
#include <cstddef>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace cases {

using Pair = std::pair<std::string_view, std::string_view>;

struct ProgramWindow {
    const char* name; // the application's title too
    classlib::TForm* (*create)(classlib::TApplication& application);
    const WindowAtStart* look;
    std::span<const ControlAtStart> controls;
    const StartTypingCase* startTyping;
    std::span<const ButtonArrowCase> buttonArrows;
    // Controls side by side in a row, left before right, without overlap.
    std::span<const Pair> rowNeighbours;
    // Edit boxes and what to type into them so that a command would change
    // what the window shows: Enter and Escape must run none.
    std::span<const Pair> readyForCommand;
};

template <class Form> classlib::TForm* CreateProgramForm(classlib::TApplication& application) {
    Form* form = nullptr;
    application.CreateForm(form);
    return form;
}

inline constexpr Pair kBrackwellReady[] = {{"CodeInput", "0 5"}, {"Difference", "1"}};
inline constexpr Pair kTessalyReady[] = {{"InputEdit", "FF"}};

inline const ProgramWindow kBrackwellWindow{.name = "Brackwell",
                                            .create = CreateProgramForm<brackwellform::TForm1>,
                                            .look = &brackwell::kWindow,
                                            .controls = brackwell::kControls,
                                            .startTyping = &brackwell::kStartTyping,
                                            .buttonArrows = brackwell::kButtonArrows,
                                            .rowNeighbours = {},
                                            .readyForCommand = kBrackwellReady};
inline const ProgramWindow kTessalyWindow{.name = "Tessaly",
                                          .create = CreateProgramForm<tessalyform::TForm1>,
                                          .look = &tessaly::kWindow,
                                          .controls = tessaly::kControls,
                                          .startTyping = &tessaly::kStartTyping,
                                          .buttonArrows = tessaly::kButtonArrows,
                                          .rowNeighbours = tessaly::kRowNeighbours,
                                          .readyForCommand = kTessalyReady};

inline const ProgramWindow* const kProgramWindows[] = {&kBrackwellWindow, &kTessalyWindow};

// One row of a table of cases, for one program's window.
template <class Row> struct ProgramRow {
    const ProgramWindow* program;
    Row row;
};

template <class Row> void PrintTo(const ProgramRow<Row>& row, std::ostream* out) {
    *out << row.program->name << '_' << row.row.name;
}

// The rows `rowsOf` gives for each program.
template <std::invocable<const ProgramWindow&> Rows> auto ProgramRows(Rows rowsOf) {
    using Row = typename std::invoke_result_t<Rows, const ProgramWindow&>::value_type;
    std::vector<ProgramRow<Row>> all;
    for (const ProgramWindow* program : kProgramWindows)
        for (const Row& row : rowsOf(*program)) all.push_back({program, row});
    return all;
}

// The same rows for each program.
template <class Row, std::size_t N> auto ProgramRows(const Row (&rows)[N]) {
    return ProgramRows([&rows](const ProgramWindow&) { return std::span<const Row>(rows); });
}

// The name of a row in a test's name.
template <class Info> std::string RowName(const Info& info) {
    return std::string(info.param.program->name) + "_" + std::string(info.param.row.name);
}
template <class Info> std::string ProgramName(const Info& info) {
    return info.param->name;
}

} // namespace cases
