// Start-up to the first full paint, of programs in pairs, alternating, on
// the X display of $DISPLAY:
//   paintstartup [--prefix=NAME] [--host=TEXT] [--settle=MS] [--frames]
//       OUT.json RUNS --side NAME COMMAND [ARGUMENT...] --side NAME COMMAND...
// Sides pair up in the order given (A B, C D, ...). Each pair runs once of
// each side as a warm-up, then RUNS times in the order A B, B A, A B, ... A
// run starts its clock just before the program is started, watches the
// screen (the Damage extension on the root window says when it changed, a
// shared-memory read of the whole screen then takes its picture) until it
// has settled (framematch.h), and counts to the first full paint: the first
// frame of the final ones. The program is not touched in any way; it is then
// ended (SIGTERM, later SIGKILL) and waited for, and the screen for to be
// blank again. The resident memory is read from /proc at every new frame,
// so the one at the first full paint is known, and so is the time the
// program's main thread has run by then (main_thread_ms). --frames prints
// the moments of every run's frames, to see what a run counted.
// OUT.json holds every run in the shape of Google Benchmark's JSON, named
// NAME/SIDE (NAME by default X11Startup), in milliseconds of wall clock
// (real_time), with the resident bytes (rss_bytes), for bench/benchtable.py.

#include "benchjson.h"
#include "framematch.h"
#include "xscreen.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using paintwatch::Damage;
using paintwatch::DisplayCloser;
using paintwatch::Frame;
using paintwatch::Screen;

constexpr double kStartTimeoutMs = 60000;
constexpr double kBlankTimeoutMs = 10000;
constexpr auto kCloseTimeout = std::chrono::seconds(5);

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Side {
    std::string name;
    std::vector<std::string> command;
    std::string program; // the file name of the program the command runs
    std::uintmax_t bytes = 0;
};

// The program is the last word of the command that is a path to a file (the
// .exe after wine64, say), else the command itself.
Side Describe(std::string name, std::vector<std::string> command) {
    Side side{std::move(name), std::move(command), "", 0};
    std::filesystem::path program = side.command.front();
    for (const std::string& word : side.command) {
        std::error_code error;
        if (word.find('/') != std::string::npos && std::filesystem::is_regular_file(word, error))
            program = word;
    }
    side.program = program.filename().string();
    std::error_code error;
    side.bytes = std::filesystem::file_size(program, error);
    if (error) side.bytes = 0;
    return side;
}

long ResidentBytes(pid_t process) {
    std::ifstream statm("/proc/" + std::to_string(process) + "/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * sysconf(_SC_PAGESIZE);
}

// The time the program's main thread has run, in milliseconds: less
// troubled by a busy machine than the wall clock.
double RunMilliseconds(pid_t process) {
    std::ifstream schedstat("/proc/" + std::to_string(process) + "/schedstat");
    double nanoseconds = 0;
    if (!(schedstat >> nanoseconds)) return 0;
    return nanoseconds / 1e6;
}

pid_t Start(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv.data());
        std::perror(argv[0]);
        std::_Exit(127);
    }
    return child;
}

