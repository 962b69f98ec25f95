// Any code line, difference and direction: the new line is the moved code
// value in hex, one blank and the tail word, or the first failing step's
// failure, and a failed click leaves the code box as it was.

#include "common/failure.h"
#include "portinginput.h"
#include "reference.h"
#include "require.h"
#include "shifter/porting.h"

#include <cstdint>
#include <optional>
#include <string>

namespace {

using fuzz::Require;

struct Outcome {
    std::optional<std::string> newLine;
    common::FailureKind kind = common::FailureKind::EConvertError;
    std::string message;
};

Outcome ListFailure(int index) {
    return {std::nullopt, common::FailureKind::EStringListError,
            reference::ListIndexMessage(index)};
}

Outcome ConvertFailure(std::string_view text) {
    return {std::nullopt, common::FailureKind::EConvertError, reference::ConvertMessage(text)};
}

// The command's steps in their order, taken with the reference pieces.
Outcome Expected(const fuzz::PortingInput& input) {
    const auto words = reference::Words(input.codeLine);
    if (words.empty()) return ListFailure(0);
    const std::string codeText = "$" + words[0];
    const auto code = reference::ReadInteger(codeText);
    if (!code) return ConvertFailure(codeText);
    if (words.size() < 2) return ListFailure(1);
    const auto difference = reference::ReadInteger(input.differenceText);
    if (!difference) return ConvertFailure(input.differenceText);
    const std::int64_t sign = input.direction == shifter::Direction::Add ? 1 : -1;
    const std::int32_t moved = reference::Wrap(std::int64_t{*code} + sign * *difference);
    return {reference::HexText(moved) + " " + words[1], {}, {}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto input = fuzz::DecodePortingInput(bytes);
    const Outcome expected = Expected(input);

    // As the click handler does: the code box changes only on success.
    std::string codeBox(input.codeLine);
    try {
        codeBox = shifter::PortCodeLine(codeBox, input.differenceText, input.direction);
        Require(expected.newLine.has_value(), "the click must fail", bytes);
        Require(codeBox == *expected.newLine, "new code line", bytes);
    } catch (const common::Failure& failure) {
        Require(!expected.newLine.has_value(), "the click must not fail", bytes);
        Require(failure.Kind() == expected.kind, "first failing step's kind", bytes);
        Require(failure.Message() == expected.message, "first failing step's message", bytes);
        Require(codeBox == input.codeLine, "failed click leaves the code box", bytes);
    }
    return 0;
}
