#include "common/integertext.h"

#include "common/failure.h"

#include <array>
#include <optional>

namespace common {
namespace {

// Each character's value as a digit: 0-9, A-F and a-f, and 16, which no
// base takes, for every other. A table, as the letters come in no order a
// branch can guess.
constexpr auto kDigitValues = [] {
    std::array<std::uint8_t, 256> values{};
    values.fill(16);
    for (int i = 0; i < 10; ++i) values['0' + i] = static_cast<std::uint8_t>(i);
    for (int i = 0; i < 6; ++i)
        values['A' + i] = values['a' + i] = static_cast<std::uint8_t>(10 + i);
    return values;
}();

// The magnitude that `digits` spell in `base`, or nothing if there is no
// digit, a character is not one, or a digit follows a value already above
// the limit: one more digit would then leave 32 bits (hex) or the signed
// range (decimal). Leading zeros are free.
std::optional<std::uint32_t> ReadDigits(std::string_view digits, std::uint32_t base) {
    const std::uint32_t limit = base == 16 ? 0x0FFFFFFF : 214748364;
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        const std::uint32_t digit = kDigitValues[static_cast<unsigned char>(c)];
        if (digit >= base || value > limit) return std::nullopt;
        value = value * base + digit;
    }
    return value;
}

// Takes a hexadecimal prefix ("$", "x", "X", "0x" or "0X") off the front of
// `text`, if there is one. A "0" that no x or X follows is a decimal digit,
// a lone one included.
bool TakeHexPrefix(std::string_view& text) {
    std::size_t length = 0;
    if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X'))
        length = 1;
    else if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        length = 2;
    text.remove_prefix(length);
    return length != 0;
}

// Writes `pattern` in `base`, most significant digit first, at least one,
// after a "-" if `negative`. The base is fixed at compile time so that the
// divisions become multiplications.
template <std::uint32_t base> std::string Digits(std::uint32_t pattern, bool negative) {
    char buffer[11]; // a sign and ten decimal digits
    char* const end = buffer + sizeof buffer;
    char* first = end;
    do {
        *--first = "0123456789ABCDEF"[pattern % base];
        pattern /= base;
    } while (pattern != 0);
    if (negative) *--first = '-';
    return std::string(first, end);
}

} // namespace

Integer TextToInteger(std::string_view text) {
    std::string_view rest = text;
    while (rest.starts_with(' ')) rest.remove_prefix(1);
    const bool negative = rest.starts_with('-');
    if (negative || rest.starts_with('+')) rest.remove_prefix(1);

    const bool hex = TakeHexPrefix(rest);
    const auto magnitude = ReadDigits(rest, hex ? 16 : 10);
    const std::uint32_t largest = hex ? 0xFFFFFFFF : negative ? 2147483648 : 2147483647;
    if (!magnitude || *magnitude > largest) throw EConvertError(text);
    // Negation wraps in unsigned arithmetic, and the conversion to signed is
    // modular, so hex patterns from 80000000 up come out negative.
    return static_cast<Integer>(negative ? 0u - *magnitude : *magnitude);
}

Integer HexWordToInteger(std::string_view word) {
    // After a "$", TextToInteger reads nothing but the word's hex digits, so
    // the text with its "$" is built only for the message.
    const auto pattern = ReadDigits(word, 16);
    if (!pattern) throw EConvertError("$" + std::string(word));
    return static_cast<Integer>(*pattern);
}

std::string IntegerToHexText(Integer value) {
    return Digits<16>(static_cast<std::uint32_t>(value), false);
}

std::string IntegerToDecimalText(Integer value) {
    // The magnitude in unsigned arithmetic, where the most negative value fits.
    const auto pattern = static_cast<std::uint32_t>(value);
    return Digits<10>(value < 0 ? 0u - pattern : pattern, value < 0);
}

} // namespace common
