#include "common/integertext.h"

#include "common/failure.h"

#include <optional>

namespace common {
namespace {

// The value of `c` as a digit of `base` (10 or 16), or nothing.
std::optional<std::uint32_t> DigitValue(char c, std::uint32_t base) {
    if (c >= '0' && c <= '9') return c - '0';
    if (base == 16 && c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (base == 16 && c >= 'a' && c <= 'f') return c - 'a' + 10;
    return std::nullopt;
}

// The magnitude that `digits` spell in `base`, or nothing if there is no
// digit, a character is not one, or a digit follows a value already above
// the limit: one more digit would then leave 32 bits (hex) or the signed
// range (decimal). Leading zeros are free.
std::optional<std::uint32_t> ReadDigits(std::string_view digits, std::uint32_t base) {
    const std::uint32_t limit = base == 16 ? 0x0FFFFFFF : 214748364;
    if (digits.empty()) return std::nullopt;
    std::uint32_t value = 0;
    for (const char c : digits) {
        const auto digit = DigitValue(c, base);
        if (!digit || value > limit) return std::nullopt;
        value = value * base + *digit;
    }
    return value;
}

// Takes `prefix` off the front of `text` if it is there.
bool Consume(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return false;
    text.remove_prefix(prefix.size());
    return true;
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

    // A "0" that no x or X follows is a decimal digit, a lone one included.
    const bool hex = Consume(rest, "0x") || Consume(rest, "0X") || Consume(rest, "$") ||
                     Consume(rest, "x") || Consume(rest, "X");
    const auto magnitude = ReadDigits(rest, hex ? 16 : 10);
    const std::uint32_t largest = hex ? 0xFFFFFFFF : negative ? 2147483648 : 2147483647;
    if (!magnitude || *magnitude > largest) throw EConvertError(text);
    // Negation wraps in unsigned arithmetic, and the conversion to signed is
    // modular, so hex patterns from 80000000 up come out negative.
    return static_cast<Integer>(negative ? 0u - *magnitude : *magnitude);
}

Integer HexWordToInteger(std::string_view word) {
    // Read with its "$", so that a failure quotes it too.
    std::string text = "$";
    text += word;
    return TextToInteger(text);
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
