#pragma once
// The arithmetic behind the assistant's calculation rule: text -> tokens -> recursive-descent parser
// that computes as it reads -> an exact integer or a double -> number text. Integers are exact (GMP)
// and stay integers while the operations allow; reals are IEEE doubles. Every failure, whatever its
// cause, is the same empty result: the chat shows one fixed text for all of them.

#include <gmp.h>

#include <cstddef>
#include <cstdint>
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

// An exact integer of any size. Values that fit in 64 bits are held as a plain word, so everyday
// arithmetic needs neither GMP nor the heap; larger ones as a GMP integer, which exists only then.
// The form is canonical: a value that fits in a word is always held as one.
class Integer {
public:
    Integer() = default;
    explicit Integer(std::int64_t value) : word_(value) {}
    Integer(const Integer& other) : word_(other.word_), is_word_(other.is_word_) {
        if (!is_word_)
            mpz_init_set(big_, other.big_);
    }
    Integer(Integer&& other) noexcept { steal(other); }
    Integer& operator=(const Integer& other) {
        if (this == &other)
            return *this;
        if (other.is_word_) {
            release();
            set_word(other.word_);
        } else if (is_word_) {
            mpz_init_set(big_, other.big_);
            is_word_ = false;
        } else {
            mpz_set(big_, other.big_);
        }
        return *this;
    }
    Integer& operator=(Integer&& other) noexcept {
        if (this != &other) {
            release();
            steal(other);
        }
        return *this;
    }
    ~Integer() { release(); }

    bool is_word() const { return is_word_; }
    // The value, when is_word().
    std::int64_t word() const { return word_; }
    // The value, when !is_word().
    mpz_srcptr big() const { return big_; }

    void set_word(std::int64_t value) {
        release();
        word_ = value;
    }
    // Takes the value of a GMP integer, which is left with an unspecified value.
    void take(mpz_ptr value);

    // Plain decimal, with a minus sign when negative.
    std::string decimal() const;

    friend bool operator==(const Integer& left, const Integer& right) {
        if (left.is_word_ != right.is_word_)
            return false;
        return left.is_word_ ? left.word_ == right.word_ : mpz_cmp(left.big_, right.big_) == 0;
    }

private:
    std::int64_t word_ = 0;
    bool is_word_ = true;
    mpz_t big_{}; // initialised by GMP only while !is_word_

    void release() {
        if (!is_word_)
            mpz_clear(big_);
        is_word_ = true;
    }
    // Moves other's value here (this holds no GMP integer) and leaves other as the word 0.
    void steal(Integer& other) noexcept {
        word_ = other.word_;
        is_word_ = other.is_word_;
        if (!is_word_) {
            mpz_init(big_); // does not allocate
            mpz_swap(big_, other.big_);
            other.release();
            other.word_ = 0;
        }
    }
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
