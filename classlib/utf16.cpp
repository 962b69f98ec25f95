/*
 * Converts between UTF-16 and byte texts one character at a time, keeping surrogates that have no
 * partner. One decoder serves both the way back to UTF-16 and the text for display, and reports
 * how many bytes it used, which its callers add to their position. It uses at least one byte even
 * on malformed input, so their loops end.
 */
#include "classlib/utf16.h"

#include <cstddef>
#include <cstdint>

namespace classlib {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsHighSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char32_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Surrogates are not turned away: 0xD800 takes the three-byte branch and becomes ED A0 80. The
// lead byte holds the topmost bits and each later byte six more, so U+20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t code) {
    auto byte = [&out](char32_t value) { out.push_back(static_cast<char>(value)); };
    if (code < 0x80) {
        byte(code);
    } else if (code < 0x800) {
        byte(0xC0 | (code >> 6));
        byte(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        byte(0xE0 | (code >> 12));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    } else {
        byte(0xF0 | (code >> 18));
        byte(0x80 | ((code >> 12) & 0x3F));
        byte(0x80 | ((code >> 6) & 0x3F));
        byte(0x80 | (code & 0x3F));
    }
}

void AppendUtf16(std::u16string& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        // The 20 bits left are split in halves: 0x1F600 leaves 0xF600, which gives 0xD83D and
        // 0xDE00.
        code -= 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
    }
}

// One decoded character of `text` at `at`: its code (a lone surrogate's own
// value included) and its length in bytes. A byte that starts no
// well-formed sequence decodes alone, to U+FFFD.
struct Decoded {
    char32_t code;
    std::size_t length;
};

// Needs `at` below the size of `text`. A failure uses up just one byte, so the callers try again
// at the next: E2 82 at the end of a text gives two U+FFFD.
Decoded DecodeAt(std::string_view text, std::size_t at) {
    const auto byteAt = [&text](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
    const std::uint8_t lead = byteAt(at);
    if (lead < 0x80) return {lead, 1};

    std::size_t length = 0;
    char32_t code = 0;
    char32_t least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, code = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, code = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, code = lead & 0x07, least = 0x10000;
    } else {
        return {kReplacement, 1};
    }
    if (text.size() - at < length) return {kReplacement, 1};
    for (std::size_t i = 1; i < length; ++i) {
        const std::uint8_t next = byteAt(at + i);
        if ((next & 0xC0) != 0x80) return {kReplacement, 1};
        code = (code << 6) | (next & 0x3F);
    }
    // Refuses forms longer than the code needs, such as E0 80 80 for 0, and codes past the Unicode
    // range, such as F4 90 80 80 for 0x110000.
    if (code < least || code > 0x10FFFF) return {kReplacement, 1};
    return {code, length};
}

} // namespace

std::string Utf16ToText(std::u16string_view units) {
    std::string text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char32_t unit = units[i];
        // A pair is joined before encoding, to make one four-byte form rather than two three-byte
        // ones.
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            AppendUtf8(text, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else {
            AppendUtf8(text, unit); // a lone surrogate keeps its own value
        }
    }
    return text;
}

std::u16string TextToUtf16(std::string_view text) {
    std::u16string units;
    units.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = DecodeAt(text, at);
        AppendUtf16(units, decoded.code);
        at += decoded.length;
    }
    return units;
}

std::string ShownText(std::string_view text) {
    std::string shown;
    shown.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Decoded decoded = DecodeAt(text, at);
        const bool surrogate = IsHighSurrogate(decoded.code) || IsLowSurrogate(decoded.code);
        // A byte that could not be decoded also arrives as U+FFFD, so it grows from one byte to
        // three here.
        if (surrogate || decoded.code == kReplacement)
            AppendUtf8(shown, kReplacement);
        else
            shown.append(text.substr(at, decoded.length));
        at += decoded.length;
    }
    return shown;
}

} // namespace classlib
