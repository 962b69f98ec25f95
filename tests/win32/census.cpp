#include "census.h"

#include <functional>
#include <set>
#include <sstream>
#include <vector>

namespace wintest {
namespace {

// Every value a handle's low 16 bits can take.
constexpr unsigned kHandleIndices = 0x10000;

template <class Handle> Handle AtIndex(unsigned index) {
    return reinterpret_cast<Handle>(static_cast<UINT_PTR>(index));
}

GdiKind KindOf(DWORD type) {
    switch (type) {
    case OBJ_PEN:
    case OBJ_EXTPEN:
        return GdiKind::Pens;
    case OBJ_BRUSH:
        return GdiKind::Brushes;
    case OBJ_FONT:
        return GdiKind::Fonts;
    case OBJ_BITMAP:
        return GdiKind::Bitmaps;
    case OBJ_DC:
    case OBJ_MEMDC:
    case OBJ_METADC:
    case OBJ_ENHMETADC:
        return GdiKind::DCs;
    case OBJ_REGION:
        return GdiKind::Regions;
    case OBJ_PAL:
        return GdiKind::Palettes;
    default:
        return GdiKind::Others;
    }
}

void ScanGdi(Census& census) {
    for (unsigned index = 0; index < kHandleIndices; ++index) {
        const DWORD type = GetObjectType(AtIndex<HGDIOBJ>(index));
        if (type != 0) ++census.gdi[static_cast<std::size_t>(KindOf(type))];
    }
}

// GetIconInfo answers for icons and cursors alone, and hands back copies of
// their bitmaps, freed here at once so the GDI counts stay as they were.
bool IsIconOrCursor(HICON candidate) {
    ICONINFO info{};
    if (!GetIconInfo(candidate, &info)) return false;
    if (info.hbmMask != nullptr) DeleteObject(info.hbmMask);
    if (info.hbmColor != nullptr) DeleteObject(info.hbmColor);
    return true;
}

// After the GDI scan: the icon test makes (and frees) bitmaps. A USER
// handle's low 16 bits are even, and Wine takes the odd value above each for
// the same object too: only even values are tried, so each counts once.
void ScanUser(Census& census) {
    for (unsigned index = 0; index < kHandleIndices; index += 2) {
        if (IsMenu(AtIndex<HMENU>(index))) ++census.menus;
        if (IsIconOrCursor(AtIndex<HICON>(index))) ++census.iconsAndCursors;
    }
}

void CountWindows(Census& census) {
    std::vector<HWND> windows;
    const auto collect = [](HWND window, LPARAM found) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
    };
    EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&windows));
    const std::size_t topLevel = windows.size();
    for (std::size_t i = 0; i < topLevel; ++i)
        EnumChildWindows(windows[i], collect, reinterpret_cast<LPARAM>(&windows));
    census.windows = windows.size();
    std::set<LRESULT> fonts;
    for (HWND window : windows) fonts.insert(SendMessageW(window, WM_GETFONT, 0, 0));
    census.fonts = fonts.size();
}

constexpr std::array<const char*, static_cast<std::size_t>(GdiKind::Count)> kGdiNames{
    "pens", "brushes", "fonts (GDI)", "bitmaps", "DCs", "regions", "palettes", "other GDI"};

// Every count taken the way `scanned` says, with its name, in the order
// they are printed.
void EachCount(const Census& census, bool scanned,
               const std::function<void(const char*, std::size_t)>& use) {
    if (!scanned) {
        use("GDI objects", census.gdiReported);
        use("USER objects", census.userReported);
    } else {
        for (std::size_t kind = 0; kind < census.gdi.size(); ++kind)
            use(kGdiNames[kind], census.gdi[kind]);
        use("menus", census.menus);
        use("icons and cursors", census.iconsAndCursors);
    }
    use("windows", census.windows);
    use("fonts in use", census.fonts);
}

} // namespace

Census TakeCensus() {
    Census census;
    census.gdiReported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    census.userReported = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
    // On Windows the USER handle table is the session's, so a scan would
    // count other programs' menus and icons too.
    census.scanned = census.gdiReported == 0;
    if (census.scanned) {
        ScanGdi(census);
        ScanUser(census);
    }
    CountWindows(census);
    return census;
}

std::ostream& operator<<(std::ostream& out, const Census& census) {
    const char* separator = "{";
    EachCount(census, census.scanned, [&](const char* name, std::size_t count) {
        out << separator << name << " " << count;
        separator = ", ";
    });
    return out << "}";
}

std::string Changes(const Census& from, const Census& to) {
    std::vector<std::size_t> before;
    EachCount(from, from.scanned, [&](const char*, std::size_t count) { before.push_back(count); });
    std::ostringstream out;
    std::size_t at = 0;
    EachCount(to, from.scanned, [&](const char* name, std::size_t count) {
        if (count != before[at])
            out << (out.tellp() > 0 ? ", " : "") << name << " " << before[at] << " -> " << count;
        ++at;
    });
    return out.str();
}

} // namespace wintest
