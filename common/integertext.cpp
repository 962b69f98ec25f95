#include "common/integertext.h"

#include "common/failure.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>

namespace common {
namespace {

constexpr std::uint32_t kLargestPositive = 2147483647;
constexpr std::uint32_t kLargestMagnitude = 2147483648;

// Leading zeros add nothing to a value, so the limits checked before each
// digit come down to a count: once they are skipped, a text that reads has
// at most so many characters left. They are skipped only when the text is
// longer than that, which no written number is.
const char* SkipLeadingZeros(const char* digit, const char* end) {
    while (digit != end && *digit == '0') ++digit;
    return digit;
}

constexpr std::uint64_t kEveryByte = 0x0101010101010101;
constexpr std::uint64_t kZeros = '0' * kEveryByte;

// The same byte in every lane of a word of four or eight.
template <typename Word> constexpr Word Lanes(std::uint8_t byte) {
    return static_cast<Word>(byte * kEveryByte);
}

// The first character in the least significant byte, on any host.
std::uint64_t LoadInTextOrder(const char* at, std::size_t count) {
    std::uint64_t characters = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&characters, at, count);
    } else {
        for (std::size_t i = 0; i < count; ++i)
            characters |= std::uint64_t{static_cast<unsigned char>(at[i])} << (8 * i);
    }
    return characters;
}

// Digits are read as a word in text order of four or eight, with as many "0"
// in front as fill it: zeros in front change no value, so every reading then
// judges and converts four or eight digits at once. Only the digits' own
// bytes are read.

// One to four characters: one alone, or two loads of two that may overlap.
inline std::uint32_t LoadDigitsAsFour(const char* at, std::size_t count) {
    if (count == 1) return static_cast<std::uint32_t>(kZeros >> 40 | LoadInTextOrder(at, 1) << 24);
    const std::size_t padding = 8 * (4 - count); // in bits
    const std::uint64_t zeros = kZeros & ~(~std::uint64_t{0} << padding);
    const std::uint64_t head = (LoadInTextOrder(at, 2) << padding) & 0xFFFF;
    return static_cast<std::uint32_t>(LoadInTextOrder(at + count - 2, 2) << 16 | head | zeros);
}

// Five to eight characters, in two loads of four that may overlap.
inline std::uint64_t LoadDigitsAsEight(const char* at, std::size_t count) {
    const std::size_t padding = 8 * (8 - count); // in bits
    const std::uint64_t zeros = kZeros & ~(~std::uint64_t{0} << padding);
    const std::uint64_t head = (LoadInTextOrder(at, 4) << padding) & 0xFFFFFFFF;
    return LoadInTextOrder(at + count - 4, 4) << 32 | head | zeros;
}

// Whether every byte of `characters` is a decimal digit. A byte below "0"
// borrows from the next, but only once it has shown in its own high half.
template <typename Word> inline bool AreDecimalDigits(Word characters) {
    const Word values = characters - Lanes<Word>('0');
    return ((values | (values + Lanes<Word>(6))) & Lanes<Word>(0xF0)) == 0;
}

// The value of four or eight decimal digits in text order: pairs, quads,
// then the whole, each step in the lanes of the one word.
template <typename Word> inline std::uint32_t DecimalDigitsValue(Word characters) {
    Word lanes = characters - Lanes<Word>('0');
    lanes = (lanes * 10 + (lanes >> 8)) & static_cast<Word>(0x00FF00FF00FF00FF);
    lanes = lanes * 100 + (lanes >> 16);
    if constexpr (sizeof(Word) == 8) {
        lanes &= 0x0000FFFF0000FFFF;
        lanes = lanes * 10000 + (lanes >> 32);
    }
    return static_cast<std::uint32_t>(lanes) & (sizeof(Word) == 8 ? 0xFFFFFFFF : 0xFFFF);
}

// What a reader gives: a magnitude, or kRefused (above every 32-bit value)
// where a rule is broken. A plain word, which stays in a register.
using Reading = std::uint64_t;
constexpr Reading kRefused = Reading{1} << 32;

