#pragma once
// The X screen as the start-up watchers see it: its pixels, read whole (or
// one area of it) through shared memory, and the Damage extension's word
// that something on it was drawn.

#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XShm.h>
#include <X11/Xlib.h>

#include <cstdint>
#include <optional>

namespace paintwatch {

struct DisplayCloser {
    void operator()(Display* display) const noexcept { XCloseDisplay(display); }
};

// A rectangle of the screen, in pixels.
struct Area {
    int x = 0, y = 0, width = 0, height = 0;
};

// The whole screen in shared memory, read again by each Take().
class Screen {
public:
    explicit Screen(Display* display);
    ~Screen();
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // A hash of the pixels of the area now (the whole screen by default).
    std::uint64_t Take();
    // Hashes only `area` from now on, cut to the screen.
    void Watch(Area area);
    // The smallest rectangle holding every pixel of colour 0xRRGGBB now.
    std::optional<Area> Find(std::uint32_t rgb);
    // Whether every pixel of the area is of colour 0xRRGGBB now.
    bool Filled(std::uint32_t rgb);

    Window Root() const { return root_; }

private:
    std::uint32_t Pixel(int x, int y) const;

    Display* display_;
    Window root_;
    XShmSegmentInfo segment_{};
    XImage* image_ = nullptr;
    Area area_;
};

// Tells when anything on the screen was drawn.
class Damage {
public:
    Damage(Display* display, Window root);
    ~Damage();
    Damage(const Damage&) = delete;
    Damage& operator=(const Damage&) = delete;

    // Waits up to timeoutMs for a drawing; true if there was one, which is
    // then taken off so that the next one is told again.
    bool Wait(int timeoutMs);

private:
    Display* display_;
    int event_ = 0;
    ::Damage damage_ = 0;
};

} // namespace paintwatch
