// Every integer written by either writer reads back as itself: all 2^32 values,
// shared out in blocks among the cores.

#include "common/failure.h"
#include "common/integertext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using common::Integer;

// A shared atomic counter hands out blocks of values; each thread runs CheckBlock on the block it
// drew and puts failures into one Misfits object. The threads are joined before the single
// expectation reads that object, so one test reports on the whole range. Counts are 64 bits wide
// because 2^32 itself does not fit in 32.
constexpr std::uint64_t kValueCount = std::uint64_t{1} << 32;
constexpr std::uint64_t kBlockSize = std::uint64_t{1} << 20;
constexpr std::size_t kMisfitsReported = 10;

// The values whose round trip failed, as "value -> what came back".
class Misfits {
public:
    void Add(Integer value, const std::string& outcome) {
        const std::lock_guard lock(mutex_);
        ++count_;
        // Only the first ten are kept as text while the count goes on, so a broken writer cannot
        // fill memory with report lines.
        if (reported_.size() < kMisfitsReported)
            reported_.push_back(std::to_string(value) + " -> " + outcome);
    }
    // Count and Report take no lock, so they may be called only after the writing threads have
    // ended.
    std::uint64_t Count() const { return count_; }
    std::string Report() const {
        std::string report;
        for (const auto& line : reported_) report += "\n  " + line;
        return report;
    }

private:
    std::mutex mutex_;
    std::uint64_t count_ = 0;
    std::vector<std::string> reported_;
};

template <typename RoundTrip>
void CheckBlock(std::uint64_t first, RoundTrip roundTrip, Misfits& misfits) {
    const std::uint64_t end = std::min(first + kBlockSize, kValueCount);
    // A 32-bit counter would wrap to 0 in the last block, where end is 2^32, and never leave the
    // loop.
    for (std::uint64_t bits = first; bits < end; ++bits) {
        const auto value = static_cast<Integer>(static_cast<std::uint32_t>(bits));
        try {
            const Integer back = roundTrip(value);
            if (back != value) misfits.Add(value, std::to_string(back));
        } catch (const common::Failure& failure) {
            // A refused text counts as a misfit too; an exception that left the thread's function
            // would end the process.
            misfits.Add(value, failure.Message());
        }
    }
}

// Runs `roundTrip` on every value, one thread per core taking the next block.
template <typename RoundTrip> void ExpectEveryValueRoundTrips(RoundTrip roundTrip) {
    std::atomic<std::uint64_t> nextBlock{0};
    Misfits misfits;
    // hardware_concurrency may return 0 when the number is unknown.
    const unsigned threadCount = std::max(1u, std::thread::hardware_concurrency());
    {
        std::vector<std::jthread> threads;
        for (unsigned i = 0; i < threadCount; ++i) {
            threads.emplace_back([&] {
                // fetch_add returns the old value, so no two threads get the same block: 0, then
                // 1048576, and so on until a thread draws 2^32 or more and stops.
                for (std::uint64_t first; (first = nextBlock.fetch_add(kBlockSize)) < kValueCount;)
                    CheckBlock(first, roundTrip, misfits);
            });
        }
    }
    EXPECT_EQ(misfits.Count(), 0u) << "values that did not come back:" << misfits.Report();
}

TEST(ExhaustiveRoundTrip, DecimalTextReadsBackAsEveryValue) {
    ExpectEveryValueRoundTrips(
        [](Integer v) { return common::TextToInteger(common::IntegerToDecimalText(v)); });
}

TEST(ExhaustiveRoundTrip, HexTextReadsBackAsEveryValue) {
    ExpectEveryValueRoundTrips(
        [](Integer v) { return common::HexWordToInteger(common::IntegerToHexText(v)); });
}

} // namespace
