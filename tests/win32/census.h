#pragma once
// What a test process holds of the window system, counted as far as the
// system lets a test count it. Windows answers GetGuiResources; under Wine
// that is a stub (0, ERROR_CALL_NOT_IMPLEMENTED), so there the objects are
// found instead by trying every handle index: Wine takes a handle's low 16
// bits for the handle, and keeps its own process's objects apart from
// others'.

#include <windows.h>

#include <array>
#include <cstddef>
#include <ostream>
#include <string>

namespace wintest {

// GDI objects by kind, as GetObjectType names them.
enum class GdiKind { Pens, Brushes, Fonts, Bitmaps, DCs, Regions, Palettes, Others, Count };

struct Census {
    bool scanned = false; // GetGuiResources did not answer
    // GetGuiResources's totals, where it answers (Windows); 0 under Wine.
    DWORD gdiReported = 0;
    DWORD userReported = 0;
    // Found by the handle scan where GetGuiResources is a stub (Wine).
    std::array<std::size_t, static_cast<std::size_t>(GdiKind::Count)> gdi{};
    std::size_t menus = 0;
    std::size_t iconsAndCursors = 0;
    // Counted the same way everywhere.
    std::size_t windows = 0; // the thread's, with their children
    std::size_t fonts = 0;   // distinct fonts of those windows

    bool operator==(const Census&) const = default;
};

Census TakeCensus();

// Each count by name: "brushes 24, ..., windows 5".
std::ostream& operator<<(std::ostream& out, const Census& census);
// Only what differs: "brushes 24 -> 1022, windows 5 -> 6".
std::string Changes(const Census& from, const Census& to);

} // namespace wintest
