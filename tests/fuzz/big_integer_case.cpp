#include "tests/fuzz/big_integer_case.h"

#include "assistant/evaluator.h"
#include "assistant/rules.h"

#include <gmp.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>
#include <utility>
#include <variant>

namespace plumaro::assistant {
namespace {

// The bytes, read front to back; past the end every byte reads as zero, which always picks the
// smallest choice, so that any input ends.
class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return position_ >= size_; }
    unsigned byte() { return position_ < size_ ? data_[position_++] : 0u; }
    unsigned below(unsigned count) { return byte() % count; }
    std::uint32_t u16() { return byte() | (byte() << 8); }
    std::uint64_t u64() {
        std::uint64_t value = 0;
        for (int index = 0; index < 8; ++index)
            value = (value << 8) | byte();
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

class Number {
public:
    Number() { mpz_init(value_); }
    explicit Number(long value) { mpz_init_set_si(value_, value); }
    explicit Number(const char* digits) { mpz_init_set_str(value_, digits, 10); }
    Number(const Number& other) { mpz_init_set(value_, other.value_); }
    Number(Number&& other) noexcept {
        mpz_init(value_);
        mpz_swap(value_, other.value_);
    }
    Number& operator=(const Number& other) {
        mpz_set(value_, other.value_);
        return *this;
    }
    Number& operator=(Number&& other) noexcept {
        mpz_swap(value_, other.value_);
        return *this;
    }
    ~Number() { mpz_clear(value_); }
    mpz_ptr get() { return value_; }
    mpz_srcptr get() const { return value_; }
    std::size_t bits() const { return mpz_sizeinbase(value_, 2); }
    std::string text() const {
        std::string digits(mpz_sizeinbase(value_, 10) + 2, '\0');
        mpz_get_str(digits.data(), 10, value_);
        digits.resize(std::strlen(digits.c_str()));
        return digits;
    }

private:
    mpz_t value_;
};

// The grammar's levels, from the loosest: a term of a lower level than its place needs is put in
// parentheses.
enum Level { sum = 1, product, unary, power, operand };

struct Term {
    std::string text;
    Level level = operand;
    Number value;                 // when it does not fail
    bool divides_by_zero = false; // somewhere inside: the whole expression fails

    std::size_t bits() const { return value.bits(); }
};

// Sums and products no larger than this (about 290,000 digits) are built, so that an input takes a few
// tens of milliseconds at most under the sanitizers; the evaluator allows a million digits, which a
// rare single value reaches (see digit_count).
constexpr std::size_t largest_bits = 970'000;
// A bound on what the evaluator charges to its work (in bits of results, see max_big_work_bits),
// counted generously: every operation as if it read both operands and wrote the result in full.
constexpr double most_work_bits = 0.6 * static_cast<double>(max_big_work_bits);
constexpr int most_terms = 24;
constexpr int deepest = 6;
constexpr double bits_per_digit = 3.3219280948873623;

// Words and near-words: the edges of a 64-bit word and of a 19-digit group. One comes first, for bytes
// past the end, so that a short input does not end in divisions by zero.
constexpr std::array<const char*, 34> edge_values{
    "1",
    "0",
    "-1",
    "2",
    "-2",
    "3",
    "-3",
    "7",
    "-7",
    "10",
    "-10",
    "19",
    "999999999999999999",
    "1000000000000000000",
    "-1000000000000000000",
    "9999999999999999999",
    "-9999999999999999999",
    "10000000000000000000",
    "10000000000000000001",
    "-10000000000000000000",
    "9223372036854775807",
    "-9223372036854775807",
    "-9223372036854775808",
    "9223372036854775808",
    "-9223372036854775809",
    "18446744073709551615",
    "18446744073709551616",
    "4611686018427387904",
    "3037000499",
    "3037000500",
    "5000000000000000000",
    "-5000000000000000000",
    "4999999999999999999",
    "99999999999999999999999999999999999999",
};

class Generator {
public:
    explicit Generator(Bytes& bytes) : bytes_(bytes) {
        const unsigned style = bytes_.byte();
        spacing_ = style % 4;
        carets_ = (style / 4) % 2 == 1;
        spaces_seed_ = style * 2654435761u + 1;
    }

    BigIntegerCase make() {
        Term top = term(0);
        BigIntegerCase result;
        std::string text = std::move(top.text);
        // The chat only computes what holds an operator or a parenthesis.
        if (text.find_first_of("+-*/()") == std::string::npos)
            text = "(" + text + ")";
        result.expression = space() + text + space();
        result.question = text;
        if (carets_) {
            std::string question;
            for (std::size_t at = 0; at < text.size(); ++at) {
                if (text.compare(at, 2, "**") == 0) {
                    question += '^';
                    ++at;
                } else {
                    question += text[at];
                }
            }
            result.question = std::move(question);
        }
        if (!top.divides_by_zero)
            result.digits = top.value.text();
        return result;
    }

private:
    Bytes& bytes_;
    unsigned spacing_ = 0;
    bool carets_ = false;
    std::uint32_t spaces_seed_ = 0;
    double work_ = 0;
    int terms_ = 0;

    // White space between tokens: none, one space, or a mix of the characters the evaluator skips.
    std::string space() {
        switch (spacing_) {
        case 0:
            return "";
        case 1:
            return " ";
        default: {
            spaces_seed_ = spaces_seed_ * 1664525u + 1013904223u;
            static constexpr std::array<std::string_view, 8> spaces{"",   "",   " ",      "  ",
                                                                    "\t", "\n", "\u00a0", "\u3000"};
            return std::string(spaces[(spaces_seed_ >> 24) % spaces.size()]);
        }
        }
    }

    bool charge(double bits) {
        if (work_ + bits > most_work_bits)
            return false;
        work_ += bits;
        return true;
    }

    std::string at_least(const Term& value, Level level) {
        if (value.level >= level)
            return value.text;
        return "(" + space() + value.text + space() + ")";
    }

    // A size in digits: mostly small or just around ten thousand (the decimal form's threshold and its
    // group edges), sometimes tens of thousands, rarely past the 200,000 digits where reading and
    // writing are cut in many levels of parts and run on several threads, and more rarely still up to
    // the million digits allowed, whose conversions reach the largest cuts. Such a value is too large
    // to meet another in a sum or a product here, but it is divided, raised or written.
    std::size_t digit_count() {
        switch (bytes_.below(16)) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
            return bytes_.below(60);
        case 5:
        case 6:
        case 7:
        case 8:
        case 9:
        case 10:
            return 9'960 + bytes_.u16() % 90;
        case 11:
            return 19 * (520 + bytes_.below(10)) + bytes_.below(3) - 1;
        case 12:
        case 13:
            return 10'000 + bytes_.u16() % 50'000;
        case 14:
            return 60'000 + bytes_.u16() * 2 % 140'000;
        default: {
            const std::uint32_t size = bytes_.u16();
            if (size >= 60'000) // to 998,480 digits
                return 290'000 + (size - 60'000) * 128;
            return 195'000 + size % 95'000;
        }
        }
    }

    Term word(const Number& value) {
        Term result;
        result.value = value;
        if (mpz_sgn(value.get()) >= 0) {
            result.text = value.text();
            return result;
        }
        Number magnitude;
        mpz_neg(magnitude.get(), value.get());
        if (mpz_cmp_si(value.get(), INT64_MIN) == 0 && bytes_.below(2) == 0) {
            result.text = "-9223372036854775807" + space() + "-" + space() + "1";
            result.level = sum;
            return result;
        }
        result.text = "-" + space() + magnitude.text();
        result.level = unary;
        return result;
    }

    Term small_word() {
        switch (bytes_.below(4)) {
        case 0:
        case 1:
            return word(Number(edge_values[bytes_.below(static_cast<unsigned>(edge_values.size()))]));
        case 2:
            return word(Number(static_cast<long>(bytes_.byte()) - 128));
        default: {
            Number value;
            mpz_set_ui(value.get(), bytes_.u64());
            mpz_sub_ui(value.get(), value.get(), 1);
            mpz_fdiv_q_2exp(value.get(), value.get(), bytes_.below(64));
            if (bytes_.below(2) == 1)
                mpz_neg(value.get(), value.get());
            return word(value);
        }
        }
    }

    // base ** exponent, the base an operand already made.
    Term raised(Term base, std::size_t exponent) {
        Term result;
        result.text = at_least(base, operand) + space() + "**" + space() + std::to_string(exponent);
        result.level = power;
        result.divides_by_zero = base.divides_by_zero;
        mpz_pow_ui(result.value.get(), base.value.get(), exponent);
        return result;
    }

    // 10**k, -10**k or (-10)**k: held in decimal from the start.
    Term power_of_ten(std::size_t digits) {
        if (!charge(4.0 * static_cast<double>(digits + 1)))
            return small_word();
        const unsigned form = bytes_.below(3);
        Term ten = word(Number(form == 2 ? -10L : 10L));
        Term result = raised(std::move(ten), digits);
        if (form == 1) {
            result.text = "-" + space() + result.text;
            result.level = unary;
            mpz_neg(result.value.get(), result.value.get());
        }
        return result;
    }

    // A literal of `digits` digits repeating a short pattern, such as 9999..., 1000..., 123123...
    Term literal(std::size_t digits) {
        digits = std::max<std::size_t>(digits, 1);
        std::string pattern;
        switch (bytes_.below(4)) {
        case 0:
            pattern = "9";
            break;
        case 1:
            pattern = "0"; // after a leading 1 below: a power of ten; alone: zero in many digits
            break;
        default:
            for (unsigned count = 1 + bytes_.below(8); count > 0; --count)
                pattern += static_cast<char>('0' + bytes_.below(10));
        }
        std::string text;
        text.reserve(digits);
        while (text.size() < digits)
            text += pattern;
        text.resize(digits);
        const bool zeros = text.find_first_not_of('0') == std::string::npos;
        if (text[0] == '0' && (!zeros || bytes_.below(2) == 0))
            text[0] = '1';
        if (!charge(4.0 * static_cast<double>(digits)))
            return small_word();
        Term result;
        result.text = text;
        mpz_set_str(result.value.get(), text.c_str(), 10);
        return result;
    }

    // A power of 2, 3, 7 or -3 of about the given size: held in binary.
    Term binary_power(std::size_t digits) {
        static constexpr std::array<long, 4> bases{2, 3, 7, -3};
        const long base = bases[bytes_.below(static_cast<unsigned>(bases.size()))];
        const double bits = static_cast<double>(digits) * bits_per_digit;
        const auto exponent =
            static_cast<std::size_t>(bits / std::log2(static_cast<double>(std::labs(base))));
        if (!charge(4.0 * bits + 64))
            return small_word();
        return raised(word(Number(base)), exponent);
    }

    Term leaf() {
        ++terms_;
        switch (bytes_.below(10)) {
        case 0:
        case 1:
        case 2:
            return small_word();
        case 3:
        case 4:
            return power_of_ten(digit_count());
        case 5: { // 10**k plus or minus a word
            Term large = power_of_ten(digit_count());
            Term near = small_word();
            return combine(bytes_.below(2) == 0 ? '+' : '-', std::move(large), std::move(near));
        }
        case 6:
        case 7:
            return literal(digit_count());
        case 8: { // a group edge: 10^(19m) - 1 or 10^(19m) in plain digits
            const std::size_t digits =
                19 * (bytes_.below(4) == 0 ? 1 + bytes_.below(4) : 524 + bytes_.below(4));
            if (!charge(4.0 * static_cast<double>(digits + 1)))
                return small_word();
            Term result;
            result.text = bytes_.below(2) == 0 ? std::string(digits, '9') : "1" + std::string(digits, '0');
            mpz_set_str(result.value.get(), result.text.c_str(), 10);
            return result;
        }
        default:
            return binary_power(digit_count());
        }
    }

    // left <operation> right, where operation is one of + - * // % (// written as /). A product that
    // would pass the size allowed becomes a difference; a sum that would, or an operation past the
    // work allowed, is left out and only its left operand kept.
    Term combine(char operation, Term left, Term right) {
        const std::size_t larger = std::max(left.bits(), right.bits());
        if (operation == '*' && left.bits() + right.bits() > largest_bits)
            operation = '-';
        if ((operation == '+' || operation == '-') && larger + 1 > largest_bits)
            return left;
        if (!charge(static_cast<double>(left.bits() + right.bits() +
                                        std::max(larger, left.bits() + right.bits()))))
            return left;
        Term result;
        result.divides_by_zero = left.divides_by_zero || right.divides_by_zero;
        switch (operation) {
        case '+':
            mpz_add(result.value.get(), left.value.get(), right.value.get());
            break;
        case '-':
            mpz_sub(result.value.get(), left.value.get(), right.value.get());
            break;
        case '*':
            mpz_mul(result.value.get(), left.value.get(), right.value.get());
            break;
        default:
            if (mpz_sgn(right.value.get()) == 0)
                result.divides_by_zero = true;
            else if (operation == '/')
                mpz_fdiv_q(result.value.get(), left.value.get(), right.value.get());
            else
                mpz_fdiv_r(result.value.get(), left.value.get(), right.value.get());
        }
        const bool is_sum = operation == '+' || operation == '-';
        result.level = is_sum ? sum : product;
        const std::string symbol = operation == '/' ? "//" : std::string(1, operation);
        // Left to right: the left operand may be of the same level, the right one must bind tighter.
        result.text = at_least(left, result.level) + space() + symbol + space() +
                      at_least(right, is_sum ? product : unary);
        return result;
    }

    Term term(int depth) {
        if (depth >= deepest || terms_ >= most_terms || bytes_.empty())
            return leaf();
        switch (bytes_.below(12)) {
        case 0:
        case 1:
        case 2:
            return leaf();
        case 3:
        case 4: {
            Term left = term(depth + 1);
            return combine('+', std::move(left), term(depth + 1));
        }
        case 5:
        case 6: {
            Term left = term(depth + 1);
            return combine('-', std::move(left), term(depth + 1));
        }
        case 7:
        case 8:
        case 9: { // mostly by a word, the case kept in decimal; the word on either side of a product
            static constexpr std::array<char, 3> operations{'*', '/', '%'};
            const char operation = operations[bytes_.below(3)];
            const unsigned shape = bytes_.below(4);
            if (operation == '*' && shape == 0) {
                Term factor = small_word();
                return combine(operation, std::move(factor), term(depth + 1));
            }
            Term left = term(depth + 1);
            return combine(operation, std::move(left), shape == 3 ? term(depth + 1) : small_word());
        }
        case 10: { // signs: any number of them, the minus signs counting
            std::string signs;
            bool negative = false;
            for (unsigned count = 1 + bytes_.below(3); count > 0; --count) {
                const bool minus = bytes_.below(4) != 0;
                negative = negative != minus;
                signs += minus ? "-" : "+";
                signs += space();
            }
            Term inner = term(depth + 1);
            // A large value is copied to change its sign.
            if (!charge(static_cast<double>(inner.bits())))
                return inner;
            Term result;
            result.text = signs + at_least(inner, unary);
            result.level = unary;
            result.value = std::move(inner.value);
            result.divides_by_zero = inner.divides_by_zero;
            if (negative)
                mpz_neg(result.value.get(), result.value.get());
            return result;
        }
        default: { // a power with an exponent that keeps the result within the size allowed
            Term base = term(depth + 1);
            const std::size_t bits = base.bits();
            // 0, 1 and -1 (one bit) to any power stay small.
            const std::size_t most = bits <= 1 ? 65'535 : largest_bits / bits;
            std::size_t exponent = bits <= 64 && bytes_.below(2) == 0 ? bytes_.u16() : bytes_.below(4);
            exponent = std::min(exponent, most);
            if (!charge(static_cast<double>(2 * (bits + 1) * exponent + bits)))
                return base;
            ++terms_;
            return raised(std::move(base), exponent);
        }
        }
    }
};

// Where two texts first differ, with a little of each around it.
std::string difference(const std::string& got, const std::string& expected) {
    const auto mismatch = std::mismatch(got.begin(), got.end(), expected.begin(), expected.end());
    const auto at = static_cast<std::size_t>(mismatch.first - got.begin());
    const std::size_t from = at < 20 ? 0 : at - 20;
    return "at byte " + std::to_string(at) + " of " + std::to_string(got.size()) + " (expected " +
           std::to_string(expected.size()) + "): got \"" + got.substr(from, 60) + "\", expected \"" +
           expected.substr(from, 60) + "\"";
}

std::string shown(const std::string& expression) {
    if (expression.size() <= 300)
        return expression;
    return expression.substr(0, 150) + " [... " + std::to_string(expression.size() - 300) + " bytes ...] " +
           expression.substr(expression.size() - 150);
}

// The chat's framing of a result and its failure text, taken from the reply rules themselves so that
// only the number inside is compared here.
struct Replies {
    std::string before;
    std::string after;
    std::string failure;
};

const Replies& replies() {
    static const Replies value = [] {
        Replies result;
        const std::string two = reply("1+1");
        const std::size_t at = two.find('2');
        result.before = two.substr(0, at);
        result.after = two.substr(at + 1);
        result.failure = reply("1//0");
        return result;
    }();
    return value;
}

std::string value_mismatch(const BigIntegerCase& check, const Result<Value>& value) {
    if (!check.digits) {
        if (value.has_value())
            return "a division by zero gave " + shown(value_text(*value));
        if (value.failure() != Failure::division_by_zero)
            return "a division by zero failed as another kind of failure";
        return "";
    }
    if (!value.has_value())
        return "failed, expected " + shown(*check.digits);
    const auto* integer = std::get_if<Integer>(&*value);
    if (!integer)
        return "gave a real";
    const std::string text = integer->decimal();
    if (text != *check.digits)
        return "wrong digits " + difference(text, *check.digits);
    Number expected(check.digits->c_str());
    if (integer->is_word() != (mpz_fits_slong_p(expected.get()) != 0))
        return integer->is_word() ? "a value past 64 bits held as a word"
                                  : "a value of 64 bits not held as a word";
    return "";
}

} // namespace

