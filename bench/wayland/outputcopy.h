#pragma once
// A Wayland compositor's output as the start-up watcher sees it: copies of
// its pixels through zwlr_screencopy_manager_v1, each one asked for with
// damage, so that it comes only once the output has changed, with the
// moment the compositor showed it.

#include "paintrun.h"

#include <cstddef>
#include <cstdint>
#include <optional>

struct wl_buffer;
struct wl_display;
struct wl_output;
struct wl_registry;
struct wl_shm;
struct zwlr_screencopy_frame_v1;
struct zwlr_screencopy_manager_v1;

namespace paintwatch {

// The first output of the display of $WAYLAND_DISPLAY.
class OutputCopy : public ScreenWatch {
public:
    OutputCopy();
    ~OutputCopy() override;
    OutputCopy(const OutputCopy&) = delete;
    OutputCopy& operator=(const OutputCopy&) = delete;

    // A hash of the pixels of the latest copy.
    std::uint64_t Take() override { return pixels_; }
    // Waits up to timeoutMs for the next copy, which comes once the output
    // has changed since the one before.
    bool Wait(int timeoutMs) override;
    // When the compositor showed the latest copy (CLOCK_MONOTONIC).
    std::optional<Clock::time_point> ShownAt() const override { return shown_; }

    // For the protocol's listeners.
    void Global(wl_registry* registry, std::uint32_t name, const char* interface,
                std::uint32_t version);
    void Buffer(std::uint32_t format, std::uint32_t width, std::uint32_t height,
                std::uint32_t stride);
    void BufferDone();
    void Ready(std::uint64_t seconds, std::uint32_t nanoseconds);
    void Failed() { failed_ = true; }

private:
    void Ask(bool withDamage);
    // Reads and handles the display's events for up to timeoutMs; false on
    // time out.
    bool Dispatch(int timeoutMs);

    wl_display* display_ = nullptr;
    wl_registry* registry_ = nullptr;
    wl_shm* shm_ = nullptr;
    wl_output* output_ = nullptr;
    zwlr_screencopy_manager_v1* manager_ = nullptr;
    std::uint32_t managerVersion_ = 0;

    zwlr_screencopy_frame_v1* frame_ = nullptr; // the copy asked for, if any
    bool withDamage_ = false;
    bool copied_ = false; // the buffer was handed over for the frame
    bool ready_ = false;
    bool failed_ = false;

    wl_buffer* buffer_ = nullptr;
    void* data_ = nullptr;
    std::size_t size_ = 0;
    std::uint32_t format_ = 0, width_ = 0, height_ = 0, stride_ = 0;

    std::uint64_t pixels_ = 0;
    std::optional<Clock::time_point> shown_;
};

} // namespace paintwatch
