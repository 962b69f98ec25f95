/*
 * Times programs in pairs, from just before each is started to its first full paint on a screen
 * read through ScreenWatch. ParseRunOptions turns the command line into sides, and RunPairs hands
 * them one by one to a single Watcher, which waits for the blank screen, starts the program,
 * gathers frames until they settle and ends it. The Watcher takes its picture of the blank when it
 * is made, so the screen must be blank when RunPairs is called. Results are kept in memory and
 * written after the last pair, so a failed run means no JSON is written.
 */
#include "paintrun.h"

#include "benchjson.h"
#include "framematch.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string_view>
#include <thread>

namespace paintwatch {
namespace {

// A run that has not settled by this limit fails and stops the whole benchmark; passing the blank
// limit below only prints a message.
constexpr double kStartTimeoutMs = 60000;
constexpr double kBlankTimeoutMs = 10000;
constexpr auto kCloseTimeout = std::chrono::seconds(5);

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The program is the last word of the command that is a path to a file (the
// .exe after wine64, say), else the command itself.
Side Describe(std::string name, std::vector<std::string> command) {
    Side side{std::move(name), std::move(command), "", 0};
    std::filesystem::path program = side.command.front();
    for (const std::string& word : side.command) {
        std::error_code error;
        // A bare word such as wine64 has no slash and is passed over even if a file of that name
        // lies in the current directory. Later matches replace earlier ones, so "wine64
        // /opt/a.exe" gives a.exe.
        if (word.find('/') != std::string::npos && std::filesystem::is_regular_file(word, error))
            program = word;
    }
    side.program = program.filename().string();
    std::error_code error;
    side.bytes = std::filesystem::file_size(program, error);
    // On an error file_size returns the largest value of its type, which must not reach the JSON;
    // a bare command found only through PATH ends up with 0 here.
    if (error) side.bytes = 0;
    return side;
}

long ResidentBytes(pid_t process) {
    std::ifstream statm("/proc/" + std::to_string(process) + "/statm");
    long pages = 0, resident = 0;
    // The second number of statm is the resident size in pages: 2560 pages of 4096 bytes give
    // 10485760. A process already gone reads as 0.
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
    // The pointers borrow the strings of `command`, which outlives the exec; execvp wants a
    // writable type but leaves the words alone.
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[0], argv.data());
        std::perror(argv[0]);
        // _Exit skips the exit handlers and stdio flushing the child inherited, so output buffered
        // in the parent is not printed twice. Measure sees the failed start as a program that has
        // ended.
        std::_Exit(127);
    }
    return child;
}

// Asks the program to end, then makes it; waits for it either way.
void End(const std::string& tool, pid_t process) {
    kill(process, SIGTERM);
    const auto deadline = Clock::now() + kCloseTimeout;
    // With WNOHANG, 0 means still running; another answer means the child has been reaped or there
    // is none to wait for.
    while (waitpid(process, nullptr, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            std::fprintf(stderr, "%s: a program did not end; killed\n", tool.c_str());
            kill(process, SIGKILL);
            waitpid(process, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// The values as of the first full paint, not of the later moment when the screen was known to have
// settled.
struct Measured {
    double milliseconds;
    long residentBytes;
    double runMilliseconds;
};

class Watcher {
public:
    Watcher(ScreenWatch& screen, const RunOptions& options)
        : screen_(screen), options_(options), blank_(screen.Take()) {}

    std::optional<Measured> Measure(const Side& side) {
        if (!WaitForBlank())
            std::fprintf(stderr, "%s: the screen is not blank\n", options_.tool.c_str());
        // Takes off a change still pending from the run before, so that it is not told as this
        // program's first.
        screen_.Wait(0);
        // The three lists grow together, so one index names a frame, its memory and its run time.
        // Entry 0 is the blank screen, before the program exists.
        std::vector<Frame> frames{{0, blank_}};
        std::vector<long> resident{0};
        std::vector<double> run{0};
        const Clock::time_point start = Clock::now();
        const pid_t process = Start(side.command);
        std::optional<std::size_t> first;
        while (!first) {
            const double now = MillisecondsSince(start);
            if (now > kStartTimeoutMs || waitpid(process, nullptr, WNOHANG) != 0) break;
            // The short wait keeps the loop turning when nothing is drawn: settling is time
            // passing without new frames, so it has to be checked without a change too.
            if (screen_.Wait(50)) {
                const std::uint64_t pixels = screen_.Take();
                // A drawing that leaves the same pixels adds no frame.
                if (pixels != frames.back().pixels) {
                    frames.push_back({At(start), pixels});
                    resident.push_back(ResidentBytes(process));
                    run.push_back(RunMilliseconds(process));
                }
            }
            first = FirstFullPaint(frames, blank_, MillisecondsSince(start), options_.settleMs);
        }
        End(options_.tool, process);
        if (options_.listFrames) {
            for (const Frame& frame : frames) std::printf(" %.1f", frame.at);
            std::printf(" ms: %s's frames\n", side.name.c_str());
        }
        if (!first) {
            std::fprintf(stderr, "%s: %s ended or never settled\n", options_.tool.c_str(),
                         side.name.c_str());
            return std::nullopt;
        }
        // With frames at 0, 100, 120 and 150 ms, all different, and a settle time of 1000, index 3
        // is known by 1200 ms, and the run counts 150 ms.
        return Measured{frames[*first].at, resident[*first], run[*first]};
    }

private:
    // The moment of the picture just taken, in milliseconds since start:
    // when the screen showed it, where it says, and never before the start
    // or the frame before it.
    double At(Clock::time_point start) const {
        const std::optional<Clock::time_point> shown = screen_.ShownAt();
        if (!shown) return MillisecondsSince(start);
        // A picture stamped 3 ms before the start counts as 0, and one stamped in the future as
        // now.
        return std::clamp(std::chrono::duration<double, std::milli>(*shown - start).count(), 0.0,
                          MillisecondsSince(start));
    }

    bool WaitForBlank() {
        const Clock::time_point start = Clock::now();
        while (screen_.Take() != blank_) {
            if (MillisecondsSince(start) > kBlankTimeoutMs) return false;
            // The result does not matter, as the loop takes a picture either way; but a screen
            // whose Take() gives the last change told of moves on only through Wait.
            screen_.Wait(20);
        }
        return true;
    }

    ScreenWatch& screen_;
    const RunOptions& options_;
    std::uint64_t blank_ = 0;
};

struct Run {
    // Points into RunOptions::sides, which must neither change nor go away while the runs are in
    // use.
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

bool WriteJson(const RunOptions& options, const std::vector<Run>& runs) {
    std::FILE* out = std::fopen(options.out.c_str(), "wb");
    if (out == nullptr) return false;
    std::fprintf(out,
                 "{\n  \"context\": {\"date\": \"%s\", \"executable\": %s, \"detection\": %s},\n"
                 "  \"benchmarks\": [",
                 IsoDate().c_str(), bench::JsonString(options.tool).c_str(),
                 bench::JsonString(options.detection).c_str());
    const std::string host = bench::JsonString(options.host);
    // Put before each entry, so the first gets no comma and the last leaves none trailing.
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
    // Closing flushes what is still buffered, so a disk that fills up at that point is reported as
    // a failure.
    return std::fclose(out) == 0;
}

void PrintSummary(const RunOptions& options, const std::vector<Run>& runs) {
    std::map<std::string, std::vector<double>> times;
    // Grouped by name, so sides of the same name share one list of times.
    for (const Run& run : runs) times[run.side->name].push_back(run.measured.milliseconds);
    for (std::size_t i = 0; i + 1 < options.sides.size(); i += 2) {
        const auto& a = times[options.sides[i].name];
        const auto& b = times[options.sides[i + 1].name];
        if (a.empty() || b.empty()) continue;
        // The first side over the second: medians of 120 and 100 ms print 1.200, and below 1 the
        // first is the faster.
        std::printf("%s %.1f ms, %s %.1f ms (medians of %zu): ratio %.3f\n",
                    options.sides[i].name.c_str(), bench::Median(a),
                    options.sides[i + 1].name.c_str(), bench::Median(b), a.size(),
                    bench::Median(a) / bench::Median(b));
    }
}

} // namespace

std::optional<RunOptions> ParseRunOptions(RunOptions options, std::vector<std::string> args) {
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
        // A command runs up to the next "--side", so that word cannot be an argument of a program:
        // "--side a x -v --side b y" gives a the command "x -v" and b "y".
        for (i += 2; i < args.size() && args[i] != "--side"; ++i) command.push_back(args[i]);
        options.sides.push_back(Describe(std::move(name), std::move(command)));
    }
    if (options.runs < 1 || options.sides.empty() || options.sides.size() % 2 != 0 ||
        options.settleMs <= 0)
        return std::nullopt;
    return options;
}

int RunPairs(const RunOptions& options, ScreenWatch& screen) {
    Watcher watcher(screen, options);
    std::vector<Run> runs;
    const Clock::time_point begin = Clock::now();
    // Reads two sides at a time, so their number must be even, which ParseRunOptions checks.
    for (std::size_t pair = 0; pair < options.sides.size(); pair += 2) {
        for (int i = -1; i < options.runs; ++i) { // -1: the warm-up, not counted
            // Swapping every other round spreads the effect of going first, and of a machine
            // slowly changing, over both sides: with RUNS 2 the order is A B (warm-up), A B, B A.
            const bool swapped = i >= 0 && i % 2 == 1;
            for (std::size_t k = 0; k < 2; ++k) {
                const Side& side = options.sides[pair + (swapped ? 1 - k : k)];
                const std::optional<Measured> measured = watcher.Measure(side);
                // A failed warm-up stops everything too.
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
        std::fprintf(stderr, "%s: cannot write %s\n", options.tool.c_str(), options.out.c_str());
        return 1;
    }
    PrintSummary(options, runs);
    return 0;
}

} // namespace paintwatch
