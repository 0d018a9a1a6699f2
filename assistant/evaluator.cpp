#include "assistant/evaluator.h"

#include "assistant/big_numbers/big_numbers.h"
#include "assistant/real_reading.h"
#include "assistant/text.h"
#include "numbers/number_text.h"

#include <gmp.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

namespace plumaro::assistant {

static_assert(sizeof(long) == sizeof(std::int64_t) && sizeof(mp_limb_t) == sizeof(std::uint64_t),
              "a word must convert to and from GMP's long and limb without loss");

// A large value in binary, in decimal, or both: a literal or a sum of decimal values stays decimal
// until an operation needs it in binary, and a binary value gets no decimal form. Working out the
// binary form changes the value's storage, so one value is not compared on two threads at once.
struct Integer::Big {
    Big() { mpz_init(value); } // does not allocate
    Big(const Big& other) : binary(other.binary), decimal(other.decimal) {
        if (binary)
            mpz_init_set(value, other.value);
        else
            mpz_init(value);
    }
    Big& operator=(const Big&) = delete;
    ~Big() { mpz_clear(value); }

    mpz_t value; // the binary form, when `binary`
    bool binary = false;
    DecimalInteger decimal; // the decimal form, unless it is zero (a large value is never zero)

    bool has_decimal() const { return !decimal.is_zero(); }
};

// The evaluator's way into the large forms of an Integer.
class IntegerAccess {
public:
    // The binary form, worked out from the decimal one the first time it is needed.
    static mpz_srcptr get(const Integer& integer);

    // The decimal form of a large value, or nothing when it has only the binary one.
    static const DecimalInteger* decimal(const Integer& integer) {
        if (!integer.big_ || !integer.big_->has_decimal())
            return nullptr;
        return &integer.big_->decimal;
    }

    // Whether the value is held only in decimal and large enough to be read into binary on a thread
    // of its own (a hundred thousand digits or so).
    static bool worth_reading_side_by_side(const Integer& integer) {
        return integer.big_ && !integer.big_->binary && integer.big_->decimal.limbs.size() >= 5'000;
    }

    // Takes the value of a GMP integer, which is left with an unspecified value.
    static void take(Integer& integer, mpz_ptr value) {
        if (mpz_fits_slong_p(value)) {
            integer.set_word(mpz_get_si(value));
            return;
        }
        Integer::Big& big = make_big(integer);
        mpz_swap(big.value, value);
        big.binary = true;
        big.decimal = DecimalInteger();
    }