// Asks the program to end, then makes it; waits for it either way.
void End(pid_t process) {
    kill(process, SIGTERM);
    const auto deadline = Clock::now() + kCloseTimeout;
    while (waitpid(process, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "paintstartup: a program did not end; killed\n");
            kill(process, SIGKILL);
            waitpid(process, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

struct Measured {
    double milliseconds;
    long residentBytes;
    double runMilliseconds;
};

class Watcher {
public:
    Watcher(Display* display, double settleMs, bool listFrames)
        : screen_(display), damage_(display, screen_.Root()), settleMs_(settleMs),
          listFrames_(listFrames) {
        blank_ = screen_.Take();
    }

    std::optional<Measured> Measure(const Side& side) {
        if (!WaitForBlank()) std::fprintf(stderr, "paintstartup: the screen is not blank\n");
        damage_.Wait(0);
        std::vector<Frame> frames{{0, blank_}};
        std::vector<long> resident{0};
        std::vector<double> run{0};
        const Clock::time_point start = Clock::now();
        const pid_t process = Start(side.command);
        std::optional<std::size_t> first;
        while (!first) {
            const double now = MillisecondsSince(start);
            if (now > kStartTimeoutMs || waitpid(process, nullptr, WNOHANG) != 0) break;
            if (damage_.Wait(50)) {
                const std::uint64_t pixels = screen_.Take();
                if (pixels != frames.back().pixels) {
                    frames.push_back({MillisecondsSince(start), pixels});
                    resident.push_back(ResidentBytes(process));
                    run.push_back(RunMilliseconds(process));
                }
            }
            first = paintwatch::FirstFullPaint(frames, blank_, MillisecondsSince(start), settleMs_);
        }
        End(process);
        if (listFrames_) {
            for (const Frame& frame : frames) std::printf(" %.1f", frame.at);
            std::printf(" ms: %s's frames\n", side.name.c_str());
        }
        if (!first) {
            std::fprintf(stderr, "paintstartup: %s ended or never settled\n", side.name.c_str());
            return std::nullopt;
        }
        return Measured{frames[*first].at, resident[*first], run[*first]};
    }

private:
    bool WaitForBlank() {
        const Clock::time_point start = Clock::now();
        while (screen_.Take() != blank_) {
            if (MillisecondsSince(start) > kBlankTimeoutMs) return false;
            damage_.Wait(20);
        }
        return true;
    }

    Screen screen_;
    Damage damage_;
    double settleMs_;
    bool listFrames_;
    std::uint64_t blank_ = 0;
};

struct Run {
    const Side* side;
    int index;
    Measured measured;
};

std::string IsoDate() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S+00:00", &utc);
    return text;
}

struct Options {
    std::string prefix = "X11Startup";
    std::string host = "X";
    double settleMs = 1500;
    bool listFrames = false;
    std::string out;
    int runs = 0;
    std::vector<Side> sides;
};

bool WriteJson(const Options& options, const std::vector<Run>& runs) {
    std::FILE* out = std::fopen(options.out.c_str(), "wb");
    if (out == nullptr) return false;
    std::fprintf(out,
                 "{\n  \"context\": {\"date\": \"%s\", \"executable\": \"paintstartup\", "
                 "\"detection\": \"the first full paint: the screen's pixels, read at each "
                 "change the Damage extension reports\"},\n"
                 "  \"benchmarks\": [",
                 IsoDate().c_str());
    const std::string host = bench::JsonString(options.host);
    const char* separator = "\n";
    for (const Run& run : runs) {
        const std::string name = bench::JsonString(options.prefix + "/" + run.side->name);
        std::fprintf(out,
                     "%s    {\"name\": %s, \"run_name\": %s, \"run_type\": \"iteration\", "
                     "\"repetitions\": %d, \"repetition_index\": %d, \"iterations\": 1, "
                     "\"real_time\": %.3f, \"time_unit\": \"ms\", \"rss_bytes\": %ld, "
                     "\"settle_ms\": %.0f, \"main_thread_ms\": %.3f, \"executable\": %s, "
                     "\"executable_bytes\": %ju, \"host\": %s}",
                     separator, name.c_str(), name.c_str(), options.runs, run.index,
                     run.measured.milliseconds, run.measured.residentBytes, options.settleMs,
                     run.measured.runMilliseconds, bench::JsonString(run.side->program).c_str(),
                     run.side->bytes, host.c_str());
        separator = ",\n";
    }
    std::fprintf(out, "\n  ]\n}\n");
    return std::fclose(out) == 0;
}

void PrintSummary(const Options& options, const std::vector<Run>& runs) {
    std::map<std::string, std::vector<double>> times;
    for (const Run& run : runs) times[run.side->name].push_back(run.measured.milliseconds);
    for (std::size_t i = 0; i + 1 < options.sides.size(); i += 2) {
        const auto& a = times[options.sides[i].name];
        const auto& b = times[options.sides[i + 1].name];
        if (a.empty() || b.empty()) continue;
        std::printf("%s %.1f ms, %s %.1f ms (medians of %zu): ratio %.3f\n",
                    options.sides[i].name.c_str(), bench::Median(a),
                    options.sides[i + 1].name.c_str(), bench::Median(b), a.size(),
                    bench::Median(a) / bench::Median(b));
    }
}

std::optional<Options> Parse(std::vector<std::string> args) {
    Options options;
    std::size_t i = 0;
    for (; i < args.size() && args[i].starts_with("--") && args[i] != "--side"; ++i) {
        const std::string& option = args[i];
        if (option.starts_with("--prefix="))
            options.prefix = option.substr(9);
        else if (option.starts_with("--host="))
            options.host = option.substr(7);
        else if (option == "--frames")
            options.listFrames = true;
        else if (option.starts_with("--settle="))
            options.settleMs = std::atof(option.c_str() + 9);
        else
            return std::nullopt;
    }
    if (i + 2 > args.size()) return std::nullopt;
    options.out = args[i++];
    options.runs = std::atoi(args[i++].c_str());
    while (i < args.size()) {
        if (args[i] != "--side" || i + 2 >= args.size()) return std::nullopt;
        std::string name = args[i + 1];
        std::vector<std::string> command;
        for (i += 2; i < args.size() && args[i] != "--side"; ++i) command.push_back(args[i]);
        options.sides.push_back(Describe(std::move(name), std::move(command)));
    }
    if (options.runs < 1 || options.sides.empty() || options.sides.size() % 2 != 0 ||
        options.settleMs <= 0)
        return std::nullopt;
    return options;
}

int Main(const Options& options) {
    std::unique_ptr<Display, DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "paintstartup: cannot open the display\n");
        return 1;
    }
    Watcher watcher(display.get(), options.settleMs, options.listFrames);
    std::vector<Run> runs;
    const Clock::time_point begin = Clock::now();
    for (std::size_t pair = 0; pair < options.sides.size(); pair += 2) {
        for (int i = -1; i < options.runs; ++i) { // -1: the warm-up, not counted
            const bool swapped = i >= 0 && i % 2 == 1;
            for (std::size_t k = 0; k < 2; ++k) {
                const Side& side = options.sides[pair + (swapped ? 1 - k : k)];
                const std::optional<Measured> measured = watcher.Measure(side);
                if (!measured) return 1;
                if (i < 0) continue;
                runs.push_back({&side, i, *measured});
                std::printf("%s %d: %.1f ms (main thread %.1f ms), %.1f MiB (at %.1f s)\n",
                            side.name.c_str(), i, measured->milliseconds, measured->runMilliseconds,
                            measured->residentBytes / 1048576.0, MillisecondsSince(begin) / 1000);
                std::fflush(stdout);
            }
        }
    }
    if (!WriteJson(options, runs)) {
        std::fprintf(stderr, "paintstartup: cannot write %s\n", options.out.c_str());
        return 1;
    }
    PrintSummary(options, runs);
    return 0;
}

} // namespace

int main(int argc, char* argv[]) {
    const std::optional<Options> options = Parse({argv + 1, argv + argc});
    if (!options) {
        std::fprintf(stderr,
                     "usage: paintstartup [--prefix=NAME] [--host=TEXT] [--settle=MS] [--frames] "
                     "OUT.json RUNS --side NAME COMMAND [ARGUMENT...] --side ...\n");
        return 2;
    }
    try {
        return Main(*options);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "paintstartup: %s\n", error.what());
        return 1;
    }
}