// The value of four or eight hex digits in text order, or kRefused if a byte
// is not one. Each range test adds to a byte so that its high bit tells: the
// bytes are below 0x80 by then, so no sum carries into the next.
template <typename Word> inline Reading HexDigitsValue(Word characters) {
    const Word high = Lanes<Word>(0x80);
    const Word folded = characters | Lanes<Word>(0x20); // A-F to a-f
    const Word digits = (characters + Lanes<Word>(0x50)) & ~(characters + Lanes<Word>(0x46));
    const Word letters = (folded + Lanes<Word>(0x1F)) & ~(folded + Lanes<Word>(0x19));
    // A byte from 0x80 up fits neither, whatever its sums carried.
    if (((digits | letters) & ~characters & high) != high) return kRefused;
    // "A" and "a" end in 1, as "1" does: letters are 9 more.
    Word lanes = (characters & Lanes<Word>(0x0F)) + (letters >> 7 & Lanes<Word>(1)) * 9;
    lanes = (lanes << 4 | lanes >> 8) & static_cast<Word>(0x00FF00FF00FF00FF);
    lanes = lanes << 8 | lanes >> 16;
    if constexpr (sizeof(Word) == 8) {
        lanes &= 0x0000FFFF0000FFFF;
        lanes = lanes << 16 | lanes >> 32;
    }
    return static_cast<std::uint32_t>(lanes) & (sizeof(Word) == 8 ? 0xFFFFFFFF : 0xFFFF);
}

// No digits, or more than `most`: refused, unless leading zeros made up the
// difference, when `read` reads the rest. Out of line, as no written number
// needs it.
template <typename Read>
[[gnu::noinline]] Reading ReadAfterZeros(const char* digit, const char* end, std::size_t most,
                                         Read read) {
    if (digit == end) return kRefused;
    digit = SkipLeadingZeros(digit, end);
    if (digit == end) return 0;
    return static_cast<std::size_t>(end - digit) > most ? kRefused : read(digit, end);
}

// The 32-bit pattern spelt by the digits, or kRefused if they are not hex
// digits or have more than eight significant ones.
// Both digit readers are inlined by force: the readers' hot paths then make
// no call, and TextToInteger saves no registers.
[[gnu::always_inline]] inline Reading ReadHexDigits(const char* digit, const char* end) {
    constexpr std::size_t kMostDigits = 8;
    const auto count = static_cast<std::size_t>(end - digit);
    // None (wrapping round), or too many unless some are leading zeros.
    if (count - 1 >= kMostDigits) return ReadAfterZeros(digit, end, kMostDigits, ReadHexDigits);
    if (count <= 4) return HexDigitsValue(LoadDigitsAsFour(digit, count));
    return HexDigitsValue(LoadDigitsAsEight(digit, count));
}

// The magnitude spelt by the digits, or kRefused if they are not decimal
// digits or exceed what a signed 32-bit value can take.
[[gnu::always_inline]] inline Reading ReadDecimalDigits(const char* digit, const char* end,
                                                        bool negative) {
    constexpr std::size_t kMostDigits = 10;
    const auto count = static_cast<std::size_t>(end - digit);
    if (count - 1 >= kMostDigits)
        return ReadAfterZeros(digit, end, kMostDigits, [=](const char* from, const char* to) {
            return ReadDecimalDigits(from, to, negative);
        });
    if (count <= 4) {
        const std::uint32_t four = LoadDigitsAsFour(digit, count);
        if (!AreDecimalDigits(four)) return kRefused;
        return DecimalDigitsValue(four); // below every limit
    }
    // Ten digits fit in 64 bits; a wrong one makes the value meaningless,
    // which does not matter, as it is refused.
    std::uint64_t value = 0;
    bool wrong = false;
    std::uint64_t lastEight;
    if (count > 8) {
        // One or two digits in front of the last eight.
        for (const char* const last = end - 8; digit != last; ++digit) {
            // Bytes below "0" wrap round to large values: one test covers both ends.
            const std::uint32_t next = static_cast<unsigned char>(*digit) - std::uint32_t{'0'};
            wrong |= next > 9;
            value = value * 10 + next;
        }
        lastEight = LoadInTextOrder(digit, 8);
    } else {
        lastEight = LoadDigitsAsEight(digit, count);
    }
    wrong |= !AreDecimalDigits(lastEight);
    value = value * 100000000 + DecimalDigitsValue(lastEight);
    if (wrong || value > (negative ? kLargestMagnitude : kLargestPositive)) return kRefused;
    return value;
}

bool IsHexPrefixLetter(char c) {
    return c == 'x' || c == 'X';
}

// The unsigned magnitude of the text after its sign, or kRefused where a rule
// is broken. Decimal text that starts with a significant digit, the most
// common, is told apart first.
Reading ReadMagnitude(const char* at, const char* end, bool negative) {
    if (at == end) return kRefused;
    const char first = *at;
    if (static_cast<unsigned char>(first - '1') >= 9) {
        const bool prefixed = first == '$' || IsHexPrefixLetter(first);
        const bool zeroPrefixed = first == '0' && end - at >= 2 && IsHexPrefixLetter(at[1]);
        if (prefixed || zeroPrefixed) return ReadHexDigits(at + (zeroPrefixed ? 2 : 1), end);
    }
    // Leading zeros, or no digit at all, which is refused there.
    return ReadDecimalDigits(at, end, negative);
}

