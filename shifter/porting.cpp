/*
 * Splits a code line at its blanks, moves the first word by the difference and joins the second
 * word back on.
 */
#include "shifter/porting.h"

#include "classlib/stringlist.h"
#include "common/integertext.h"

#include <cstdint>

namespace shifter {
namespace {

// 32-bit wrapping sum or difference, computed unsigned so that it is defined.
common::Integer Move(common::Integer code, common::Integer difference, Direction direction) {
    const auto a = static_cast<std::uint32_t>(code);
    const auto b = static_cast<std::uint32_t>(difference);
    // 0 minus 1 gives FFFFFFFF, and FFFFFFFF plus 1 gives 0.
    return static_cast<common::Integer>(direction == Direction::Add ? a + b : a - b);
}

} // namespace

std::string PortCodeLine(std::string_view codeLine, std::string_view differenceText,
                         Direction direction) {
    classlib::TStringList words;
    words.SetDelimiter(' ');
    words.SetDelimitedText(codeLine);

    // Keep these three reads in order: "10" with difference "x" must report the missing word 1,
    // not the difference.
    const common::Integer code = common::HexWordToInteger(words[0]);
    const std::string& tail = words[1];
    const common::Integer difference = common::TextToInteger(differenceText);

    return common::IntegerToHexText(Move(code, difference, direction)) + " " + tail;
}

} // namespace shifter
