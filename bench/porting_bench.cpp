// The whole porting computation, one item being one code line: split, read
// the code word and the difference, move, write the new line.

#include "benchinputs.h"
#include "shifter/porting.h"

#include <benchmark/benchmark.h>

namespace {

void PortCodeLines(benchmark::State& state, bench::Spread spread) {
    const auto& lines = bench::CodeLines(spread);
    for (auto _ : state)
        for (const auto& line : lines)
            benchmark::DoNotOptimize(shifter::PortCodeLine(line, "100", shifter::Direction::Add));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(lines.size()));
}

const bool registered = (bench::RegisterBoth("PortCodeLine/line", PortCodeLines), true);

} // namespace
