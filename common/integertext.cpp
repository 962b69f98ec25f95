#include "common/integertext.h"

#include "common/failure.h"

#include <array>
#include <optional>

namespace common {
namespace {

// Checked before each digit is added, so the value never leaves 32 bits.
constexpr std::uint32_t kHexLimitBeforeDigit = 0x0FFFFFFF;
constexpr std::uint32_t kDecimalLimitBeforeDigit = 214748364;
constexpr std::uint32_t kLargestPositive = 2147483647;
constexpr std::uint32_t kLargestMagnitude = 2147483648;

// The value of each byte as a hex digit, or kNotADigit: one look-up instead of
// a chain of range tests, which mispredict when digits and letters mix.
constexpr std::uint8_t kNotADigit = 0xFF;
constexpr auto kHexDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(kNotADigit);
    for (std::uint8_t i = 0; i < 10; ++i) values['0' + i] = i;
    for (std::uint8_t i = 0; i < 6; ++i) {
        values['A' + i] = static_cast<std::uint8_t>(10 + i);
        values['a' + i] = static_cast<std::uint8_t>(10 + i);
    }
    return values;
}();

std::uint32_t HexDigitValue(char c) {
    return kHexDigitValues[static_cast<unsigned char>(c)];
}

// The 32-bit pattern spelt by `digits`, or nothing if it is not hex digits
// or has more than eight significant ones.
std::optional<std::uint32_t> ReadHexDigits(std::string_view digits) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        const std::uint32_t digit = HexDigitValue(c);
        if (digit == kNotADigit || value > kHexLimitBeforeDigit) return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

// The magnitude spelt by `digits`, or nothing if it is not decimal digits or
// exceeds what a signed 32-bit value can take.
std::optional<std::uint32_t> ReadDecimalDigits(std::string_view digits, bool negative) {
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (char c : digits) {
        // Bytes below '0' wrap round to large values: one test covers both ends.
        const std::uint32_t digit = static_cast<unsigned char>(c) - std::uint32_t{'0'};
        if (digit > 9 || value > kDecimalLimitBeforeDigit) return std::nullopt;
        value = value * 10 + digit;
    }
    if (value > (negative ? kLargestMagnitude : kLargestPositive)) return std::nullopt;
    return value;
}

bool IsHexPrefixLetter(char c) {
    return c == 'x' || c == 'X';
}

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

// "00" to "99" one after the other.
constexpr auto kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the two digits of `twoDigits` (below 100) in front of `start`.
void PutDigitPairBefore(char*& start, std::uint32_t twoDigits) {
    start -= 2;
    start[0] = kDigitPairs[twoDigits * 2];
    start[1] = kDigitPairs[twoDigits * 2 + 1];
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
    // "$" and the word read as the word's hex digits, unsigned, so the text
    // with its "$" need only be built for the message.
    const auto pattern = ReadHexDigits(word);
    if (!pattern) {
        std::string text = "$";
        throw EConvertError(text += word);
    }
    return static_cast<Integer>(*pattern);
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
    // Two digits per division, then the one or two that lead.
    while (magnitude >= 100) {
        PutDigitPairBefore(start, magnitude % 100);
        magnitude /= 100;
    }
    if (magnitude >= 10) {
        PutDigitPairBefore(start, magnitude);
    } else {
        *--start = static_cast<char>('0' + magnitude);
    }
    if (negative) *--start = '-';
    return std::string(start, buffer + sizeof buffer);
}

} // namespace common
