#pragma once
// How one fuzz input holds a whole "Port Code" click: a direction byte (odd
// means Subtract), the code line's length in two bytes (high first, cut to
// what is left), the code line, then the difference text to the end.

#include "shifter/porting.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace fuzz {

struct PortingInput {
    std::string_view codeLine;
    std::string_view differenceText;
    shifter::Direction direction = shifter::Direction::Add;
};

inline PortingInput DecodePortingInput(std::string_view bytes) {
    PortingInput input;
    if (bytes.size() < 3) return input;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    input.direction = (byte(0) & 1u) ? shifter::Direction::Subtract : shifter::Direction::Add;
    const std::size_t lineLength =
        std::min<std::size_t>(byte(1) * 256u + byte(2), bytes.size() - 3);
    input.codeLine = bytes.substr(3, lineLength);
    input.differenceText = bytes.substr(3 + lineLength);
    return input;
}

inline std::string EncodePortingInput(const PortingInput& input) {
    const std::size_t length = input.codeLine.size();
    std::string bytes;
    bytes += static_cast<char>(input.direction == shifter::Direction::Subtract ? 1 : 0);
    bytes += static_cast<char>(length >> 8 & 0xFFu);
    bytes += static_cast<char>(length & 0xFFu);
    bytes += input.codeLine;
    bytes += input.differenceText;
    return bytes;
}

} // namespace fuzz
