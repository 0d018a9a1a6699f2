// Work run side by side by the evaluator's largest steps: both pieces always run to the end, nested
// pieces never wait on each other for ever, and an exception from either reaches the caller only once
// both are over.

#include "assistant/big_numbers/side_by_side.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace plumaro::assistant {
namespace {

// The sum of 1..count, cut in two side by side again and again: 2^depth pieces in all, far more than
// the threads, so that pieces wait for pieces that are themselves waiting.
long nested_sum(long from, long count, int depth) {
    if (depth == 0 || count < 2) {
        long sum = 0;
        for (long value = from; value < from + count; ++value)
            sum += value;
        return sum;
    }
    long first = 0;
    long second = 0;
    run_side_by_side(
        true, [&] { first = nested_sum(from, count / 2, depth - 1); },
        [&] { second = nested_sum(from + count / 2, count - count / 2, depth - 1); });
    return first + second;
}

TEST(SideBySide, NestedPiecesAllFinish) {
    for (int round = 0; round < 20; ++round)
        EXPECT_EQ(nested_sum(1, 100'000, 8), 100'000L * 100'001 / 2);
}

TEST(SideBySide, RunsBothWhetherOrNotSideBySide) {
    for (const bool side_by_side : {false, true}) {
        int first = 0;
        int second = 0;
        run_side_by_side(
            side_by_side, [&] { first = 1; }, [&] { second = 2; });
        EXPECT_EQ(first + second, 3) << side_by_side;
    }
}

TEST(SideBySide, AnExceptionArrivesOnceBothAreOver) {
    for (const bool first_throws : {true, false}) {
        std::atomic<int> finished{0};
        const auto slow = [&] {
            long sum = 0;
            for (long value = 0; value < 3'000'000; ++value)
                sum += value % 7;
            finished += sum > 0 ? 1 : 0;
        };
        const auto fail = [] { throw std::runtime_error("failed"); };
        try {
            if (first_throws)
                run_side_by_side(true, fail, slow);
            else
                run_side_by_side(true, slow, fail);
            ADD_FAILURE() << "no exception";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()), "failed");
        }
        EXPECT_EQ(finished.load(), 1) << (first_throws ? "first threw" : "second threw");
    }
}

} // namespace
} // namespace plumaro::assistant
