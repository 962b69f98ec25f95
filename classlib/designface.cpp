#include "classlib/designface.h"

#include <algorithm>
#include <array>

namespace classlib {
namespace {

// Wine's Tahoma-metric copy, where the distributions put it: it lies outside
// the font search paths, so it is loaded by file.
constexpr std::array<std::string_view, 3> kTahomaFiles = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/fonts/truetype/wine/tahoma.ttf",
    "/usr/share/fonts/wine/tahoma.ttf",
};

struct KnownFace {
    std::string_view family;
    std::span<const std::string_view> files;
};

constexpr std::array<KnownFace, 1> kKnownFaces = {{{"Tahoma", kTahomaFiles}}};

char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameFamily(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return AsciiLower(x) == AsciiLower(y); });
}

} // namespace

std::span<const std::string_view> FaceFiles(std::string_view family) {
    for (const KnownFace& face : kKnownFaces)
        if (SameFamily(face.family, family)) return face.files;
    return {};
}

} // namespace classlib
