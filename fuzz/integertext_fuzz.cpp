// Any bytes as integer text: what reads must match the rules and come back
// through both writers; what fails must fail with the text quoted as given.

#include "common/failure.h"
#include "common/integertext.h"
#include "reference.h"
#include "require.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

using fuzz::Require;

void CheckWriters(common::Integer value, std::string_view input) {
    const std::string hex = common::IntegerToHexText(value);
    Require(hex == reference::HexText(value), "hex text as the rules write it", input);
    Require(common::HexWordToInteger(hex) == value, "hex text reads back", input);
    const std::string decimal = common::IntegerToDecimalText(value);
    Require(decimal == reference::DecimalText(value), "decimal text as the rules write it", input);
    Require(common::TextToInteger(decimal) == value, "decimal text reads back", input);
}

// `read` applied to `argument` must give what the rules give for `text` (the
// whole text the reader sees), or fail quoting exactly that text.
template <typename Reader>
void CheckReading(Reader read, std::string_view argument, std::string_view text) {
    const auto expected = reference::ReadInteger(text);
    common::Integer value;
    try {
        value = read(argument);
    } catch (const common::EConvertError& failure) {
        Require(!expected.has_value(), "text the rules read must not fail", text);
        Require(failure.Kind() == common::FailureKind::EConvertError, "conversion kind", text);
        Require(failure.Message() == reference::ConvertMessage(text), "message quotes the text",
                text);
        return;
    }
    Require(expected.has_value(), "text the rules refuse must fail", text);
    Require(value == *expected, "value as the rules read it", text);
    CheckWriters(value, text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    CheckReading([](std::string_view t) { return common::TextToInteger(t); }, input, input);
    CheckReading([](std::string_view w) { return common::HexWordToInteger(w); }, input,
                 "$" + std::string(input));

    // The writers over every value, not only those that some text spells.
    if (size >= sizeof(std::uint32_t)) {
        std::uint32_t bits;
        std::memcpy(&bits, data, sizeof bits);
        CheckWriters(static_cast<common::Integer>(bits), input);
    }
    return 0;
}
