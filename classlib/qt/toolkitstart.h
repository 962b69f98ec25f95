#pragma once
// Starting the toolkit where no windowing system can be reached (over SSH,
// in a container, under CI) would end in the toolkit's abort, with a core
// and advice to reinstall. Instead the program says in one line that it
// found no display and exits with status 1; where a Wayland display answers
// but the toolkit lacks its plugin, the line names the plugin and the package
// that brings it instead. This is not a start-up error of a window: there is
// no window, and nothing could show a box.

#include <QApplication>

#include <memory>

namespace classlib::qt {

// The program's QApplication. Where no display answers, it prints that line
// and ends the process; a platform the user chose that is no display client
// (offscreen, vnc, ...) stays the toolkit's own business.
std::unique_ptr<QApplication> StartToolkit(int& argc, char** argv);

} // namespace classlib::qt