    // Takes a decimal value, which is left with an unspecified value.
    static void take(Integer& integer, DecimalInteger& value) {
        if (const auto word = decimal_word(value)) {
            integer.set_word(*word);
            return;
        }
        Integer::Big& big = make_big(integer);
        big.binary = false;
        big.decimal = std::move(value);
    }

private:
    static Integer::Big& make_big(Integer& integer) {
        if (!integer.big_)
            integer.big_ = new Integer::Big;
        integer.word_ = 0;
        return *integer.big_;
    }
};

Integer& Integer::operator=(const Integer& other) {
    if (this == &other)
        return *this;
    if (!other.big_) {
        set_word(other.word_);
        return *this;
    }
    Big* copy = new Big(*other.big_);
    release();
    big_ = copy;
    word_ = 0;
    return *this;
}

void Integer::copy_big(const Integer& other) {
    big_ = new Big(*other.big_);
    word_ = 0;
}

void Integer::destroy_big() {
    delete big_;
    big_ = nullptr;
}

bool Integer::equal_big(const Integer& left, const Integer& right) {
    if (left.big_->has_decimal() && right.big_->has_decimal())
        return left.big_->decimal == right.big_->decimal;
    return mpz_cmp(IntegerAccess::get(left), IntegerAccess::get(right)) == 0;
}

namespace {

// Any Integer seen as a read-only GMP integer: a word is wrapped without copying or allocating.
class MpzView {
public:
    explicit MpzView(const Integer& value) {
        if (!value.is_word()) {
            pointer_ = IntegerAccess::get(value);
            return;
        }
        const std::int64_t word = value.word();
        // The magnitude as an unsigned limb, which also holds the magnitude of the most negative word.
        limb_ = word < 0 ? 0 - static_cast<mp_limb_t>(word) : static_cast<mp_limb_t>(word);
        const mp_size_t size = word == 0 ? 0 : (word < 0 ? -1 : 1);
        pointer_ = mpz_roinit_n(&view_, &limb_, size);
    }
    MpzView(const MpzView&) = delete;
    MpzView& operator=(const MpzView&) = delete;
    mpz_srcptr get() const { return pointer_; }

private:
    mp_limb_t limb_ = 0;
    __mpz_struct view_{};
    mpz_srcptr pointer_ = nullptr;
};

std::size_t bit_length(mpz_srcptr value) {
    return mpz_sizeinbase(value, 2);
}

// The bit length of a value held in decimal, never below the exact one, so that the work is never
// undercounted. It is exact but for values within a few parts in 10^9 of a power of two, where it may
// be one more. With n limbs and L the two leading ones as one number, the value lies in
// [L, L + 1) * 10^(19 * (n - 2)), and L >= 10^19, so log2 of the value lies within 2e-19 above
// log2(L) + (n - 2) * log2(10^19); in long double that sum is within 1e-12 of its exact value, which
// the margin covers a thousand times over.
std::size_t decimal_bit_length(const DecimalInteger& value) {
    const auto& limbs = value.limbs;
    if (limbs.empty())
        return 0;
    if (limbs.size() == 1)
        return static_cast<std::size_t>(64 - __builtin_clzll(limbs[0]));
    static_assert(std::numeric_limits<long double>::digits >= 64,
                  "the margin below needs 64-bit long doubles");
    constexpr long double limb_bits = 63.11663380285988461L; // log2(10^19)
    constexpr long double margin = 1e-9L;
    const long double leading =
        static_cast<long double>(limbs.back()) * static_cast<long double>(DecimalInteger::base) +
        static_cast<long double>(limbs[limbs.size() - 2]);
    const long double bits = std::log2(leading) + static_cast<long double>(limbs.size() - 2) * limb_bits;
    // floor(log2(value)) + 1, taking the larger one when the margin leaves two.
    return static_cast<std::size_t>(bits + margin) + 1;
}

} // namespace

mpz_srcptr IntegerAccess::get(const Integer& integer) {
    Integer::Big& big = *integer.big_;
    if (!big.binary) {
        binary_from_decimal(big.decimal, big.value);
        big.binary = true;
    }
    return big.value;
}

std::string Integer::decimal() const {
    if (!big_)
        return std::to_string(word_);
    if (big_->has_decimal()) {
        std::string text;
        append_decimal_text(big_->decimal, text);
        return text;
    }
    return decimal_text(big_->value);
}

namespace {

// --- Limits ------------------------------------------------------------------------------------------

// The bit length of 10^max_integer_digits, the first integer that is too large: an integer with fewer
// bits is inside the limit, one with more is past it, and only one of exactly this many bits needs
// the comparison with the power itself.
constexpr std::size_t ceiling_bits = 3'321'929;
static_assert(max_integer_digits == 1'000'000, "ceiling_bits is the bit length of 10^max_integer_digits");

// Results of at most this many bits (those below ten thousand digits) cost nothing from the work.
constexpr std::size_t free_bits = 33'220;

const Mpz& power_of_ten_ceiling() {
    static const Mpz power = [] {
        Mpz value;
        mpz_ui_pow_ui(value.get(), 10, max_integer_digits);
        return value;
    }();
    return power;
}

bool within_integer_limit(const DecimalInteger& value) {
    return decimal_digit_count(value) <= max_integer_digits;
}

bool within_integer_limit(mpz_srcptr value) {
    const std::size_t bits = bit_length(value);
    if (bits != ceiling_bits)
        return bits < ceiling_bits;
    return mpz_cmpabs(value, power_of_ten_ceiling().get()) < 0;
}

// What one evaluation has spent on large integers (see max_big_work_bits).
class Work {
public:
    // Counts an operation on integers of about `bits` bits; false once the work is spent.
    bool charge(std::size_t bits) {
        if (bits > free_bits)
            spent_ += bits;
        return spent_ <= max_big_work_bits;
    }
    // The same for an operation that only adds, subtracts or copies.
    bool charge_linear(std::size_t bits) {
        if (bits > free_bits)
            spent_ += bits / 16;
        return spent_ <= max_big_work_bits;
    }

private:
    std::size_t spent_ = 0;
};

Result<Value> integer_value(Mpz& value) {
    if (!within_integer_limit(value.get()))
        return Failure::too_large;
    Integer result;
    IntegerAccess::take(result, value.get());
    return Value(std::move(result));
}

Result<Value> integer_value(DecimalInteger& value) {
    if (!within_integer_limit(value))
        return Failure::too_large;
    Integer result;
    IntegerAccess::take(result, value);
    return Value(std::move(result));
}

// --- Conversions to a real ---------------------------------------------------------------------------

// The double nearest to numerator / denominator (ties to even), worked out exactly so that neither
// large operands nor results in the subnormal range are rounded twice. Nothing when the quotient
// is too large for a double. The denominator is not zero.
std::optional<double> nearest_double(mpz_srcptr numerator, mpz_srcptr denominator) {
    const bool negative = (mpz_sgn(numerator) < 0) != (mpz_sgn(denominator) < 0);
    if (mpz_sgn(numerator) == 0)
        return negative ? -0.0 : 0.0;

    constexpr std::size_t exact_bits = 53;
    if (bit_length(numerator) <= exact_bits && bit_length(denominator) <= exact_bits) {
        // Both convert exactly, and IEEE division rounds the exact quotient once.
        return mpz_get_d(numerator) / mpz_get_d(denominator);
    }

    Mpz dividend;
    Mpz divisor;
    mpz_abs(dividend.get(), numerator);
    mpz_abs(divisor.get(), denominator);

    // exponent = floor(log2(dividend / divisor)).
    long exponent =
        static_cast<long>(bit_length(dividend.get())) - static_cast<long>(bit_length(divisor.get()));
    {
        Mpz scaled;
        int comparison = 0;
        if (exponent >= 0) {
            mpz_mul_2exp(scaled.get(), divisor.get(), static_cast<mp_bitcnt_t>(exponent));
            comparison = mpz_cmp(dividend.get(), scaled.get());
        } else {
            mpz_mul_2exp(scaled.get(), dividend.get(), static_cast<mp_bitcnt_t>(-exponent));
            comparison = mpz_cmp(scaled.get(), divisor.get());
        }
        if (comparison < 0)
            --exponent;
    }
    if (exponent > 1023)
        return std::nullopt;

    // The weight of the last bit the double can hold: 52 bits below the leading one, but never below
    // the smallest subnormal 2^-1074.
    const long unit = std::max(exponent - 52, -1074L);
    if (unit >= 0)
        mpz_mul_2exp(divisor.get(), divisor.get(), static_cast<mp_bitcnt_t>(unit));
    else
        mpz_mul_2exp(dividend.get(), dividend.get(), static_cast<mp_bitcnt_t>(-unit));

    Mpz quotient;
    Mpz remainder;
    mpz_tdiv_qr(quotient.get(), remainder.get(), dividend.get(), divisor.get());
    mpz_mul_2exp(remainder.get(), remainder.get(), 1);
    const int half = mpz_cmp(remainder.get(), divisor.get());
    if (half > 0 || (half == 0 && mpz_odd_p(quotient.get())))
        mpz_add_ui(quotient.get(), quotient.get(), 1);

    // At most 2^53, so the conversion is exact and ldexp only moves the exponent.
    const double magnitude = std::ldexp(mpz_get_d(quotient.get()), static_cast<int>(unit));
    if (std::isinf(magnitude))
        return std::nullopt;
    return negative ? -magnitude : magnitude;
}

// Kept out of line: the everyday conversions below stay small enough to inline.
[[gnu::noinline]] std::optional<double> big_to_double(const Integer& value) {
    const Mpz one(1);
    return nearest_double(IntegerAccess::get(value), one.get());
}

[[gnu::always_inline]] inline std::optional<double> to_double(const Value& value) {
    if (const auto* real = std::get_if<double>(&value))
        return *real;
    const auto& integer = std::get<Integer>(value);
    // The hardware conversion of a 64-bit word is correctly rounded.
    if (integer.is_word())
        return static_cast<double>(integer.word());
    return big_to_double(integer);
}

Result<Value> word_value(std::int64_t word) {
    return Value(Integer(word));
}

// --- Integer arithmetic ------------------------------------------------------------------------------

enum class Operator { add, subtract, multiply, divide, floor_divide, remainder, power };

Result<Value> integer_power(const Integer& base_value, const Integer& exponent_value, Work& work) {
    const MpzView base_view(base_value);
    const MpzView exponent_view(exponent_value);
    mpz_srcptr base = base_view.get();
    mpz_srcptr exponent = exponent_view.get();
    if (mpz_sgn(exponent) >= 0) {
        if (mpz_cmpabs_ui(base, 1) <= 0) {
            // 0, 1 and -1 stay small for any exponent; 0**0 is 1.
            if (mpz_sgn(base) == 0)
                return word_value(mpz_sgn(exponent) == 0 ? 1 : 0);
            return word_value(mpz_sgn(base) < 0 && mpz_odd_p(exponent) ? -1 : 1);
        }
        // |base| >= 2, so the result has more than (bits(base) - 1) * exponent bits: refuse before
        // computing anything that would pass the limit, however large the exponent.
        if (!mpz_fits_ulong_p(exponent))
            return Failure::too_large;
        const unsigned long count = mpz_get_ui(exponent);
        const std::size_t base_bits = bit_length(base);
        if (count >= ceiling_bits || (base_bits - 1) * count >= ceiling_bits)
            return Failure::too_large;
        // The result has at most bits(base) * exponent bits.
        if (!work.charge(base_bits * count))
            return Failure::too_large;
        if (mpz_cmpabs_ui(base, 10) == 0) {
            // A one and zeros: written at once in decimal, without any multiplication.
            DecimalInteger power = decimal_power_of_ten(count, mpz_sgn(base) < 0 && count % 2 == 1);
            return integer_value(power);
        }
        Mpz result;
        mpz_pow_ui(result.get(), base, count);
        return integer_value(result);
    }

    // A negative exponent gives the real 1 / base**|exponent|, correctly rounded.
    if (mpz_sgn(base) == 0)
        return Failure::division_by_zero;
    const bool negative = mpz_sgn(base) < 0 && mpz_odd_p(exponent);
    if (mpz_cmpabs_ui(base, 1) == 0)
        return Value(negative ? -1.0 : 1.0);
    // Once base**|exponent| reaches 2^1075 the quotient is at most half the smallest subnormal and
    // rounds to zero, so the power is never worked out at all.
    constexpr std::size_t underflow_bits = 1075;
    Mpz magnitude;
    mpz_neg(magnitude.get(), exponent);
    const std::size_t base_bits = bit_length(base);
    if (!mpz_fits_ulong_p(magnitude.get()) || mpz_get_ui(magnitude.get()) >= underflow_bits ||
        (base_bits - 1) * mpz_get_ui(magnitude.get()) >= underflow_bits)
        return Value(negative ? -0.0 : 0.0);
    Mpz power;
    mpz_pow_ui(power.get(), base, mpz_get_ui(magnitude.get()));
    const Mpz one(1);
    const auto quotient = nearest_double(one.get(), power.get());
    if (!quotient)
        return Failure::real_overflow;
    return Value(*quotient);
}

// The common case of two words, without GMP. Nothing when the word result would overflow, in which
// case the caller works with GMP instead.
std::optional<std::int64_t> word_operation(Operator operation, std::int64_t left, std::int64_t right) {
    std::int64_t result = 0;
    switch (operation) {
    case Operator::add:
        if (__builtin_add_overflow(left, right, &result))
            return std::nullopt;
        return result;
    case Operator::subtract:
        if (__builtin_sub_overflow(left, right, &result))
            return std::nullopt;
        return result;
    case Operator::multiply:
        if (__builtin_mul_overflow(left, right, &result))
            return std::nullopt;
        return result;
    case Operator::floor_divide: {
        if (right == -1) // the most negative word divided by -1 overflows
            return left == INT64_MIN ? std::nullopt : std::optional<std::int64_t>(-left);
        std::int64_t quotient = left / right;
        if (left % right != 0 && ((left < 0) != (right < 0)))
            --quotient;
        return quotient;
    }
    case Operator::remainder: {
        if (right == -1)
            return 0;
        std::int64_t remainder = left % right;
        if (remainder != 0 && ((remainder < 0) != (right < 0)))
            remainder += right;
        return remainder;
    }
    case Operator::power: {
        if (right < 0 || right >= 64)
            return std::nullopt; // a real, or past a word unless the base is 0, 1 or -1: the general path
        std::int64_t power = 1;
        std::int64_t square = left;
        for (std::int64_t count = right;;) {
            if ((count & 1) != 0 && __builtin_mul_overflow(power, square, &power))
                return std::nullopt;
            count >>= 1;
            if (count == 0)
                return power;
            if (__builtin_mul_overflow(square, square, &square))
                return std::nullopt;
        }
    }
    case Operator::divide:
        break;
    }
    return std::nullopt;
}

// An integer in decimal without converting it: a word, or a large value that has a decimal form.
// Nothing for a large value held only in binary.
const DecimalInteger* decimal_form(const Integer& value, DecimalInteger& word_scratch) {
    if (value.is_word()) {
        word_scratch = decimal_from_word(value.word());
        return &word_scratch;
    }
    return IntegerAccess::decimal(value);
}

// The decimal form of a large value held only in binary when it has at most an eighth of the bits of
// the value in decimal that it meets: writing it out then costs less than a fifth of reading the
// other into binary, which writing the result would cost again. 2**64 added to a million-digit
// literal so leaves the literal's digits as they are. Nothing for a larger one.
const DecimalInteger* small_decimal_form(const Integer& value, std::size_t other_bits,
                                         DecimalInteger& scratch) {
    mpz_srcptr binary = IntegerAccess::get(value); // held in binary: nothing to work out
    if (bit_length(binary) > other_bits / 8)
        return nullptr;
    const std::string text = decimal_text(binary);
    const bool negative = text.front() == '-';
    scratch = decimal_from_digits(std::string_view(text).substr(negative ? 1 : 0));
    scratch.negative = negative;
    return &scratch;
}

std::size_t approximate_bit_length(const Integer& value) {
    if (value.is_word()) {
        const std::int64_t word = value.word();
        const std::uint64_t magnitude =
            word < 0 ? 0 - static_cast<std::uint64_t>(word) : static_cast<std::uint64_t>(word);
        return magnitude == 0 ? 1 : static_cast<std::size_t>(64 - __builtin_clzll(magnitude));
    }
    if (const DecimalInteger* decimal = IntegerAccess::decimal(value))
        return decimal_bit_length(*decimal);
    return bit_length(IntegerAccess::get(value));
}

// A sum or difference of two integers in decimal, or a product, floor division or remainder of one by
// a word, worked out in decimal so that the result needs no conversion to be written; charged to the
// work as the binary operation would be. Nothing when the operands are not in that form: the caller
// works in binary.
std::optional<Result<Value>> decimal_operation(Operator operation, const Integer& left, const Integer& right,
                                               Work& work) {
    // Below the size that the work counts, the binary operations are the faster ones (a product by a
    // word costs a division a limb in decimal), and there is no limit on how many follow each other.
    const std::size_t larger_bits = std::max(approximate_bit_length(left), approximate_bit_length(right));
    if (larger_bits <= free_bits)
        return std::nullopt;
    DecimalInteger left_scratch;
    DecimalInteger right_scratch;
    if (operation == Operator::add || operation == Operator::subtract) {
        const DecimalInteger* a = decimal_form(left, left_scratch);
        const DecimalInteger* b = decimal_form(right, right_scratch);
        if (a && !b)
            b = small_decimal_form(right, larger_bits, right_scratch);
        else if (b && !a)
            a = small_decimal_form(left, larger_bits, left_scratch);
        if (!a || !b)
            return std::nullopt;
        if (!work.charge_linear(larger_bits))
            return Result<Value>(Failure::too_large);
        DecimalInteger sum = decimal_sum(*a, *b, operation == Operator::subtract);
        return integer_value(sum);
    }
    if (operation == Operator::multiply && (left.is_word() || right.is_word())) {
        const Integer& large = left.is_word() ? right : left;
        const std::int64_t factor = left.is_word() ? left.word() : right.word();
        const DecimalInteger* a = decimal_form(large, left_scratch);
        if (!a)
            return std::nullopt;
        if (!work.charge(approximate_bit_length(left) + approximate_bit_length(right)))
            return Result<Value>(Failure::too_large);
        DecimalInteger product = decimal_product(*a, factor);
        return integer_value(product);
    }
    if ((operation == Operator::floor_divide || operation == Operator::remainder) && right.is_word()) {
        const DecimalInteger* a = IntegerAccess::decimal(left);
        if (!a)
            return std::nullopt;
        if (!work.charge(larger_bits))
            return Result<Value>(Failure::too_large);
        DecimalDivision division = decimal_floor_division(*a, right.word()); // the caller checked for zero
        if (operation == Operator::remainder)
            return word_value(division.remainder);
        return integer_value(division.quotient);
    }
    return std::nullopt;
}

Result<Value> integer_operation(Operator operation, const Integer& left, const Integer& right, Work& work) {
    const bool right_is_zero = right.is_word() && right.word() == 0;
    if (right_is_zero && (operation == Operator::divide || operation == Operator::floor_divide ||
                          operation == Operator::remainder))
        return Failure::division_by_zero;
    if (operation == Operator::power)
        return integer_power(left, right, work);

    if (left.is_word() && right.is_word()) {
        if (operation == Operator::divide) {
            constexpr std::int64_t exact = std::int64_t{1} << 53;
            const std::int64_t numerator = left.word();
            const std::int64_t denominator = right.word();
            // Both convert exactly, and IEEE division rounds the exact quotient once.
            if (numerator >= -exact && numerator <= exact && denominator >= -exact && denominator <= exact)
                return Value(static_cast<double>(numerator) / static_cast<double>(denominator));
        } else if (const auto word = word_operation(operation, left.word(), right.word())) {
            return word_value(*word);
        }
    }
    if (auto decimal = decimal_operation(operation, left, right, work))
        return std::move(*decimal);

    // Two large operands held only in decimal are read into binary side by side.
    if (&left != &right && IntegerAccess::worth_reading_side_by_side(left) &&
        IntegerAccess::worth_reading_side_by_side(right))
        run_side_by_side(
            true, [&left] { IntegerAccess::get(left); }, [&right] { IntegerAccess::get(right); });
    const MpzView left_view(left);
    const MpzView right_view(right);
    mpz_srcptr a = left_view.get();
    mpz_srcptr b = right_view.get();
    const std::size_t larger_bits = std::max(bit_length(a), bit_length(b));
    Mpz result;
    switch (operation) {
    case Operator::add:
        if (!work.charge_linear(larger_bits))
            return Failure::too_large;
        mpz_add(result.get(), a, b);
        break;
    case Operator::subtract:
        if (!work.charge_linear(larger_bits))
            return Failure::too_large;
        mpz_sub(result.get(), a, b);
        break;
    case Operator::multiply:
        // The product has at least bits(a) + bits(b) - 1 bits; refuse before multiplying.
        if (mpz_sgn(a) != 0 && mpz_sgn(b) != 0 && bit_length(a) + bit_length(b) - 1 > ceiling_bits)
            return Failure::too_large;
        if (!work.charge(bit_length(a) + bit_length(b)))
            return Failure::too_large;
        product(result.get(), a, b);
        break;
    case Operator::divide: {
        // The exact quotient is scaled to 53 bits: work in proportion to the operands.
        if (!work.charge_linear(larger_bits))
            return Failure::too_large;
        const auto quotient = nearest_double(a, b);
        if (!quotient)
            return Failure::real_overflow;
        return Value(*quotient);
    }
    case Operator::floor_divide:
        if (!work.charge(larger_bits))
            return Failure::too_large;
        mpz_fdiv_q(result.get(), a, b);
        break;
    case Operator::remainder:
        if (!work.charge(larger_bits))
            return Failure::too_large;
        mpz_fdiv_r(result.get(), a, b);
        break;
    case Operator::power:
        return Failure::syntax; // handled above
    }
    return integer_value(result);
}

// --- Real arithmetic ---------------------------------------------------------------------------------

// Floor division and remainder of reals as one pair, computed from the exact remainder fmod gives,
// so that 1 // 0.1 is 9.0 (the double nearest 0.1 is slightly above it) where floor(1 / 0.1) would
// be 10.0. The divisor is not zero.
struct RealDivision {
    double quotient = 0.0;
    double remainder = 0.0;
};

RealDivision real_floor_division(double dividend, double divisor) {
    double remainder = std::fmod(dividend, divisor);
    // dividend - remainder is an exact multiple of divisor, so this quotient is nearly whole.
    double quotient = (dividend - remainder) / divisor;
    if (remainder != 0.0) {
        if ((divisor < 0) != (remainder < 0)) {
            remainder += divisor;
            quotient -= 1.0;
        }
    } else {
        remainder = std::copysign(0.0, divisor);
    }
    double whole = 0.0;
    if (quotient != 0.0) {
        whole = std::floor(quotient);
        if (quotient - whole > 0.5)
            whole += 1.0;
    } else {
        whole = std::copysign(0.0, dividend / divisor);
    }
    return {whole, remainder};
}

Result<double> finite(double value) {
    if (!std::isfinite(value))
        return Failure::real_overflow;
    return value;
}

Result<double> real_operation(Operator operation, double left, double right) {
    switch (operation) {
    case Operator::add:
        return finite(left + right);
    case Operator::subtract:
        return finite(left - right);
    case Operator::multiply:
        return finite(left * right);
    case Operator::divide:
        if (right == 0.0)
            return Failure::division_by_zero;
        return finite(left / right);
    case Operator::floor_divide:
        if (right == 0.0)
            return Failure::division_by_zero;
        return finite(real_floor_division(left, right).quotient);
    case Operator::remainder:
        if (right == 0.0)
            return Failure::division_by_zero;
        return finite(real_floor_division(left, right).remainder);
    case Operator::power:
        if (left == 0.0 && right < 0.0)
            return Failure::division_by_zero;
        // No real result: the complex root is not a number the chat can show.
        if (left < 0.0 && std::trunc(right) != right)
            return Failure::not_a_real;
        return finite(std::pow(left, right));
    }
    return Failure::syntax;
}

// left = left <operation> right. Nothing on success, else why the operation fails.
std::optional<Failure> apply(Operator operation, Value& left, const Value& right, Work& work) {
    // Two reals, the other everyday case, in place.
    if (auto* left_real = std::get_if<double>(&left)) {
        if (const auto* right_real = std::get_if<double>(&right)) {
            const auto result = real_operation(operation, *left_real, *right_real);
            if (!result)
                return result.failure();
            *left_real = *result;
            return std::nullopt;
        }
    }
    auto* left_integer = std::get_if<Integer>(&left);
    const auto* right_integer = std::get_if<Integer>(&right);
    if (left_integer && right_integer) {
        // Two words give a word in place, the everyday case.
        if (left_integer->is_word() && right_integer->is_word() && operation != Operator::divide &&
            right_integer->word() != 0) {
            if (const auto word = word_operation(operation, left_integer->word(), right_integer->word())) {
                left_integer->set_word(*word);
                return std::nullopt;
            }
        }
        auto result = integer_operation(operation, *left_integer, *right_integer, work);
        if (!result)
            return result.failure();
        left = std::move(*result);
        return std::nullopt;
    }
    // An integer meeting a real becomes the nearest double; one too large for a double fails.
    const auto left_real = to_double(left);
    const auto right_real = to_double(right);
    if (!left_real || !right_real)
        return Failure::real_overflow;
    const auto result = real_operation(operation, *left_real, *right_real);
    if (!result)
        return result.failure();
    left = *result;
    return std::nullopt;
}

bool negate(Value& value, Work& work) {
    auto* integer = std::get_if<Integer>(&value);
    if (!integer) {
        std::get<double>(value) = -std::get<double>(value);
        return true;
    }
    if (integer->is_word() && integer->word() != INT64_MIN) {
        integer->set_word(-integer->word());
        return true;
    }
    if (const DecimalInteger* decimal = IntegerAccess::decimal(*integer)) {
        if (!work.charge_linear(decimal_bit_length(*decimal)))
            return false;
        DecimalInteger negated = *decimal;
        negated.negative = !negated.negative;
        IntegerAccess::take(*integer, negated);
        return true;
    }
    const MpzView view(*integer);
    if (!work.charge_linear(bit_length(view.get())))
        return false;
    Mpz negated;
    mpz_neg(negated.get(), view.get());
    IntegerAccess::take(*integer, negated.get());
    return true;
}

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

// --- The parser --------------------------------------------------------------------------------------

// Recursive descent over the text, computing while it reads. Each function reads one level of the
// grammar, from the lowest precedence:
//   sum     := product (("+" | "-") product)*
//   product := unary (("*" | "/" | "//" | "%") unary)*
//   unary   := ("+" | "-")* power
//   power   := operand ("**" unary)?
//   operand := number | "(" sum ")"
// The first failure ends the whole evaluation, so nothing after it is read or computed.
class Parser {
public:
    explicit Parser(std::string_view text) : text_(text) {}

