#include "framematch.h"

#include <algorithm>
#include <vector>

namespace paintwatch {
namespace {

// The distinct frames shown at some moment of [now - settleMs, now]: the one
// in effect at its start and every one seen after it.
std::vector<std::uint64_t> FinalFrames(std::span<const Frame> frames, double now, double settleMs) {
    const double since = now - settleMs;
    std::vector<std::uint64_t> shown;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const bool replacedBefore = i + 1 < frames.size() && frames[i + 1].at <= since;
        if (replacedBefore) continue;
        if (std::find(shown.begin(), shown.end(), frames[i].pixels) == shown.end())
            shown.push_back(frames[i].pixels);
    }
    return shown;
}

std::size_t ChangesSince(std::span<const Frame> frames, double since) {
    return static_cast<std::size_t>(std::count_if(
        frames.begin() + 1, frames.end(), [since](const Frame& f) { return f.at > since; }));
}

} // namespace

bool Settled(std::span<const Frame> frames, std::uint64_t blank, double now, double settleMs) {
    const auto firstPainted = std::find_if(frames.begin(), frames.end(),
                                           [blank](const Frame& f) { return f.pixels != blank; });
    if (firstPainted == frames.end() || now - firstPainted->at < settleMs) return false;
    const std::vector<std::uint64_t> shown = FinalFrames(frames, now, settleMs);
    if (shown.size() > 2 || std::find(shown.begin(), shown.end(), blank) != shown.end())
        return false;
    // Two frames are a caret's phases only once one has come back: a page
    // drawn in two steps (its background, then its window) shows two frames
    // too, the first of them never again.
    return shown.size() == 1 || ChangesSince(frames, now - settleMs) >= 2;
}

std::optional<std::size_t> FirstFullPaint(std::span<const Frame> frames, std::uint64_t blank,
                                          double now, double settleMs) {
    if (!Settled(frames, blank, now, settleMs)) return std::nullopt;
    const std::vector<std::uint64_t> final = FinalFrames(frames, now, settleMs);
    std::size_t first = frames.size();
    while (first > 0 &&
           std::find(final.begin(), final.end(), frames[first - 1].pixels) != final.end())
        --first;
    return first;
}

} // namespace paintwatch
