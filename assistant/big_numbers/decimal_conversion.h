#pragma once
// Conversions between the evaluator's binary integers (GMP) and decimal, fast enough for a million
// digits: both cut the number in two again and again at the same powers of ten, worked out once and
// kept, and do the largest steps on several threads. Private to the evaluator, which alone sees GMP.

#include "assistant/big_numbers/decimal_integer.h"
#include "assistant/big_numbers/side_by_side.h"

#include <gmp.h>

#include <string>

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

// result = a * b, on three threads when both have hundreds of thousands of bits and the machine has
// cores to spare.
void product(mpz_ptr result, mpz_srcptr a, mpz_srcptr b);

// result = a * b for a, b >= 0, its products split `splits` times on as many more threads (see the
// implementation), whatever the machine's load: for the tests.
void split_product(mpz_ptr result, mpz_srcptr a, mpz_srcptr b, int splits);

// Works out here and now the powers of ten that numbers of up to `digits` digits are cut at and what
// dividing by them needs, which the conversions otherwise work out the first time they need them.
void prepare_conversions(std::size_t digits);

// result = value, its sign included.
void binary_from_decimal(const DecimalInteger& value, mpz_ptr result);

// The plain decimal text of value, with a minus sign when negative.
std::string decimal_text(mpz_srcptr value);

} // namespace plumaro::assistant
