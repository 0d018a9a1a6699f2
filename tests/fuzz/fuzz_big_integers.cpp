// Differential fuzzing of large integers: the bytes become an integer expression (see
// big_integer_case.h) whose value is worked out separately with GMP, and the evaluator and the chat's
// reply must give exactly that value, whether each step was done on decimal digits or in binary.

#include "tests/fuzz/big_integer_case.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const plumaro::assistant::BigIntegerCase check = plumaro::assistant::big_integer_case(data, size);
    const std::string fault = plumaro::assistant::big_integer_mismatch(check);
    if (!fault.empty()) {
        std::fprintf(stderr, "%s\n", fault.c_str());
        std::abort();
    }
    return 0;
}
