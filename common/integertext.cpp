#include "common/integertext.h"

#include "common/failure.h"

#include <optional>

namespace common {
namespace {

// Checked before each digit is added, so the value never leaves 32 bits.
constexpr std::uint32_t kHexLimitBeforeDigit = 0x0FFFFFFF;
constexpr std::uint32_t kDecimalLimitBeforeDigit = 214748364;
constexpr std::uint32_t kLargestPositive = 2147483647;
constexpr std::uint32_t kLargestMagnitude = 2147483648;

std::optional<std::uint32_t> HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return static_cast<std::uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F') return static_cast<std::uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f') return static_cast<std::uint32_t>(c - 'a' + 10);
    return std::nullopt;
}

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

// The 32-bit pattern spelt by `digits`, or nothing if it is not hex digits
// or has more than eight significant ones.
std::optional<std::uint32_t> ReadHexDigits(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const auto digit = HexDigitValue(c);
        if (!digit || value > kHexLimitBeforeDigit) return std::nullopt;
        value = value * 16 + *digit;
    }
    return value;
}

// The magnitude spelt by `digits`, or nothing if it is not decimal digits or
// exceeds what a signed 32-bit value can take.
std::optional<std::uint32_t> ReadDecimalDigits(std::string_view digits, bool negative) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        if (!IsDecimalDigit(c) || value > kDecimalLimitBeforeDigit) return std::nullopt;
        value = value * 10 + static_cast<std::uint32_t>(c - '0');
    }
    if (value > (negative ? kLargestMagnitude : kLargestPositive)) return std::nullopt;
    return value;
}

bool IsHexPrefixLetter(char c) { return c == 'x' || c == 'X'; }

// The unsigned magnitude of the text, or nothing where a rule is broken.
std::optional<std::uint32_t> ReadMagnitude(std::string_view rest, bool negative) {
    if (rest.empty()) return std::nullopt;
    const char first = rest.front();
    if (first == '$' || IsHexPrefixLetter(first)) return ReadHexDigits(rest.substr(1));
    if (first == '0' && rest.size() >= 2 && IsHexPrefixLetter(rest[1]))
        return ReadHexDigits(rest.substr(2));
    if (first == '0' && rest.size() == 1) return 0;
    return ReadDecimalDigits(rest, negative);
}

} // namespace

Integer TextToInteger(std::string_view text) {
    std::string_view rest = text;
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);

    bool negative = false;
    if (!rest.empty() && (rest.front() == '-' || rest.front() == '+')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    const auto magnitude = ReadMagnitude(rest, negative);
    if (!magnitude) throw EConvertError(text);
    // Unsigned negation wraps, and the conversion to signed is modular in C++20.
    return static_cast<Integer>(negative ? 0u - *magnitude : *magnitude);
}

Integer HexWordToInteger(std::string_view word) {
    std::string text;
    text.reserve(word.size() + 1);
    text += '$';
    text += word;
    return TextToInteger(text);
}

std::string IntegerToHexText(Integer value) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    auto pattern = static_cast<std::uint32_t>(value);
    char buffer[8];
    char* start = buffer + sizeof buffer;
    do {
        *--start = kDigits[pattern & 0xF];
        pattern >>= 4;
    } while (pattern != 0);
    return std::string(start, buffer + sizeof buffer);
}

std::string IntegerToDecimalText(Integer value) {
    // The magnitude in unsigned arithmetic, where the most negative value fits.
    const bool negative = value < 0;
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (negative) magnitude = 0u - magnitude;
    char buffer[11];
    char* start = buffer + sizeof buffer;
    do {
        *--start = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) *--start = '-';
    return std::string(start, buffer + sizeof buffer);
}

} // namespace common
