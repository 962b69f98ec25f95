// Reading and writing integer text, ours beside std::from_chars and
// std::to_chars on the same inputs. Each benchmark reports items per second,
// one item being one text read or written.

#include "benchinputs.h"
#include "common/integertext.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <string>

namespace {

using bench::Spread;

template <typename Read>
void RunReads(benchmark::State& state, const std::vector<std::string>& texts, Read read) {
    for (auto _ : state)
        for (const auto& text : texts) benchmark::DoNotOptimize(read(text));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}

template <typename Write> void RunWrites(benchmark::State& state, Spread spread, Write write) {
    const auto& values = bench::Values(spread);
    for (auto _ : state)
        for (const auto value : values) benchmark::DoNotOptimize(write(value));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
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

void Read_Decimal_TextToInteger(benchmark::State& state, Spread spread) {
    RunReads(state, bench::DecimalTexts(spread),
             [](const std::string& t) { return common::TextToInteger(t); });
}
void Read_Decimal_FromChars(benchmark::State& state, Spread spread) {
    RunReads(state, bench::DecimalTexts(spread),
             [](const std::string& t) { return FromChars<std::int32_t>(t, 10); });
}
void Read_Hex_TextToInteger(benchmark::State& state, Spread spread) {
    RunReads(state, bench::DollarHexTexts(spread),
             [](const std::string& t) { return common::TextToInteger(t); });
}
void Read_Hex_HexWordToInteger(benchmark::State& state, Spread spread) {
    RunReads(state, bench::HexWords(spread),
             [](const std::string& w) { return common::HexWordToInteger(w); });
}
void Read_Hex_FromChars(benchmark::State& state, Spread spread) {
    RunReads(state, bench::HexWords(spread),
             [](const std::string& w) { return FromChars<std::uint32_t>(w, 16); });
}
void Write_Decimal_IntegerToDecimalText(benchmark::State& state, Spread spread) {
    RunWrites(state, spread, common::IntegerToDecimalText);
}
void Write_Decimal_ToChars(benchmark::State& state, Spread spread) {
    RunWrites(state, spread, [](common::Integer v) { return ToChars(v, 10); });
}
void Write_Hex_IntegerToHexText(benchmark::State& state, Spread spread) {
    RunWrites(state, spread, common::IntegerToHexText);
}
void Write_Hex_ToChars(benchmark::State& state, Spread spread) {
    RunWrites(state, spread,
              [](common::Integer v) { return ToChars(static_cast<std::uint32_t>(v), 16); });
}

#define SIDE_BY_SIDE(name)                                                                         \
    BENCHMARK_CAPTURE(name, full_range, Spread::Full);                                             \
    BENCHMARK_CAPTURE(name, short, Spread::Short)

SIDE_BY_SIDE(Read_Decimal_TextToInteger);
SIDE_BY_SIDE(Read_Decimal_FromChars);
SIDE_BY_SIDE(Read_Hex_TextToInteger);
SIDE_BY_SIDE(Read_Hex_HexWordToInteger);
SIDE_BY_SIDE(Read_Hex_FromChars);
SIDE_BY_SIDE(Write_Decimal_IntegerToDecimalText);
SIDE_BY_SIDE(Write_Decimal_ToChars);
SIDE_BY_SIDE(Write_Hex_IntegerToHexText);
SIDE_BY_SIDE(Write_Hex_ToChars);

} // namespace
