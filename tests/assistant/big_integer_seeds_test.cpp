// The seeds of the differential fuzz target fuzz_big_integers, replayed without libFuzzer: each one's
// expression must give the value GMP works out for it, in the evaluator and in the chat's reply.

#include "tests/fuzz/big_integer_case.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace plumaro::assistant {
namespace {

TEST(BigIntegerSeeds, GiveTheValueGmpGives) {
    const std::filesystem::path folder = PLUMARO_BIG_INTEGER_SEEDS;
    std::vector<std::filesystem::path> seeds;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        seeds.push_back(entry.path());
    std::sort(seeds.begin(), seeds.end());
    ASSERT_FALSE(seeds.empty()) << "no seed in " << folder;
    for (const auto& seed : seeds) {
        std::ifstream in(seed, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                              std::istreambuf_iterator<char>()};
        const BigIntegerCase check = big_integer_case(bytes.data(), bytes.size());
        const std::string fault = big_integer_mismatch(check);
        EXPECT_TRUE(fault.empty()) << seed.filename().string() << ": " << fault;
    }
}

} // namespace
} // namespace plumaro::assistant
