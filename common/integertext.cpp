#include "common/integertext.h"

#include "common/failure.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <optional>

namespace common {
namespace {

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

// Leading zeros add nothing to a value, so the limits checked before each
// digit come down to a count: once they are skipped, a text that reads has
// at most kMostDigits characters left. What is left is then read without a
// test per digit: wrong digits are collected and judged once, at the end.
const char* SkipLeadingZeros(const char* digit, const char* end) {
    while (digit != end && *digit == '0') ++digit;
    return digit;
}

// The 32-bit pattern spelt by `digits`, or nothing if it is not hex digits
// or has more than eight significant ones.
std::optional<std::uint32_t> ReadHexDigits(std::string_view digits) {
    constexpr std::ptrdiff_t kMostDigits = 8;
    if (digits.empty()) return std::nullopt;
    const char* const end = digits.data() + digits.size();
    const char* digit = SkipLeadingZeros(digits.data(), end);
    if (end - digit > kMostDigits) return std::nullopt;
    std::uint32_t value = 0;
    std::uint32_t seen = 0; // every digit value or'ed: above 15 if one was kNotADigit
    for (; digit != end; ++digit) {
        const std::uint32_t next = HexDigitValue(*digit);
        seen |= next;
        value = value << 4 | (next & 0xF);
    }
    if (seen > 0xF) return std::nullopt;
    return value;
}

// The magnitude spelt by `digits`, or nothing if it is not decimal digits or
// exceeds what a signed 32-bit value can take.
std::optional<std::uint32_t> ReadDecimalDigits(std::string_view digits, bool negative) {
    constexpr std::ptrdiff_t kMostDigits = 10;
    if (digits.empty()) return std::nullopt;
    const char* const end = digits.data() + digits.size();
    const char* digit = SkipLeadingZeros(digits.data(), end);
    if (end - digit > kMostDigits) return std::nullopt;
    // Ten digits fit in 64 bits; a wrong one makes the value meaningless,
    // which does not matter, as it is refused.
    std::uint64_t value = 0;
    bool wrong = false;
    for (; digit != end; ++digit) {
        // Bytes below '0' wrap round to large values: one test covers both ends.
        const std::uint32_t next = static_cast<unsigned char>(*digit) - std::uint32_t{'0'};
        wrong |= next > 9;
        value = value * 10 + next;
    }
    if (wrong || value > (negative ? kLargestMagnitude : kLargestPositive)) return std::nullopt;
    return static_cast<std::uint32_t>(value);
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

// Stores eight characters held one a byte, the first in the least
// significant byte, as text.
void StoreInTextOrder(char* at, std::uint64_t characters) {
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(at, &characters, sizeof characters);
    } else {
        for (int i = 0; i < 8; ++i) at[i] = static_cast<char>(characters >> (8 * i));
    }
}

// Writes the two digits of `twoDigits` (below 100) at `at`.
void PutDigitPair(char* at, std::uint32_t twoDigits) {
    at[0] = kDigitPairs[twoDigits * 2];
    at[1] = kDigitPairs[twoDigits * 2 + 1];
}

// Writes the eight decimal digits of `value` (below 10^8), leading zeros
// included, at `at`: halves, quarters and digits divided in the lanes of one
// 64-bit word at once (each multiply-and-shift divides exactly in its range:
// by 100 below 43699, by 10 below 179), stored in one go.
void PutEightDigits(char* at, std::uint32_t value) {
    std::uint64_t lanes = value / 10000 | std::uint64_t{value % 10000} << 32;
    const std::uint64_t hundreds = (lanes * 10486 >> 20) & 0x0000007F0000007F;
    lanes = hundreds | (lanes - hundreds * 100) << 16;
    const std::uint64_t tens = (lanes * 103 >> 10) & 0x000F000F000F000F;
    lanes = tens | (lanes - tens * 10) << 8;
    // Now byte i (from the least significant) holds digit i from the left.
    StoreInTextOrder(at, lanes + 0x3030303030303030);
}

// Writes all ten decimal digits of `magnitude`, leading zeros included, at
// `at`.
void PutTenDigits(char* at, std::uint32_t magnitude) {
    PutDigitPair(at, magnitude / 100000000); // at most 42
    PutEightDigits(at + 2, magnitude % 100000000);
}

constexpr std::uint32_t kPowersOfTen[] = {1,      10,      100,      1000,      10000,
                                          100000, 1000000, 10000000, 100000000, 1000000000};

// The number of decimal digits of `magnitude`, at least one: from its bit
// width (log10(2) is about 1233/4096), one short at most, then one compare.
// Setting the lowest bit makes zero count as one digit and moves no value
// across a power of ten.
std::size_t DecimalDigitCount(std::uint32_t magnitude) {
    const std::uint32_t odd = magnitude | 1;
    const auto guess = static_cast<std::size_t>(std::bit_width(odd) * 1233 >> 12);
    return guess + (odd >= kPowersOfTen[guess] ? 1 : 0);
}

// Writes the eight hex digits of `pattern`, leading zeros included, at `at`:
// each digit spread into a byte of its own, all eight turned into characters
// at once, and stored in one go, most significant first.
void PutHexDigits(char* at, std::uint32_t pattern) {
    std::uint64_t spread = pattern;
    spread = (spread & 0x0000FFFF) << 32 | spread >> 16;
    spread = (spread & 0x000000FF000000FF) << 16 | (spread >> 8 & 0x000000FF000000FF);
    spread = (spread & 0x000F000F000F000F) << 8 | (spread >> 4 & 0x000F000F000F000F);
    // Now byte i (from the least significant) holds digit i from the left.
    // A digit above 9 carries into bit 4 of its byte when 6 is added.
    const std::uint64_t letters = (spread + 0x0606060606060606) >> 4 & 0x0101010101010101;
    spread += 0x3030303030303030 + letters * ('A' - '9' - 1);
    StoreInTextOrder(at, spread);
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

// Both writers copy a fixed number of characters into the string and then
// cut it to length: a copy of a length known only at run time branches on
// it, and a short value's length is hard to predict.

std::string IntegerToHexText(Integer value) {
    const auto pattern = static_cast<std::uint32_t>(value);
    // Four bits a digit, and at least one.
    const auto count = static_cast<std::size_t>(std::bit_width(pattern | 1) + 3) / 4;
    char buffer[8];
    // Shifted so that the first digit written is the first significant one.
    PutHexDigits(buffer, pattern << (32 - 4 * count));
    std::string text(buffer, sizeof buffer);
    text.erase(count);
    return text;
}

std::string IntegerToDecimalText(Integer value) {
    // The magnitude in unsigned arithmetic, where the most negative value fits.
    const bool negative = value < 0;
    std::uint32_t magnitude = static_cast<std::uint32_t>(value);
    if (negative) magnitude = 0u - magnitude;
    constexpr std::size_t kLongest = 11; // a sign and ten digits
    char buffer[2 * kLongest - 1]{};     // kLongest can be copied from any start
    PutTenDigits(buffer + 1, magnitude);
    const std::size_t count = DecimalDigitCount(magnitude) + (negative ? 1 : 0);
    char* const start = buffer + kLongest - count;
    if (negative) *start = '-';
    std::string text(start, kLongest);
    text.erase(count);
    return text;
}

} // namespace common
