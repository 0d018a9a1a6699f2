#pragma once
// The arithmetic behind the assistant's calculation rule: text -> tokens -> recursive-descent parser
// that computes as it reads -> an exact integer or a double -> number text. Integers are exact (GMP,
// used only by the implementation) and stay integers while the operations allow; reals are IEEE
// doubles. A failure says what kind it is; the chat shows one fixed text for all of them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace plumaro::assistant {

// Integer results and intermediates with more decimal digits than this fail. A million digits holds
// 2**100000 (30,103 digits) or 3**50000 many times over, and each single step stays within tens of
// milliseconds: the largest product or power takes about 10 ms, writing a binary integer of a million
// digits in decimal about 80 ms of work (about 30 ms on several threads) and reading one about 40
// (15), while a value that stayed in decimal (a literal, 10**n, and what only adds to them or
// multiplies or divides them by a word) is written by copying its digits, in a few milliseconds.
inline constexpr std::size_t max_integer_digits = 1'000'000;

// The work one expression may spend on integers past ten thousand digits, in bits of results
// (operations that only add or subtract count a sixteenth): thirty-two results of the largest size.
// Smaller integers cost nothing, so a long line of ordinary numbers is never refused; a long line of
// huge ones fails as too large within about a third of a second instead of freezing the chat.
inline constexpr std::size_t max_big_work_bits = 32 * 3'321'929;

// Parentheses and power exponents nested deeper than this fail. The parser recurses once per level,
// so the bound keeps its stack use small (a few hundred bytes a level) for any input; no homework
// needs a hundred levels. Unary signs are read in a loop and do not count.
inline constexpr int max_nesting_depth = 100;

// Why an expression has no value.
enum class Failure {
    syntax,           // not an expression of the grammar: unknown character, missing operand, 007 ...
    division_by_zero, // a division, floor division or remainder by zero, or zero to a negative power
    too_large,        // an integer past max_integer_digits, or past the work above
    too_deep,         // nesting past max_nesting_depth
    not_a_real,       // a negative real to a non-whole power: the result is complex
    real_overflow,    // a real that overflows or is not a number, or an integer too large for a real
};

// A value or the kind of failure that prevented it.
template <typename T> class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Result(Failure failure) : state_(std::in_place_index<1>, failure) {}

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }
    // The value, when has_value().
    T& operator*() & { return std::get<0>(state_); }
    const T& operator*() const& { return std::get<0>(state_); }
    T&& operator*() && { return std::get<0>(std::move(state_)); }
    const T* operator->() const { return &std::get<0>(state_); }
    // The failure, when !has_value().
    Failure failure() const { return std::get<1>(state_); }

private:
    std::variant<T, Failure> state_;
};

// An exact integer of any size. Values that fit in 64 bits are held as a plain word, so everyday
// arithmetic needs neither GMP nor the heap; larger ones as a GMP integer, in decimal digits, or both,
// which exist only then. The form is canonical: a value that fits in a word is always held as one.
class Integer {
public:
    // The large form, defined by the evaluator's implementation.
    struct Big;

    Integer() = default;
    explicit Integer(std::int64_t value) : word_(value) {}
    Integer(const Integer& other) : word_(other.word_) {
        if (other.big_)
            copy_big(other);
    }
    Integer(Integer&& other) noexcept : word_(other.word_), big_(std::exchange(other.big_, nullptr)) {
        other.word_ = 0;
    }
    Integer& operator=(const Integer& other);
    Integer& operator=(Integer&& other) noexcept {
        if (this != &other) {
            release();
            word_ = std::exchange(other.word_, 0);
            big_ = std::exchange(other.big_, nullptr);
        }
        return *this;
    }
    ~Integer() { release(); }

    bool is_word() const { return big_ == nullptr; }
    // The value, when is_word().
    std::int64_t word() const { return word_; }
    // The value, when !is_word().
    const Big& big() const { return *big_; }
    Big& big() { return *big_; }

    void set_word(std::int64_t value) {
        release();
        word_ = value;
    }

    // Plain decimal, with a minus sign when negative.
    std::string decimal() const;

    friend bool operator==(const Integer& left, const Integer& right) {
        if (left.is_word() != right.is_word())
            return false;
        return left.is_word() ? left.word_ == right.word_ : equal_big(left, right);
    }

private:
    std::int64_t word_ = 0;
    Big* big_ = nullptr; // only while the value does not fit in a word

    friend class IntegerAccess; // the implementation's door to the large form

    void release() {
        if (big_)
            destroy_big();
    }
    void copy_big(const Integer& other);
    void destroy_big();
    static bool equal_big(const Integer& left, const Integer& right);
};

// The result of an evaluation: an exact integer or a real.
using Value = std::variant<Integer, double>;

// Evaluates one expression: numbers, + - * / // % **, unary signs and parentheses, separated by any
// white space (see text.h). Fails for a malformed expression, a division, floor division or remainder
// by zero, zero to a negative power, a negative real to a non-whole power, a real that overflows or
// is not a number at any step, and a size, work or depth past the limits above.
Result<Value> evaluate(std::string_view expression);

// The number text of a value: an integer in exact decimal, a real by the shared number text rule
// (always with a point or an exponent).
std::string value_text(const Value& value);

// evaluate() followed by value_text().
Result<std::string> evaluate_to_text(std::string_view expression);

} // namespace plumaro::assistant
