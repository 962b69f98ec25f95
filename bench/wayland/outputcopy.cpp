/*
 * Keeps one screencopy request outstanding on a compositor's output and turns each finished copy
 * into a pixel hash and a time stamp. The constructor connects, binds the globals and takes a
 * first copy without waiting for damage; Wait then drives everything else. Events run through the
 * free functions into OutputCopy's methods: a buffer description leads to shared memory and the
 * copy request, and a ready event to the hash. These handlers run only while events are
 * dispatched, so the flags they set are read in Wait's loop, on the same thread.
 */
#include "outputcopy.h"

#include "screencopy-protocol.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>
#include <wayland-client.h>

namespace paintwatch {
namespace {

constexpr int kFirstCopyTimeoutMs = 10000;

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
    static_cast<OutputCopy*>(data)->Global(registry, name, interface, version);
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};

void OnBuffer(void* data, zwlr_screencopy_frame_v1*, std::uint32_t format, std::uint32_t width,
              std::uint32_t height, std::uint32_t stride) {
    static_cast<OutputCopy*>(data)->Buffer(format, width, height, stride);
}
void OnFlags(void*, zwlr_screencopy_frame_v1*, std::uint32_t) {}
void OnReady(void* data, zwlr_screencopy_frame_v1*, std::uint32_t secondsHigh,
             std::uint32_t secondsLow, std::uint32_t nanoseconds) {
    // The high half is widened to 64 bits before the shift, which would otherwise overflow its
    // type. High 1 and low 5 give 4294967301 seconds.
    static_cast<OutputCopy*>(data)->Ready(std::uint64_t{secondsHigh} << 32 | secondsLow,
                                          nanoseconds);
}
void OnFailed(void* data, zwlr_screencopy_frame_v1*) {
    static_cast<OutputCopy*>(data)->Failed();
}
void OnDamage(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t,
              std::uint32_t) {}
void OnDmabuf(void*, zwlr_screencopy_frame_v1*, std::uint32_t, std::uint32_t, std::uint32_t) {}
void OnBufferDone(void* data, zwlr_screencopy_frame_v1*) {
    static_cast<OutputCopy*>(data)->BufferDone();
}
// The entries must stand in the order of the protocol's events. Those of no interest still get an
// empty function, because libwayland aborts when an event arrives for a null entry.
const zwlr_screencopy_frame_v1_listener kFrameListener = {OnBuffer, OnFlags,  OnReady,     OnFailed,
                                                          OnDamage, OnDmabuf, OnBufferDone};

double MillisecondsLeft(Clock::time_point deadline) {
    return std::chrono::duration<double, std::milli>(deadline - Clock::now()).count();
}

} // namespace

OutputCopy::OutputCopy() {
    display_ = wl_display_connect(nullptr);
    if (display_ == nullptr) throw std::runtime_error("cannot connect to the Wayland display");
    registry_ = wl_display_get_registry(display_);
    wl_registry_add_listener(registry_, &kRegistryListener, this);
    // The roundtrip returns once the compositor has announced its globals, so Global has already
    // run for them when the pointers are tested below.
    wl_display_roundtrip(display_);
    if (shm_ == nullptr || output_ == nullptr)
        throw std::runtime_error("the compositor offers no wl_shm or no output");
    if (manager_ == nullptr)
        throw std::runtime_error(
            "the compositor offers no zwlr_screencopy_manager_v1 of version 2 or later");
    // The screen as it is; Wait then asks for the next copy with damage at
    // once, so that the compositor tracks this client's damage from here on.
    Ask(false);
    if (!Wait(kFirstCopyTimeoutMs)) throw std::runtime_error("no first copy of the output");
}

// Objects made from the connection go before the connection itself, and a frame still waiting for
// its copy goes before the buffer it may write to.
OutputCopy::~OutputCopy() {
    if (frame_ != nullptr) zwlr_screencopy_frame_v1_destroy(frame_);
    if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
    if (data_ != nullptr) munmap(data_, size_);
    if (manager_ != nullptr) zwlr_screencopy_manager_v1_destroy(manager_);
    if (output_ != nullptr) wl_output_destroy(output_);
    if (shm_ != nullptr) wl_shm_destroy(shm_);
    if (registry_ != nullptr) wl_registry_destroy(registry_);
    wl_display_disconnect(display_);
}

// Called once per global announced. The first wl_shm and the first output are kept and later ones
// ignored. A screencopy manager of version 1 is passed over, leaving manager_ null for the
// constructor to report; an offer of 5 is bound as 3, one of 2 as 2.
void OutputCopy::Global(wl_registry* registry, std::uint32_t name, const char* interface,
                        std::uint32_t version) {
    const std::string_view which = interface;
    if (which == wl_shm_interface.name && shm_ == nullptr) {
        shm_ = static_cast<wl_shm*>(wl_registry_bind(registry, name, &wl_shm_interface, 1));
    } else if (which == wl_output_interface.name && output_ == nullptr) {
        output_ =
            static_cast<wl_output*>(wl_registry_bind(registry, name, &wl_output_interface, 1));
    } else if (which == zwlr_screencopy_manager_v1_interface.name && version >= 2) {
        // Version 3 says when every buffer type has been told; 2 has damage.
        managerVersion_ = std::min<std::uint32_t>(version, 3);
        manager_ = static_cast<zwlr_screencopy_manager_v1*>(wl_registry_bind(
            registry, name, &zwlr_screencopy_manager_v1_interface, managerVersion_));
    }
}

