#include "classlib/messagebox.h"

#include <cstddef>

namespace classlib {
namespace {

constexpr std::size_t kShownEndCharacters = 120;
constexpr int kShownEndLineBreaks = 3;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The longest character UTF-8 has. Bytes that are not UTF-8 (a run of
// continuation bytes) count as characters of at most this many, so that
// the shown ends stay short whatever the text.
constexpr std::size_t kMaxCharacterBytes = 4;

// The character starting at `at`, or ending just before `at` when reading
// backwards, as its bytes.
std::string_view CharacterAt(std::string_view text, std::size_t at, bool forwards) {
    if (forwards) {
        std::size_t end = at + 1;
        while (end < text.size() && end - at < kMaxCharacterBytes && IsContinuationByte(text[end]))
            ++end;
        return text.substr(at, end - at);
    }
    std::size_t start = at - 1;
    while (start > 0 && at - start < kMaxCharacterBytes && IsContinuationByte(text[start])) --start;
    return text.substr(start, at - start);
}

bool IsLineBreak(std::string_view character) {
    // LF, VT, FF, CR, NEL, LINE SEPARATOR, PARAGRAPH SEPARATOR
    return character == "\n" || character == "\v" || character == "\f" || character == "\r" ||
           character == "\xC2\x85" || character == "\xE2\x80\xA8" || character == "\xE2\x80\xA9";
}

// How many bytes from the start (or, backwards, from the end) stay within
// the bounds, in whole characters.
std::size_t ShownEnd(std::string_view text, bool fromStart) {
    std::size_t bytes = 0;
    std::size_t characters = 0;
    int lineBreaks = 0;
    while (bytes < text.size() && characters < kShownEndCharacters) {
        const std::string_view next =
            CharacterAt(text, fromStart ? bytes : text.size() - bytes, fromStart);
        if (IsLineBreak(next) && ++lineBreaks > kShownEndLineBreaks) break;
        bytes += next.size();
        ++characters;
    }
    return bytes;
}

} // namespace

std::string BoxText(std::string_view text) {
    const std::size_t start = ShownEnd(text, true);
    const std::size_t end = ShownEnd(text, false);
    if (start + end >= text.size()) return std::string(text);
    std::string shown(text.substr(0, start));
    shown += "\xE2\x80\xA6"; // …
    shown += text.substr(text.size() - end);
    return shown;
}

} // namespace classlib
