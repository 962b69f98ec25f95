/*
 * Works out the expected numbers, texts, words and messages by plain steps, so that results from
 * elsewhere can be held against them. Reading and wrapping run in 64-bit arithmetic and narrow to
 * 32 bits at the end. The functions keep no state, so they can be called in any order.
 */
#include "reference.h"

#include <algorithm>

namespace reference {
namespace {

constexpr std::int64_t kTwoTo31 = std::int64_t{1} << 31;
constexpr std::int64_t kTwoTo32 = std::int64_t{1} << 32;

// The digit's value in `base` (10 or 16), or -1 for a character that is none.
int DigitValue(char c, int base) {
    // Letters get 10 to 15 in either base and the last line turns them down for decimal: "F" is
    // 15, not below 10, so -1.
    int value = -1;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value < base ? value : -1;
}

bool StartsWithAny(std::string_view text, std::initializer_list<std::string_view> prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(),
                       [&](std::string_view prefix) { return text.starts_with(prefix); });
}

// NUL is no separator, so it stays inside a word.
bool IsSeparator(char c) {
    const auto code = static_cast<unsigned char>(c);
    return code >= 1 && code <= 32;
}

} // namespace

std::int32_t Wrap(std::int64_t value) {
    // The remainder keeps the sign of the value, hence the shift up: -2147483649 becomes
    // 2147483647.
    std::int64_t rest = value % kTwoTo32;
    if (rest < 0) rest += kTwoTo32;
    return static_cast<std::int32_t>(rest >= kTwoTo31 ? rest - kTwoTo32 : rest);
}

std::optional<std::int32_t> ReadInteger(std::string_view text) {
    const std::size_t start = text.find_first_not_of(' ');
    // Empty and all-blank texts leave here, so front() below has a character to look at.
    if (start == std::string_view::npos) return std::nullopt;
    std::string_view rest = text.substr(start);

    bool negative = false;
    if (rest.front() == '+' || rest.front() == '-') {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    int base = 10;
    if (StartsWithAny(rest, {"0x", "0X"})) {
        base = 16;
        rest.remove_prefix(2);
    } else if (StartsWithAny(rest, {"$", "x", "X"})) {
        base = 16;
        rest.remove_prefix(1);
    }
    // Catches a lone sign as well as a lone prefix.
    if (rest.empty()) return std::nullopt;
    if (!std::all_of(rest.begin(), rest.end(), [&](char c) { return DigitValue(c, base) >= 0; }))
        return std::nullopt;

    // Leading zeros are free; at most eight significant hex digits, and a
    // decimal magnitude that fits the signed range.
    const std::string_view significant =
        rest.substr(std::min(rest.find_first_not_of('0'), rest.size()));
    // All zeros leave no significant digits and read as 0. The limit also keeps the sum below far
    // inside 64 bits.
    if (significant.size() > (base == 16 ? 8u : 10u)) return std::nullopt;
    std::int64_t magnitude = 0;
    for (char c : significant) magnitude = magnitude * base + DigitValue(c, base);

    if (base == 16) {
        // The pattern is made signed before the sign applies: -$FFFFFFFF is -(-1), so 1. Negating
        // $80000000 gives 2147483648, which Wrap turns back into -2147483648.
        const std::int64_t pattern = magnitude >= kTwoTo31 ? magnitude - kTwoTo32 : magnitude;
        return Wrap(negative ? -pattern : pattern);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    // Tested with the sign applied, so -2147483648 passes and 2147483648 does not.
    if (value < -kTwoTo31 || value >= kTwoTo31) return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::string HexText(std::int32_t value) {
    const auto pattern = static_cast<std::uint32_t>(value);
    std::string text;
    for (int shift = 28; shift >= 0; shift -= 4) {
        const unsigned nibble = (pattern >> shift) & 0xFu;
        // Skips leading zeros but keeps the last digit, so zero gives "0".
        if (text.empty() && nibble == 0 && shift != 0) continue;
        text += "0123456789ABCDEF"[nibble];
    }
    return text;
}

std::string DecimalText(std::int32_t value) {
    // 64 bits, because -2147483648 has no positive counterpart in 32.
    std::int64_t magnitude = value;
    std::string text;
    if (magnitude < 0) {
        text = "-";
        magnitude = -magnitude;
    }
    bool started = false;
    for (std::int64_t power = 1'000'000'000; power >= 1; power /= 10) {
        const auto digit = static_cast<char>('0' + magnitude / power % 10);
        if (digit != '0') started = true;
        if (started || power == 1) text += digit;
    }
    return text;
}

std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::size_t at = 0;
    const auto atEnd = [&] { return at >= line.size(); };
    for (;;) {
        while (!atEnd() && IsSeparator(line[at])) ++at;
        if (atEnd()) return words;
        std::string word;
        // A quote opens a quoted word only at its start; ab"cd" is one plain word.
        if (line[at] == '"') {
            for (++at; !atEnd(); ++at) {
                if (line[at] != '"') {
                    word += line[at];
                } else if (at + 1 < line.size() && line[at + 1] == '"') {
                    word += '"';
                    ++at;
                } else {
                    // The next word may follow without a separator: "ab"cd gives ab and cd.
                    ++at;
                    break;
                }
            }
        } else {
            while (!atEnd() && !IsSeparator(line[at])) word += line[at++];
        }
        words.push_back(word);
    }
}

std::string ConvertMessage(std::string_view text) {
    return "'" + std::string(text) + "' is not a valid integer value";
}

std::string ListIndexMessage(int index) {
    return "List index out of bounds (" + DecimalText(index) + ")";
}

} // namespace reference