// Starts a frame but does not copy yet: the compositor first describes the buffer it needs, and
// BufferDone then sends the copy request that withDamage_ selects. The flags belong to the current
// frame and are cleared here, while pixels_ and shown_ keep the previous copy's values until the
// next Ready.
void OutputCopy::Ask(bool withDamage) {
    // The cursor is left out: only what the programs draw counts.
    frame_ = zwlr_screencopy_manager_v1_capture_output(manager_, 0, output_);
    zwlr_screencopy_frame_v1_add_listener(frame_, &kFrameListener, this);
    withDamage_ = withDamage;
    copied_ = ready_ = failed_ = false;
    wl_display_flush(display_);
}

void OutputCopy::Buffer(std::uint32_t format, std::uint32_t width, std::uint32_t height,
                        std::uint32_t stride) {
    // Memory and buffer are reused from frame to frame as long as the description stays the same;
    // a change of mode, for example, replaces both.
    if (buffer_ == nullptr || format != format_ || width != width_ || height != height_ ||
        stride != stride_) {
        if (buffer_ != nullptr) wl_buffer_destroy(buffer_);
        if (data_ != nullptr) munmap(data_, size_);
        format_ = format, width_ = width, height_ = height, stride_ = stride;
        // Widened before multiplying: a stride of 7680 and a height of 1080 make 8294400 bytes.
        size_ = std::size_t{stride} * height;
        const int file = memfd_create("outputcopy", MFD_CLOEXEC);
        if (file < 0 || ftruncate(file, static_cast<off_t>(size_)) != 0)
            throw std::runtime_error(std::string("cannot make the copy's memory: ") +
                                     std::strerror(errno));
        data_ = mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
        if (data_ == MAP_FAILED) {
            // MAP_FAILED is not null, so it must not stay in data_, which is tested against null
            // before unmapping.
            data_ = nullptr;
            close(file);
            throw std::runtime_error("cannot map the copy's memory");
        }
        wl_shm_pool* pool = wl_shm_create_pool(shm_, file, static_cast<std::int32_t>(size_));
        buffer_ = wl_shm_pool_create_buffer(pool, 0, static_cast<std::int32_t>(width),
                                            static_cast<std::int32_t>(height),
                                            static_cast<std::int32_t>(stride), format);
        // The buffer keeps the pool's memory alive and the mapping outlasts its descriptor, so
        // neither handle is needed any longer.
        wl_shm_pool_destroy(pool);
        close(file);
    }
    // Before version 3 nothing more is told: the copy can be asked for now.
    if (managerVersion_ < 3) BufferDone();
}

void OutputCopy::BufferDone() {
    // A frame accepts a single copy request, so a second call for the same frame does nothing.
    if (copied_ || frame_ == nullptr) return;
    if (buffer_ == nullptr) {
        failed_ = true; // no wl_shm buffer type offered
        return;
    }
    if (withDamage_)
        zwlr_screencopy_frame_v1_copy_with_damage(frame_, buffer_);
    else
        zwlr_screencopy_frame_v1_copy(frame_, buffer_);
    copied_ = true;
    wl_display_flush(display_);
}

void OutputCopy::Ready(std::uint64_t seconds, std::uint32_t nanoseconds) {
    const auto* word = static_cast<const std::uint64_t*>(data_);
    const auto* byte = static_cast<const unsigned char*>(data_);
    std::uint64_t hash = 0x9E3779B97F4A7C15u;
    std::size_t i = 0;
    // Whole 64-bit words first, with the position mixed in. For 12 bytes this takes one word, then
    // the loop below takes bytes 8 to 11 with i running from 1 to 4.
    for (; i < size_ / 8; ++i) hash = (hash ^ word[i]) * 0x100000001B3u + i;
    // The last few bytes where the copy is no whole number of words.
    for (std::size_t k = i * 8; k < size_; ++k, ++i) hash = (hash ^ byte[k]) * 0x100000001B3u + i;
    pixels_ = hash;
    shown_ = Clock::time_point(std::chrono::duration_cast<Clock::duration>(
        std::chrono::seconds(seconds) + std::chrono::nanoseconds(nanoseconds)));
    ready_ = true;
}

// A time out leaves the frame outstanding, so the next call goes on waiting for the same copy. On
// success the following copy is requested before returning, but no events are dispatched after
// that, so Take and ShownAt still describe the copy just finished.
bool OutputCopy::Wait(int timeoutMs) {
    if (frame_ == nullptr) Ask(true);
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        wl_display_dispatch_pending(display_);
        if (failed_) throw std::runtime_error("the compositor could not copy the output");
        if (ready_) {
            zwlr_screencopy_frame_v1_destroy(frame_);
            frame_ = nullptr;
            Ask(true); // the next one, told of once the output has changed
            return true;
        }
        // Clamped at zero because poll takes a negative time out as waiting without limit.
        if (!Dispatch(static_cast<int>(std::max(0.0, MillisecondsLeft(deadline))))) return false;
    }
}

// Reading may be prepared only when no events are queued, hence the loop. After that each path
// must either read or cancel. Requests are flushed before poll, or the compositor might never see
// what it is expected to answer.
bool OutputCopy::Dispatch(int timeoutMs) {
    while (wl_display_prepare_read(display_) != 0) wl_display_dispatch_pending(display_);
    wl_display_flush(display_);
    pollfd wait{wl_display_get_fd(display_), POLLIN, 0};
    const int events = poll(&wait, 1, timeoutMs);
    if (events <= 0) {
        wl_display_cancel_read(display_);
        if (events < 0 && errno != EINTR) throw std::runtime_error("cannot poll the display");
        return false;
    }
    if (wl_display_read_events(display_) != 0)
        throw std::runtime_error("the Wayland display went away");
    // Reading only queues the events; this call runs the listeners, which set the flags Wait
    // checks next.
    wl_display_dispatch_pending(display_);
    return true;
}

} // namespace paintwatch
