// Reading and writing integer text, ours beside std::from_chars and
// std::to_chars on the same inputs. Each benchmark reports items per second,
// one item being one text read or written.
//
// Names are FUNCTION/FORM/INPUTS (see benchinputs.h), so that tools/bench can
// pair our side with the standard library's on the same inputs.

#include "benchinputs.h"
#include "common/integertext.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>

namespace {

using bench::Spread;
using Texts = const std::vector<std::string>& (*)(Spread);

template <typename Read> auto Reads(Texts texts, Read read) {
    return [=](benchmark::State& state, Spread spread) {
        const auto& inputs = texts(spread);
        for (auto _ : state)
            for (const auto& text : inputs) benchmark::DoNotOptimize(read(text));
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(inputs.size()));
    };
}

template <typename Write> auto Writes(Write write) {
    return [=](benchmark::State& state, Spread spread) {
        const auto& values = bench::Values(spread);
        for (auto _ : state)
            for (const auto value : values) benchmark::DoNotOptimize(write(value));
        state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
    };
}

template <typename T> T FromChars(const std::string& text, int base) {
    T value{};
    std::from_chars(text.data(), text.data() + text.size(), value, base);
    return value;
}

// to_chars into a std::string, since our writers give one.
template <typename T> std::string ToChars(T value, int base) {
    char buffer[16];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, base).ptr;
    return std::string(buffer, end);
}

const bool registered = [] {
    using std::string;
    bench::RegisterBoth("TextToInteger/decimal", Reads(bench::DecimalTexts, [](const string& t) {
                            return common::TextToInteger(t);
                        }));
    bench::RegisterBoth("from_chars/decimal", Reads(bench::DecimalTexts, [](const string& t) {
                            return FromChars<std::int32_t>(t, 10);
                        }));
    bench::RegisterBoth(
        "TextToInteger/dollar_hex",
        Reads(bench::DollarHexTexts, [](const string& t) { return common::TextToInteger(t); }));
    bench::RegisterBoth("HexWordToInteger/hex", Reads(bench::HexWords, [](const string& w) {
                            return common::HexWordToInteger(w);
                        }));
    bench::RegisterBoth("from_chars/hex", Reads(bench::HexWords, [](const string& w) {
                            return FromChars<std::uint32_t>(w, 16);
                        }));
    bench::RegisterBoth("IntegerToDecimalText/decimal", Writes(common::IntegerToDecimalText));
    bench::RegisterBoth("to_chars/decimal",
                        Writes([](common::Integer v) { return ToChars(v, 10); }));
    bench::RegisterBoth("IntegerToHexText/hex", Writes(common::IntegerToHexText));
    bench::RegisterBoth("to_chars/hex", Writes([](common::Integer v) {
                            return ToChars(static_cast<std::uint32_t>(v), 16);
                        }));
    return true;
}();

} // namespace
