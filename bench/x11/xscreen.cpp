/*
 * Copies the X screen's pixels into one shared-memory image to hash or search them, and waits for
 * reports that something was drawn. Take, Find and Filled each fetch the whole screen before
 * reading it; Pixel reads what the last fetch left. Watch sets the area for Take and Filled, while
 * Find ignores it.
 */
#include "xscreen.h"

#include <X11/Xutil.h>

#include <poll.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <stdexcept>

namespace paintwatch {

Screen::Screen(Display* display) : display_(display) {
    const int screen = DefaultScreen(display);
    root_ = RootWindow(display, screen);
    image_ = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen),
                             ZPixmap, nullptr, &segment_, DisplayWidth(display, screen),
                             DisplayHeight(display, screen));
    if (image_ == nullptr) throw std::runtime_error("cannot make a shared-memory image");
    segment_.shmid = shmget(IPC_PRIVATE,
                            static_cast<std::size_t>(image_->bytes_per_line) *
                                static_cast<std::size_t>(image_->height),
                            IPC_CREAT | 0600);
    if (segment_.shmid < 0) throw std::runtime_error("cannot get shared memory");
    segment_.shmaddr = image_->data = static_cast<char*>(shmat(segment_.shmid, nullptr, 0));
    segment_.readOnly = False;
    // Marked for removal at once: it goes with the last detach.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (!XShmAttach(display, &segment_)) throw std::runtime_error("cannot attach to X");
    XSync(display, False);
    area_ = {0, 0, image_->width, image_->height};
}

Screen::~Screen() {
    XShmDetach(display_, &segment_);
    // Waits until the server has processed the detach before the memory is let go here.
    XSync(display_, False);
    // The pixels belong to the segment, so XDestroyImage must not find a pointer to free; shmdt
    // releases them.
    image_->data = nullptr;
    XDestroyImage(image_);
    shmdt(segment_.shmaddr);
}

std::uint64_t Screen::Take() {
    XShmGetImage(display_, root_, image_, 0, 0, AllPlanes);
    const std::size_t bytesPerPixel = static_cast<std::size_t>(image_->bits_per_pixel) / 8;
    const std::size_t words = static_cast<std::size_t>(area_.width) * bytesPerPixel / 8;
    std::uint64_t hash = 0x9E3779B97F4A7C15u;
    std::size_t i = 0;
    for (int y = area_.y; y < area_.y + area_.height; ++y) {
        const char* row = image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line +
                          static_cast<std::size_t>(area_.x) * bytesPerPixel;
        const auto* word = reinterpret_cast<const std::uint64_t*>(row);
        // The index i goes into each step and runs on from row to row. At 4 bytes a pixel, a row
        // 101 wide is 404 bytes: 50 words here, then 4 single bytes below.
        for (std::size_t k = 0; k < words; ++k, ++i) hash = (hash ^ word[k]) * 0x100000001B3u + i;
        // The row's last few bytes where it is no whole number of words.
        for (std::size_t k = words * 8; k < static_cast<std::size_t>(area_.width) * bytesPerPixel;
             ++k, ++i)
            hash = (hash ^ static_cast<unsigned char>(row[k])) * 0x100000001B3u + i;
    }
    return hash;
}

void Screen::Watch(Area area) {
    area.x = std::clamp(area.x, 0, image_->width);
    area.y = std::clamp(area.y, 0, image_->height);
    // Comes after the corner is clamped, since the room left depends on it: on a screen 1920 wide,
    // x 1900 and width 100 leave 20. With no room left the area is empty; Take then returns its
    // starting value and Filled returns true.
    area.width = std::clamp(area.width, 0, image_->width - area.x);
    area.height = std::clamp(area.height, 0, image_->height - area.y);
    area_ = area;
}

std::uint32_t Screen::Pixel(int x, int y) const {
    const unsigned long value = XGetPixel(image_, x, y);
    auto channel = [value](unsigned long mask) {
        if (mask == 0) return 0ul;
        unsigned long shifted = value & mask;
        while ((mask & 1) == 0) mask >>= 1, shifted >>= 1;
        // Scales the channel to 0..255 whatever its width: with the mask 0xF800, shifted down to
        // 31, a value of 16 gives 16 * 255 / 31 = 131.
        return shifted * 255 / mask;
    };
    return static_cast<std::uint32_t>(channel(image_->red_mask) << 16 |
                                      channel(image_->green_mask) << 8 |
                                      channel(image_->blue_mask));
}

std::optional<Area> Screen::Find(std::uint32_t rgb) {
    XShmGetImage(display_, root_, image_, 0, 0, AllPlanes);
    // The edges start inside out so that the first match sets all four; right stays -1 when
    // nothing matches.
    int left = image_->width, top = image_->height, right = -1, bottom = -1;
    for (int y = 0; y < image_->height; ++y)
        for (int x = 0; x < image_->width; ++x)
            if (Pixel(x, y) == rgb) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (right < 0) return std::nullopt;
    return Area{left, top, right - left + 1, bottom - top + 1};
}

bool Screen::Filled(std::uint32_t rgb) {
    XShmGetImage(display_, root_, image_, 0, 0, AllPlanes);
    for (int y = area_.y; y < area_.y + area_.height; ++y)
        for (int x = area_.x; x < area_.x + area_.width; ++x)
            if (Pixel(x, y) != rgb) return false;
    return true;
}

Damage::Damage(Display* display, Window root) : display_(display) {
    int error = 0;
    if (!XDamageQueryExtension(display, &event_, &error))
        throw std::runtime_error("the X server has no Damage extension");
    damage_ = XDamageCreate(display, root, XDamageReportNonEmpty);
}

Damage::~Damage() {
    XDamageDestroy(display_, damage_);
}

bool Damage::Wait(int timeoutMs) {
    // Events Xlib has already queued would not wake poll, so the wait is entered only when there
    // are none.
    if (XPending(display_) == 0) {
        pollfd watched{ConnectionNumber(display_), POLLIN, 0};
        poll(&watched, 1, timeoutMs);
    }
    bool drawn = false;
    while (XPending(display_) > 0) {
        XEvent event;
        XNextEvent(display_, &event);
        drawn |= event.type == event_ + XDamageNotify;
    }
    // With XDamageReportNonEmpty the server reports only when the damage turns from empty to
    // non-empty, so it is emptied here or no further event would come.
    if (drawn) XDamageSubtract(display_, damage_, None, None);
    return drawn;
}

} // namespace paintwatch
