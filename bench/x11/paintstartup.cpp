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
// The runs themselves are paintrun.h's, shared with the Wayland one.

#include "paintrun.h"
#include "xscreen.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace {

class XScreenWatch : public paintwatch::ScreenWatch {
public:
    explicit XScreenWatch(Display* display) : screen_(display), damage_(display, screen_.Root()) {}
    std::uint64_t Take() override { return screen_.Take(); }
    bool Wait(int timeoutMs) override { return damage_.Wait(timeoutMs); }

private:
    paintwatch::Screen screen_;
    paintwatch::Damage damage_;
};

} // namespace

int main(int argc, char* argv[]) {
    paintwatch::RunOptions defaults;
    defaults.tool = "paintstartup";
    defaults.detection =
        "the first full paint: the screen's pixels, read at each change the Damage extension "
        "reports";
    defaults.prefix = "X11Startup";
    defaults.host = "X";
    const auto options = paintwatch::ParseRunOptions(defaults, {argv + 1, argv + argc});
    if (!options) {
        std::fprintf(stderr, "usage: paintstartup %s\n", paintwatch::kRunUsage);
        return 2;
    }
    try {
        std::unique_ptr<Display, paintwatch::DisplayCloser> display(XOpenDisplay(nullptr));
        if (!display) {
            std::fprintf(stderr, "paintstartup: cannot open the display\n");
            return 1;
        }
        XScreenWatch screen(display.get());
        return paintwatch::RunPairs(*options, screen);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "paintstartup: %s\n", error.what());
        return 1;
    }
}