    Result<Value> parse_all() {
        Value value;
        if (!parse_sum(value))
            return failure_;
        skip_white_space();
        if (position_ != text_.size())
            return Failure::syntax;
        return value;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    int depth_ = 0;
    Work work_;
    Failure failure_ = Failure::syntax;

    bool fail(Failure failure) {
        failure_ = failure;
        return false;
    }

    bool compute(Operator operation, Value& left, const Value& right) {
        if (const auto failure = apply(operation, left, right, work_))
            return fail(*failure);
        return true;
    }

    void skip_white_space() {
        while (position_ < text_.size()) {
            const auto byte = static_cast<unsigned char>(text_[position_]);
            if (byte < 0x80) { // ASCII, the common case, needs no decoding
                if (byte != ' ' && (byte < 0x09 || byte > 0x0D))
                    return;
                ++position_;
                continue;
            }
            std::size_t next = position_;
            if (!is_white_space(next_code_point(text_, next)))
                return;
            position_ = next;
        }
    }

    // The next character after white space, or '\0' at the end (a NUL in the text is not valid
    // anywhere, so it fails the same way).
    char peek() {
        skip_white_space();
        return position_ < text_.size() ? text_[position_] : '\0';
    }

    bool next_is(char ch) const { return position_ + 1 < text_.size() && text_[position_ + 1] == ch; }

    // Each parse function reads its part of the grammar into value and returns false on failure.
    bool parse_sum(Value& value) {
        if (!parse_product(value))
            return false;
        for (;;) {
            const char ch = peek();
            if (ch != '+' && ch != '-')
                return true;
            ++position_;
            Value right;
            if (!parse_product(right) ||
                !compute(ch == '+' ? Operator::add : Operator::subtract, value, right))
                return false;
        }
    }

    bool parse_product(Value& value) {
        if (!parse_unary(value))
            return false;
        for (;;) {
            const char ch = peek();
            Operator operation = Operator::multiply;
            if (ch == '*' && !next_is('*')) {
                position_ += 1;
            } else if (ch == '/' && next_is('/')) {
                operation = Operator::floor_divide;
                position_ += 2;
            } else if (ch == '/') {
                operation = Operator::divide;
                position_ += 1;
            } else if (ch == '%') {
                operation = Operator::remainder;
                position_ += 1;
            } else {
                return true;
            }
            Value right;
            if (!parse_unary(right) || !compute(operation, value, right))
                return false;
        }
    }

    bool parse_unary(Value& value) {
        bool negative = false;
        for (char ch = peek(); ch == '+' || ch == '-'; ch = peek()) {
            negative = negative != (ch == '-');
            ++position_;
        }
        if (!parse_power(value))
            return false;
        if (negative && !negate(value, work_))
            return fail(Failure::too_large);
        return true;
    }

    bool parse_power(Value& value) {
        if (!parse_operand(value))
            return false;
        if (peek() != '*' || !next_is('*'))
            return true;
        position_ += 2;
        if (++depth_ > max_nesting_depth)
            return fail(Failure::too_deep);
        Value exponent;
        if (!parse_unary(exponent))
            return false;
        --depth_;
        return compute(Operator::power, value, exponent);
    }

    bool parse_operand(Value& value) {
        if (peek() != '(')
            return parse_number(value);
        ++position_;
        if (++depth_ > max_nesting_depth)
            return fail(Failure::too_deep);
        if (!parse_sum(value))
            return false;
        if (peek() != ')')
            return fail(Failure::syntax);
        --depth_;
        ++position_;
        return true;
    }

    bool parse_number(Value& value) {
        const std::size_t start = position_;
        std::size_t end = start;
        while (end < text_.size() && is_digit(text_[end]))
            ++end;
        const std::size_t integer_digits = end - start;
        bool is_real = false;
        if (end < text_.size() && text_[end] == '.') {
            std::size_t fraction_end = end + 1;
            while (fraction_end < text_.size() && is_digit(text_[fraction_end]))
                ++fraction_end;
            if (integer_digits == 0 && fraction_end == end + 1)
                return fail(Failure::syntax); // a point without any digit
            end = fraction_end;
            is_real = true;
        }
        if (integer_digits == 0 && !is_real)
            return fail(Failure::syntax);
        if (end < text_.size() && (text_[end] == 'e' || text_[end] == 'E')) {
            std::size_t exponent_end = end + 1;
            if (exponent_end < text_.size() && (text_[exponent_end] == '+' || text_[exponent_end] == '-'))
                ++exponent_end;
            const std::size_t digits_start = exponent_end;
            while (exponent_end < text_.size() && is_digit(text_[exponent_end]))
                ++exponent_end;
            // Without digits the e is not part of the number, and fails as the next token.
            if (exponent_end > digits_start) {
                end = exponent_end;
                is_real = true;
            }
        }
        position_ = end;
        const std::string_view token = text_.substr(start, end - start);

        if (is_real) {
            const double real = read_real(token);
            // A literal beyond the double range fails like any other overflow.
            if (!std::isfinite(real))
                return fail(Failure::real_overflow);
            value = real;
            return true;
        }
        return read_integer(token, value);
    }

    bool read_integer(std::string_view digits, Value& value) {
        const std::size_t first_nonzero = digits.find_first_not_of('0');
        if (first_nonzero == std::string_view::npos) {
            value = Integer(); // 0, 00, 000 ...
            return true;
        }
        if (first_nonzero != 0)
            return fail(Failure::syntax); // 007
        if (digits.size() > max_integer_digits)
            return fail(Failure::too_large);
        if (digits.size() <= 18) { // always fits in a word
            std::int64_t word = 0;
            for (char ch : digits)
                word = word * 10 + (ch - '0');
            value = Integer(word);
            return true;
        }
        // About 3.32 bits a digit.
        if (!work_.charge(digits.size() / 3 * 10))
            return fail(Failure::too_large);
        // Kept in decimal: converted to binary only if an operation needs it.
        DecimalInteger decimal = decimal_from_digits(digits);
        Integer integer;
        IntegerAccess::take(integer, decimal);
        value = std::move(integer);
        return true;
    }
};

} // namespace

Result<Value> evaluate(std::string_view expression) {
    return Parser(expression).parse_all();
}

std::string value_text(const Value& value) {
    if (const auto* integer = std::get_if<Integer>(&value))
        return integer->decimal();
    return number_text(std::get<double>(value));
}

Result<std::string> evaluate_to_text(std::string_view expression) {
    auto value = evaluate(expression);
    if (!value)
        return value.failure();
    return value_text(*value);
}

} // namespace plumaro::assistant
