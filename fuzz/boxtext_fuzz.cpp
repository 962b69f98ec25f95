// Any bytes as the text of an error box: the box shows the text whole, or
// a start and an end of it around "…", each at most 120 characters (of at
// most 4 bytes each); valid UTF-8 is never cut inside a character.

#include "classlib/messagebox.h"
#include "require.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using fuzz::Require;

constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Whether the bytes are UTF-8 as a conversion from UTF-16 writes it (lead
// byte, then as many continuation bytes as it announces); enough to tell a
// cut character from a whole one.
bool IsWellFormed(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                   ? 1
                                   : lead >= 0xF0 && lead < 0xF8 ? 4
                                   : lead >= 0xE0                ? 3
                                   : lead >= 0xC0                ? 2
                                                                 : 0;
        if (length == 0 || lead >= 0xF8 || i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if (!IsContinuationByte(text[i + k])) return false;
        i += length;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string shown = classlib::BoxText(text);
    if (shown == text) return 0;
    Require(shown.size() <= 2 * 120 * 4 + kEllipsis.size(), "the box text is bounded", text);
    // The ends are the text's own, around one ellipsis that is not its own.
    bool found = false;
    for (std::size_t at = shown.find(kEllipsis); at != std::string::npos;
         at = shown.find(kEllipsis, at + 1)) {
        const std::string_view start = std::string_view(shown).substr(0, at);
        const std::string_view end = std::string_view(shown).substr(at + kEllipsis.size());
        if (!text.starts_with(start) || !text.ends_with(end)) continue;
        found = true;
        Require(start.size() + end.size() < text.size(), "something is left out", text);
        if (IsWellFormed(text))
            Require(IsWellFormed(start) && IsWellFormed(end), "no character cut in two", text);
    }
    Require(found, "start and end of the text around an ellipsis", text);
    return 0;
}
