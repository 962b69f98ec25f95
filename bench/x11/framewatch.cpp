// The frames of an X screen while something already running draws on it
// (a browser loading a page, say), told by lines on standard input, for a
// driver that starts what is watched itself:
//   find RRGGBB            -> "X Y WIDTH HEIGHT" of every pixel of that
//                             colour now, or "none"
//   area X Y WIDTH HEIGHT  -> "ok": only that area counts from now on
//   filled RRGGBB          -> "yes" if every pixel of the area is of that
//                             colour now, else "no"
//   watch SETTLE_MS LIMIT_MS
//       waits until the area has been still for a moment (at most LIMIT_MS),
//       takes it as the blank, answers "watching NOW_MS", and then reads the
//       area at each change the Damage extension reports, until the first
//       full paint (framematch.h) is known or LIMIT_MS have passed; answers
//       "painted FIRST_MS FRAMES" or "unsettled FRAMES", FRAMES being every
//       frame's moment. Moments are milliseconds of CLOCK_MONOTONIC, so the
//       driver can set them against the moment it started the drawing.
// It reads from the display of $DISPLAY and ends at the end of its input.

#include "framematch.h"
#include "xscreen.h"

#include <chrono>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using paintwatch::Frame;

constexpr double kQuietMs = 200; // how long the area is still before a watch

double Now() {
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

class Watcher {
public:
    explicit Watcher(Display* display) : screen_(display), damage_(display, screen_.Root()) {}

    std::string Find(std::uint32_t rgb) {
        const std::optional<paintwatch::Area> found = screen_.Find(rgb);
        if (!found) return "none";
        return std::to_string(found->x) + " " + std::to_string(found->y) + " " +
               std::to_string(found->width) + " " + std::to_string(found->height);
    }

    void Watch(paintwatch::Area area) { screen_.Watch(area); }

    bool Filled(std::uint32_t rgb) { return screen_.Filled(rgb); }

    // Answers the two lines of a watch (see above).
    void Frames(double settleMs, double limitMs) {
        const double start = Now();
        std::uint64_t blank = WaitForQuiet(start + limitMs);
        std::printf("watching %.3f\n", Now());
        std::fflush(stdout);
        std::vector<Frame> frames{{Now(), blank}};
        std::optional<std::size_t> first;
        while (!first && Now() < start + limitMs) {
            if (damage_.Wait(20)) {
                const std::uint64_t pixels = screen_.Take();
                if (pixels != frames.back().pixels) frames.push_back({Now(), pixels});
            }
            first = paintwatch::FirstFullPaint(frames, blank, Now(), settleMs);
        }
        std::string moments;
        for (const Frame& frame : frames) moments += " " + std::to_string(frame.at);
        if (first)
            std::printf("painted %.3f%s\n", frames[*first].at, moments.c_str());
        else
            std::printf("unsettled%s\n", moments.c_str());
        std::fflush(stdout);
    }

private:
    // The area once nothing has been drawn on it for kQuietMs (or at the
    // deadline).
    std::uint64_t WaitForQuiet(double deadline) {
        damage_.Wait(0);
        std::uint64_t pixels = screen_.Take();
        double still = Now();
        while (Now() - still < kQuietMs && Now() < deadline) {
            if (!damage_.Wait(10)) continue;
            const std::uint64_t now = screen_.Take();
            if (now != pixels) pixels = now, still = Now();
        }
        return pixels;
    }

    paintwatch::Screen screen_;
    paintwatch::Damage damage_;
};

int Main() {
    std::unique_ptr<Display, paintwatch::DisplayCloser> display(XOpenDisplay(nullptr));
    if (!display) {
        std::fprintf(stderr, "framewatch: cannot open the display\n");
        return 1;
    }
    Watcher watcher(display.get());
    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        if (command == "find") {
            std::string colour;
            words >> colour;
            std::printf("%s\n", watcher.Find(std::stoul(colour, nullptr, 16)).c_str());
        } else if (command == "filled") {
            std::string colour;
            words >> colour;
            std::printf("%s\n", watcher.Filled(std::stoul(colour, nullptr, 16)) ? "yes" : "no");
        } else if (command == "area") {
            paintwatch::Area area;
            words >> area.x >> area.y >> area.width >> area.height;
            watcher.Watch(area);
            std::printf("ok\n");
        } else if (command == "watch") {
            double settleMs = 0, limitMs = 0;
            words >> settleMs >> limitMs;
            watcher.Frames(settleMs, limitMs);
        } else {
            std::printf("error unknown command\n");
        }
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

int main() {
    try {
        return Main();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "framewatch: %s\n", error.what());
        return 1;
    }
}
