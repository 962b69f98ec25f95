#pragma once
// A second, deliberately plain reading of the integer text form, the writers
// and the word splitting, written straight from the rules and shaped
// differently from the code under test (significant digits counted instead
// of limits checked per digit, 64-bit arithmetic, digits by powers). The fuzz
// targets hold the real code to it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// The integer the text spells, or nothing where a rule is broken.
std::optional<std::int32_t> ReadInteger(std::string_view text);

std::string HexText(std::int32_t value);
std::string DecimalText(std::int32_t value);

// The words of a line divided by blanks and control codes, with quoted words;
// an unclosed quote takes the rest of the line.
std::vector<std::string> Words(std::string_view line);

// The value modulo 2^32, as a 32-bit two's-complement integer.
std::int32_t Wrap(std::int64_t value);

std::string ConvertMessage(std::string_view text);
std::string ListIndexMessage(int index);

} // namespace reference
