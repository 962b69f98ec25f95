#pragma once
// The same inputs for every contender: values spread over the whole 32-bit
// range (mostly ten decimal or eight hex digits) and short ones (0-9999).

#include "common/integertext.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace bench {

enum class Spread { Full, Short };

// A fixed pseudo-random sample, the same on every run.
const std::vector<common::Integer>& Values(Spread spread);

const std::vector<std::string>& DecimalTexts(Spread spread);
// Bare hex digits, as a code word holds them.
const std::vector<std::string>& HexWords(Spread spread);
// The same digits after "$", as typed for TextToInteger.
const std::vector<std::string>& DollarHexTexts(Spread spread);
// "<hex word> 0A" code lines.
const std::vector<std::string>& CodeLines(Spread spread);

// Registers NAME/full_range and NAME/short, run(state, spread) on each input
// set; tools/bench pairs the sides of a table row by these names.
template <typename Run> void RegisterBoth(const std::string& name, Run run) {
    benchmark::RegisterBenchmark((name + "/full_range").c_str(), run, Spread::Full);
    benchmark::RegisterBenchmark((name + "/short").c_str(), run, Spread::Short);
}

} // namespace bench