// Kept out of the readers' way (one function for both, called twice, is not
// inlined), so that they need no stack frame of their own. The text refused
// is `prefix` and `rest`.
[[noreturn]] void Refuse(std::string_view prefix, std::string_view rest) {
    std::string text(prefix);
    throw EConvertError(text += rest);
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

// The four decimal digit values of `value` (below 10^4), as below.
std::uint64_t FourDecimalDigitValues(std::uint32_t value) {
    std::uint64_t lanes = value / 100 | std::uint64_t{value % 100} << 16;
    const std::uint64_t tens = (lanes * 103 >> 10) & 0x000F000F;
    return tens | (lanes - tens * 10) << 8;
}

// The eight decimal digit values of `value` (below 10^8), leading zeros
// included, a byte each in text order: halves, quarters and digits divided in the lanes of one
// 64-bit word at once (each multiply-and-shift divides exactly in its range:
// by 100 below 43699, by 10 below 179).
inline std::uint64_t EightDecimalDigitValues(std::uint32_t value) {
    // Below 10^4, as short numbers mostly are, the first division is known.
    if (value < 10000) return FourDecimalDigitValues(value) << 32;
    std::uint64_t lanes = value / 10000 | std::uint64_t{value % 10000} << 32;
    const std::uint64_t hundreds = (lanes * 10486 >> 20) & 0x0000007F0000007F;
    lanes = hundreds | (lanes - hundreds * 100) << 16;
    const std::uint64_t tens = (lanes * 103 >> 10) & 0x000F000F000F000F;
    lanes = tens | (lanes - tens * 10) << 8;
    // Now byte i (from the least significant) holds digit i from the left.
    return lanes;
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
    const char* at = text.data();
    const char* const end = at + text.size();
    while (at != end && *at == ' ') ++at;

    bool negative = false;
    if (at != end && (*at == '-' || *at == '+')) {
        negative = *at == '-';
        ++at;
    }

    const auto magnitude = ReadMagnitude(at, end, negative);
    if (magnitude == kRefused) Refuse({}, text);
    // Unsigned negation wraps, and the conversion to signed is modular in C++20.
    const auto bits = static_cast<std::uint32_t>(magnitude);
    return static_cast<Integer>(negative ? 0u - bits : bits);
}

Integer HexWordToInteger(std::string_view word) {
    // "$" and the word read as the word's hex digits, unsigned, so the text
    // with its "$" need only be built for the message.
    const auto pattern = ReadHexDigits(word.data(), word.data() + word.size());
    if (pattern == kRefused) Refuse("$", word);
    return static_cast<Integer>(static_cast<std::uint32_t>(pattern));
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
    // The text is built in two words, in text order, the sign shifted in
    // front without a branch.
    const unsigned signWidth = negative ? 8 : 0;
    const std::uint64_t sign = negative ? '-' : 0;
    std::uint64_t first;
    std::uint64_t second;
    std::size_t count;
    if (magnitude < 100000000) {
        // The leading zeros are the low bytes that are zero, but for the last
        // digit, which is written even if it is zero.
        const std::uint64_t values = EightDecimalDigitValues(magnitude);
        const auto zerosWidth =
            static_cast<unsigned>(std::countr_zero(values | std::uint64_t{1} << 56)) & ~7u;
        const std::uint64_t text = (values + kZeros) >> zerosWidth;
        first = text << signWidth | sign;
        second = negative ? text >> 56 : 0;
        count = 8 - zerosWidth / 8 + (negative ? 1 : 0);
    } else {
        const std::uint32_t head = magnitude / 100000000; // at most 42
        const unsigned headWidth = head < 10 ? 8 : 16;
        // "0" in front of a single digit is shifted out.
        const std::uint64_t pair = static_cast<unsigned char>(kDigitPairs[2 * head]) |
                                   static_cast<unsigned>(kDigitPairs[2 * head + 1]) << 8;
        const std::uint64_t front = (pair >> (16 - headWidth)) << signWidth | sign;
        const unsigned frontWidth = headWidth + signWidth; // 8 to 24
        const std::uint64_t eight = EightDecimalDigitValues(magnitude % 100000000) + kZeros;
        first = front | eight << frontWidth;
        second = eight >> (64 - frontWidth);
        count = frontWidth / 8 + 8;
    }
    // Twelve are copied: as one load of eight and one of four, each read
    // whole from one of the two stores.
    char buffer[16];
    StoreInTextOrder(buffer, first);
    StoreInTextOrder(buffer + 8, second);
    std::string text(buffer, 12);
    text.erase(count);
    return text;
}

} // namespace common
