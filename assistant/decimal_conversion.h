#pragma once
// Conversions between the evaluator's binary integers (GMP) and decimal, fast enough for a million
// digits: both cut the number in two again and again at the same powers of ten, worked out once and
// kept, and do the largest steps on several threads. Private to the evaluator, which alone sees GMP.

#include "decimal_integer.h"

#include <gmp.h>

#include <string>
#include <system_error>
#include <thread>

namespace plumaro::assistant {

// A GMP integer owned for the length of one computation.
class Mpz {
public:
    Mpz() { mpz_init(value_); }
    explicit Mpz(unsigned long value) { mpz_init_set_ui(value_, value); }
    Mpz(const Mpz&) = delete;
    Mpz& operator=(const Mpz&) = delete;
    Mpz(Mpz&& other) noexcept {
        mpz_init(value_); // does not allocate
        mpz_swap(value_, other.value_);
    }
    Mpz& operator=(Mpz&&) = delete;
    ~Mpz() { mpz_clear(value_); }
    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }

private:
    mpz_t value_; // an mpz_t cannot be initialised where declared
};

// Runs first on a thread of its own and second on this one; both here when `side_by_side` is false
// or no thread can be started.
template <typename First, typename Second>
void run_side_by_side(bool side_by_side, First&& first, Second&& second) {
    std::thread thread;
    if (side_by_side) {
        try {
            thread = std::thread(first);
        } catch (const std::system_error&) {
            side_by_side = false;
        }
    }
    if (!side_by_side)
        first();
    second();
    if (thread.joinable())
        thread.join();
}

// result = a * b, on three threads when both have hundreds of thousands of bits.
void product(mpz_ptr result, mpz_srcptr a, mpz_srcptr b);

// result = value, its sign included.
void binary_from_decimal(const DecimalInteger& value, mpz_ptr result);

// The plain decimal text of value, with a minus sign when negative.
std::string decimal_text(mpz_srcptr value);

} // namespace plumaro::assistant
