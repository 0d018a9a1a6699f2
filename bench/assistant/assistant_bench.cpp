// plumaro_assistant_bench QUESTIONS [REPLIES] [--questions-only]
// Times reply() over every line of QUESTIONS (best of several passes) and prints questions per second;
// writes the replies to REPLIES when given, so that they can be compared with another implementation.
// Then times each pathological input and prints its best and worst time in milliseconds, unless
// --questions-only is given (for profiling the common case alone).

#include "assistant/rules.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string repeated(std::string_view part, std::size_t count) {
    std::string text;
    text.reserve(part.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += part;
    return text;
}

struct Pathological {
    std::string name;
    std::string question;
    double goal_milliseconds = 0.0; // 0: no goal, shown to see that time grows only linearly
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: plumaro_assistant_bench QUESTIONS [REPLIES]\n";
        return 2;
    }
    std::vector<std::string> questions;
    {
        std::ifstream input(argv[1]);
        for (std::string line; std::getline(input, line);)
            if (!line.empty())
                questions.push_back(line);
    }
    if (questions.empty()) {
        std::cerr << "no questions in " << argv[1] << "\n";
        return 2;
    }

    // Timed passes keep only a checksum, as the Python side does, so that neither pays for holding
    // 100,000 replies; the replies are written from one more pass afterwards. The first thousand, ten
    // thousand and then all the questions are timed, so that the cost per question shows how it grows.
    double best = 1e300;
    std::size_t checksum = 0;
    for (const std::size_t size : {std::size_t{1'000}, std::size_t{10'000}, questions.size()}) {
        const std::size_t count = std::min(size, questions.size());
        best = 1e300;
        for (int pass = 0; pass < 10; ++pass) {
            const auto start = Clock::now();
            for (std::size_t index = 0; index < count; ++index)
                checksum += plumaro::assistant::reply(questions[index]).size();
            best = std::min(best, seconds_since(start));
        }
        std::printf("plumaro %7zu questions: %9.3f ms, %7.3f us each\n", count, best * 1000.0,
                    best * 1e6 / static_cast<double>(count));
    }
    std::printf("plumaro questions: %zu\n", questions.size());
    std::printf("plumaro seconds: %.6f\n", best);
    std::printf("plumaro questions_per_second: %.0f\n", static_cast<double>(questions.size()) / best);
    const bool questions_only = argc > 3 && std::string_view(argv[3]) == "--questions-only";
    if (argc > 2) {
        std::ofstream output(argv[2]);
        for (const std::string& question : questions)
            output << plumaro::assistant::reply(question);
    }

    if (questions_only)
        return 0;

    // A million digits without a pattern, so that no conversion meets runs of equal digits.
    std::string scrambled(1'000'000, '0');
    std::uint32_t seed = 1;
    for (char& digit : scrambled) {
        seed = seed * 1664525u + 1013904223u;
        digit = static_cast<char>('0' + (seed >> 24) % 10);
    }
    scrambled[0] = '7';
    const std::string first_half = scrambled.substr(0, 500'000);
    std::string second_half = scrambled.substr(500'000);
    second_half[0] = '3'; // the product has exactly a million digits
    const std::vector<Pathological> cases{
        {"tower 9**9**9**9", "9**9**9**9", 5.0},
        {"power 2**10**10", "2**10**10", 5.0},
        {"10,000 nested parentheses", repeated("(", 10'000) + "1" + repeated(")", 10'000), 5.0},
        {"100,000 unary minus signs", repeated("-", 100'000) + "1", 5.0},
        {"1 MB line of digits", std::string(1'000'000, '7'), 20.0},
        {"a million-digit integer", std::string(1'000'000, '7') + "+0", 100.0},
        // 2**64 is held in binary: it is the one written in decimal, and the literal keeps its digits.
        {"a million-digit integer through binary", scrambled + "-2**64+2**64", 100.0},
        // The literal is read into binary to be raised, and the result written back in decimal.
        {"a million-digit integer to binary and back", "(" + scrambled + ")**1", 100.0},
        // Both literals are read into binary, multiplied, and the million digits of the product written.
        {"product of two half-million-digit integers", first_half + "*" + second_half, 100.0},
        {"1 MB line of letters", repeated("abcdefghij", 100'000), 20.0},
        {"1 MB conversion of digits", "convertir " + std::string(1'000'000, '7') + " km", 0.0},
        {"1 MB sum 1+1+...", repeated("1+", 500'000) + "1", 0.0},
        {"250 sums of 4,000-digit integers", repeated(std::string(4000, '9') + "+", 250) + "1", 0.0},
        // Exact integers up to a million digits, each answered whole.
        {"3**50000 % 7", "3**50000 % 7", 100.0},
        {"2**100000 (30,103 digits)", "2**100000", 100.0},
        {"10**99999 (100,000 digits)", "10**99999", 100.0},
        {"10**999999 (a million digits)", "10**999999", 100.0},
        {"(10**999999-1)*10+9 (a million nines)", "(10**999999-1)*10+9", 100.0},
        {"3**2095903 (a million digits)", "3**2095903", 100.0},
        {"10**1000000 (past the limit)", "10**1000000", 100.0},
        {"huge products until the work limit", repeated("7**590000*7**590000+", 40) + "1", 500.0},
    };
    bool all_within_goals = true;
    for (const Pathological& row : cases) {
        double fastest = 1e300;
        double slowest = 0.0;
        for (int run = 0; run < 10; ++run) {
            const auto start = Clock::now();
            checksum += plumaro::assistant::reply(row.question).size();
            const double milliseconds = seconds_since(start) * 1000.0;
            fastest = std::min(fastest, milliseconds);
            slowest = std::max(slowest, milliseconds);
        }
        const bool has_goal = row.goal_milliseconds > 0.0;
        const bool within = !has_goal || slowest < row.goal_milliseconds;
        all_within_goals = all_within_goals && within;
        std::printf("pathological %-44s best %8.3f ms  worst %8.3f ms", row.name.c_str(), fastest, slowest);
        if (has_goal)
            std::printf("  goal < %2.0f ms  %s\n", row.goal_milliseconds, within ? "ok" : "SLOW");
        else
            std::printf("  (no goal)\n");
    }
    std::fprintf(stderr, "(checksum %zu)\n", checksum);
    return all_within_goals ? 0 : 1;
}