BigIntegerCase big_integer_case(const std::uint8_t* data, std::size_t size) {
    Bytes bytes(data, size);
    return Generator(bytes).make();
}

std::string big_integer_mismatch(const BigIntegerCase& check) {
    // Past this many digits only the reply is compared, which holds the digits: writing them is what
    // takes the time.
    constexpr std::size_t reply_only_digits = 100'000;
    const std::string where = " in " + shown(check.expression);
    if (!check.digits || check.digits->size() <= reply_only_digits) {
        const Result<Value> value = evaluate(check.expression);
        if (std::string fault = value_mismatch(check, value); !fault.empty())
            return fault + where;
        if (check.digits) {
            // The same value first turned to binary (a power is worked out in binary, even to the
            // exponent 1) is the same Integer.
            const std::string binary = "(" + check.expression + ")**1";
            const Result<Value> again = evaluate(binary);
            if (std::string fault = value_mismatch(check, again); !fault.empty())
                return fault + " in the binary form" + where;
            if (!(std::get<Integer>(*again) == std::get<Integer>(*value)) ||
                !(std::get<Integer>(*value) == std::get<Integer>(*again)))
                return "equal values in decimal and binary compare unequal" + where;
        }
    }
    const Replies& framing = replies();
    const std::string expected =
        check.digits ? framing.before + *check.digits + framing.after : framing.failure;
    const std::string answer = reply(check.question);
    if (answer != expected)
        return "wrong reply " + difference(answer, expected) + " to " + shown(check.question);
    return "";
}

} // namespace plumaro::assistant
