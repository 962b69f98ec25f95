#pragma once
// The integer text forms that both programs read from their boxes and write
// back. Every reading and writing of a number goes through these four
// functions, so both programs accept, refuse and write exactly alike.
//
// Texts are bytes. Only blanks (32), the signs, the digits, the letters A-F
// and a-f, x and X, and "$" carry meaning; every other byte, NUL and the bytes
// of multi-byte characters included, fits no rule.

#include <cstdint>
#include <string>
#include <string_view>

namespace common {

// A 32-bit two's-complement value. Sums and differences wrap; none reports
// overflow.
using Integer = std::int32_t;

// Reads integer text: blanks in front, one optional sign, then either a
// hexadecimal prefix ("$", "x", "X", "0x", "0X") and hex digits, or decimal
// digits; nothing may follow the last digit. Hex reads the 32-bit pattern
// (at most eight significant digits, so 80000000-FFFFFFFF are negative);
// decimal reads -2147483648..2147483647. Throws EConvertError quoting the
// whole text otherwise.
Integer TextToInteger(std::string_view text);

// Reads a word of bare hexadecimal digits: exactly TextToInteger("$" + word),
// nothing trimmed. A sign, a prefix or a blank in the word fails, and the
// message quotes the word with the "$" in front.
Integer HexWordToInteger(std::string_view word);

// The 32-bit pattern in upper-case hexadecimal, without prefix or leading
// zeros (zero is "0"; a negative value always has eight digits).
std::string IntegerToHexText(Integer value);

// The signed decimal form: "-" for a negative value, no "+", no leading
// zeros; the most negative value is written in full.
std::string IntegerToDecimalText(Integer value);

} // namespace common
