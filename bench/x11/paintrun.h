#pragma once
// What the start-up benchmarks of a screen share, whatever the screen is
// read from (an X server's, a Wayland compositor's output): starting the
// sides of each pair in turn, timing each to its first full paint
// (framematch.h), reading its memory and main thread on the way, and
// writing every run as Google Benchmark's JSON for bench/benchtable.py.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace paintwatch {

using Clock = std::chrono::steady_clock;

// The screen the sides start on.
class ScreenWatch {
public:
    virtual ~ScreenWatch() = default;
    // A hash of the screen's pixels: as they are now, or as the last change
    // that Wait told of left them.
    virtual std::uint64_t Take() = 0;
    // Waits up to timeoutMs for a change of the screen; true if there was
    // one, which is then taken off so that the next one is told again.
    virtual bool Wait(int timeoutMs) = 0;
    // When the picture of the last Take() was put on the screen, where the
    // screen says; otherwise the frame counts from when it was taken.
    virtual std::optional<Clock::time_point> ShownAt() const { return std::nullopt; }
};

struct Side {
    std::string name;
    std::vector<std::string> command;
    std::string program; // the file name of the program the command runs
    std::uintmax_t bytes = 0;
};

struct RunOptions {
    std::string tool;      // the program's name, in its messages
    std::string detection; // how it reads the screen, for the JSON's context
    std::string prefix;
    std::string host;
    double settleMs = 1500;
    bool listFrames = false;
    std::string out;
    int runs = 0;
    std::vector<Side> sides;
};

// [--prefix=NAME] [--host=TEXT] [--settle=MS] [--frames] OUT.json RUNS
// --side NAME COMMAND [ARGUMENT...] --side ...; nothing if they are wrong.
// The defaults of tool, detection, prefix and host come in `options`.
std::optional<RunOptions> ParseRunOptions(RunOptions options, std::vector<std::string> args);
constexpr const char* kRunUsage =
    "[--prefix=NAME] [--host=TEXT] [--settle=MS] [--frames] OUT.json RUNS --side NAME COMMAND "
    "[ARGUMENT...] --side ...";

// Runs every pair (a warm-up of each side, then RUNS times A B, B A, ...),
// writes OUT.json and prints the medians; the exit status.
int RunPairs(const RunOptions& options, ScreenWatch& screen);

} // namespace paintwatch
