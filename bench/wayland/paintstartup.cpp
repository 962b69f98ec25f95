// Start-up to the first full paint, of programs in pairs, alternating, on
// the first output of the Wayland compositor of $WAYLAND_DISPLAY (a
// wlroots one: sway):
//   wlpaintstartup [--prefix=NAME] [--host=TEXT] [--settle=MS] [--frames]
//       OUT.json RUNS --side NAME COMMAND [ARGUMENT...] --side NAME COMMAND...
// The runs, the rule and OUT.json are bench/x11/paintstartup's (paintrun.h,
// framematch.h); only the screen differs: each picture is a copy of the
// output that the compositor sends once the output has changed since the
// one before (screencopy's copy_with_damage), and a frame counts from the
// moment the compositor says it showed it. NAME is by default
// WaylandStartup.

#include "outputcopy.h"
#include "paintrun.h"

#include <cstdio>
#include <exception>

int main(int argc, char* argv[]) {
    paintwatch::RunOptions defaults;
    defaults.tool = "wlpaintstartup";
    defaults.detection = "the first full paint: copies of the compositor's output, each sent "
                         "once the output has changed (zwlr_screencopy_frame_v1.copy_with_damage)";
    defaults.prefix = "WaylandStartup";
    defaults.host = "Wayland";
    const auto options = paintwatch::ParseRunOptions(defaults, {argv + 1, argv + argc});
    if (!options) {
        std::fprintf(stderr, "usage: wlpaintstartup %s\n", paintwatch::kRunUsage);
        return 2;
    }
    try {
        paintwatch::OutputCopy screen;
        return paintwatch::RunPairs(*options, screen);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "wlpaintstartup: %s\n", error.what());
        return 1;
    }
}
