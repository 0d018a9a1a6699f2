#pragma once
// The arithmetic behind the assistant's calculation rule: text -> tokens -> recursive-descent parser
// that computes as it reads -> an exact integer or a double -> number text. Integers are exact (GMP)
// and stay integers while the operations allow; reals are IEEE doubles. Every failure, whatever its
// cause, is the same empty result: the chat shows one fixed text for all of them.

#include <gmp.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace plumaro::assistant {

// Integer results with more decimal digits than this fail. Ten thousand digits is more than twice the
// 4,300 that Python prints by default, and keeps every single step (a product, a power, writing the
// result in decimal) well under a millisecond, so that a long line of huge numbers stays fast.
inline constexpr std::size_t max_integer_digits = 10'000;

// Parentheses and power exponents nested deeper than this fail. The parser recurses once per level,
// so the bound keeps its stack use small (a few hundred bytes a level) for any input; no homework
// needs a hundred levels. Unary signs are read in a loop and do not count.
inline constexpr int max_nesting_depth = 100;

// An exact integer of any size, owning its GMP value.
class Integer {
public:
    Integer() { mpz_init(value_); }
    explicit Integer(long value) { mpz_init_set_si(value_, value); }
    Integer(const Integer& other) { mpz_init_set(value_, other.value_); }
    // GMP's mpz_init does not allocate, so the move leaves a valid zero behind without throwing.
    Integer(Integer&& other) noexcept {
        mpz_init(value_);
        mpz_swap(value_, other.value_);
    }
    Integer& operator=(const Integer& other) {
        mpz_set(value_, other.value_);
        return *this;
    }
    Integer& operator=(Integer&& other) noexcept {
        mpz_swap(value_, other.value_);
        return *this;
    }
    ~Integer() { mpz_clear(value_); }

    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }

    // Plain decimal, with a minus sign when negative.
    std::string decimal() const;

    friend bool operator==(const Integer& left, const Integer& right) {
        return mpz_cmp(left.value_, right.value_) == 0;
    }

private:
    mpz_t value_; // set up by every constructor: an mpz_t cannot be initialised where declared
};

// The result of an evaluation: an exact integer or a real.
using Value = std::variant<Integer, double>;

// Evaluates one expression: numbers, + - * / // % **, unary signs and parentheses, separated by any
// white space (see text.h). Returns nothing for a malformed expression, a division, floor division or
// remainder by zero, zero to a negative power, a negative real to a non-whole power, a real that
// overflows or is not a number at any step, and a size or depth past the limits above.
std::optional<Value> evaluate(std::string_view expression);

// The number text of a value: an integer in exact decimal, a real by the shared number text rule
// (always with a point or an exponent).
std::string value_text(const Value& value);

// evaluate() followed by value_text().
std::optional<std::string> evaluate_to_text(std::string_view expression);

} // namespace plumaro::assistant
