#pragma once
// The porting computation behind "Port Code": moves the first word of a code
// line by a difference. Pure C++, so it is tested without a display.

#include <string>
#include <string_view>

namespace shifter {

enum class Direction { Add, Subtract };

// The code line with its first word, read as bare hexadecimal digits, moved
// by the difference (32-bit wrapping), written back in upper case without
// leading zeros, then one blank and the unchanged second word. Further words
// and extra blanks are dropped.
//
// The first failing step decides the failure, in this order:
//   no word 0                 -> EStringListError (0)
//   word 0 not hex digits     -> EConvertError quoting "$" + word 0
//   no word 1                 -> EStringListError (1)
//   difference not integer    -> EConvertError quoting the difference text
std::string PortCodeLine(std::string_view codeLine, std::string_view differenceText,
                         Direction direction);

} // namespace shifter
