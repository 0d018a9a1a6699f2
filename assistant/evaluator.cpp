#include "evaluator.h"

#include "number_text.h"
#include "real_reading.h"
#include "text.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace plumaro::assistant {

std::string Integer::decimal() const {
    // mpz_sizeinbase may count one digit too many; the sign and the terminating zero need two more.
    std::string text(mpz_sizeinbase(value_, 10) + 2, '\0');
    mpz_get_str(text.data(), 10, value_);
    text.resize(std::strlen(text.c_str()));
    return text;
}

namespace {

std::size_t bit_length(mpz_srcptr value) {
    return mpz_sizeinbase(value, 2);
}

// 10 to the power max_integer_digits, the first integer that is too large, with its bit length.
struct IntegerCeiling {
    Integer power_of_ten;
    std::size_t bits = 0;

    IntegerCeiling() {
        mpz_ui_pow_ui(power_of_ten.get(), 10, max_integer_digits);
        bits = bit_length(power_of_ten.get());
    }
};

const IntegerCeiling& integer_ceiling() {
    static const IntegerCeiling ceiling;
    return ceiling;
}

bool within_integer_limit(mpz_srcptr value) {
    const IntegerCeiling& ceiling = integer_ceiling();
    const std::size_t bits = bit_length(value);
    if (bits != ceiling.bits)
        return bits < ceiling.bits;
    return mpz_cmpabs(value, ceiling.power_of_ten.get()) < 0;
}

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

    Integer dividend;
    Integer divisor;
    mpz_abs(dividend.get(), numerator);
    mpz_abs(divisor.get(), denominator);

    // exponent = floor(log2(dividend / divisor)).
    long exponent =
        static_cast<long>(bit_length(dividend.get())) - static_cast<long>(bit_length(divisor.get()));
    {
        Integer scaled;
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

    Integer quotient;
    Integer remainder;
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

std::optional<double> to_double(const Integer& value) {
    if (bit_length(value.get()) <= 53)
        return mpz_get_d(value.get());
    static const Integer one(1);
    return nearest_double(value.get(), one.get());
}

std::optional<double> to_double(const Value& value) {
    if (const auto* integer = std::get_if<Integer>(&value))
        return to_double(*integer);
    return std::get<double>(value);
}

std::optional<Value> finite_real(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    return Value(value);
}

enum class Operator { add, subtract, multiply, divide, floor_divide, remainder, power };

std::optional<Value> integer_power(const Integer& base, const Integer& exponent) {
    Integer result;
    if (mpz_sgn(exponent.get()) >= 0) {
        if (mpz_cmpabs_ui(base.get(), 1) <= 0) {
            // 0, 1 and -1 stay small for any exponent; 0**0 is 1.
            if (mpz_sgn(base.get()) == 0)
                mpz_set_ui(result.get(), mpz_sgn(exponent.get()) == 0 ? 1 : 0);
            else if (mpz_sgn(base.get()) < 0 && mpz_odd_p(exponent.get()))
                mpz_set_si(result.get(), -1);
            else
                mpz_set_ui(result.get(), 1);
            return Value(std::move(result));
        }
        // |base| >= 2, so the result has more than (bits(base) - 1) * exponent bits: refuse before
        // computing anything that would pass the limit, however large the exponent.
        const std::size_t limit_bits = integer_ceiling().bits;
        if (!mpz_fits_ulong_p(exponent.get()))
            return std::nullopt;
        const unsigned long count = mpz_get_ui(exponent.get());
        const std::size_t base_bits = bit_length(base.get());
        if (count >= limit_bits || (base_bits - 1) * count >= limit_bits)
            return std::nullopt;
        mpz_pow_ui(result.get(), base.get(), count);
        if (!within_integer_limit(result.get()))
            return std::nullopt;
        return Value(std::move(result));
    }

    // A negative exponent gives the real 1 / base**|exponent|, correctly rounded.
    if (mpz_sgn(base.get()) == 0)
        return std::nullopt;
    const bool negative = mpz_sgn(base.get()) < 0 && mpz_odd_p(exponent.get());
    if (mpz_cmpabs_ui(base.get(), 1) == 0)
        return Value(negative ? -1.0 : 1.0);
    // Once base**|exponent| reaches 2^1075 the quotient is at most half the smallest subnormal and
    // rounds to zero, so the power is never worked out at all.
    constexpr std::size_t underflow_bits = 1075;
    Integer magnitude;
    mpz_neg(magnitude.get(), exponent.get());
    const std::size_t base_bits = bit_length(base.get());
    if (!mpz_fits_ulong_p(magnitude.get()) || mpz_get_ui(magnitude.get()) >= underflow_bits ||
        (base_bits - 1) * mpz_get_ui(magnitude.get()) >= underflow_bits)
        return Value(negative ? -0.0 : 0.0);
    mpz_pow_ui(result.get(), base.get(), mpz_get_ui(magnitude.get()));
    static const Integer one(1);
    const auto quotient = nearest_double(one.get(), result.get());
    if (!quotient)
        return std::nullopt;
    return Value(*quotient);
}

std::optional<Value> integer_operation(Operator operation, const Integer& left, const Integer& right) {
    Integer result;
    switch (operation) {
    case Operator::add:
        mpz_add(result.get(), left.get(), right.get());
        break;
    case Operator::subtract:
        mpz_sub(result.get(), left.get(), right.get());
        break;
    case Operator::multiply:
        // The product has at least bits(left) + bits(right) - 1 bits; refuse before multiplying.
        if (mpz_sgn(left.get()) != 0 && mpz_sgn(right.get()) != 0 &&
            bit_length(left.get()) + bit_length(right.get()) - 1 > integer_ceiling().bits)
            return std::nullopt;
        mpz_mul(result.get(), left.get(), right.get());
        break;
    case Operator::divide: {
        if (mpz_sgn(right.get()) == 0)
            return std::nullopt;
        const auto quotient = nearest_double(left.get(), right.get());
        if (!quotient)
            return std::nullopt;
        return Value(*quotient);
    }
    case Operator::floor_divide:
        if (mpz_sgn(right.get()) == 0)
            return std::nullopt;
        mpz_fdiv_q(result.get(), left.get(), right.get());
        break;
    case Operator::remainder:
        if (mpz_sgn(right.get()) == 0)
            return std::nullopt;
        mpz_fdiv_r(result.get(), left.get(), right.get());
        break;
    case Operator::power:
        return integer_power(left, right);
    }
    if (!within_integer_limit(result.get()))
        return std::nullopt;
    return Value(std::move(result));
}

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

std::optional<Value> real_operation(Operator operation, double left, double right) {
    switch (operation) {
    case Operator::add:
        return finite_real(left + right);
    case Operator::subtract:
        return finite_real(left - right);
    case Operator::multiply:
        return finite_real(left * right);
    case Operator::divide:
        if (right == 0.0)
            return std::nullopt;
        return finite_real(left / right);
    case Operator::floor_divide:
        if (right == 0.0)
            return std::nullopt;
        return finite_real(real_floor_division(left, right).quotient);
    case Operator::remainder:
        if (right == 0.0)
            return std::nullopt;
        return finite_real(real_floor_division(left, right).remainder);
    case Operator::power:
        if (left == 0.0 && right < 0.0)
            return std::nullopt;
        // No real result: the complex root is not a number the chat can show.
        if (left < 0.0 && std::trunc(right) != right)
            return std::nullopt;
        return finite_real(std::pow(left, right));
    }
    return std::nullopt;
}

std::optional<Value> apply(Operator operation, const Value& left, const Value& right) {
    const auto* left_integer = std::get_if<Integer>(&left);
    const auto* right_integer = std::get_if<Integer>(&right);
    if (left_integer && right_integer)
        return integer_operation(operation, *left_integer, *right_integer);
    // An integer meeting a real becomes the nearest double; one too large for a double fails.
    const auto left_real = to_double(left);
    const auto right_real = to_double(right);
    if (!left_real || !right_real)
        return std::nullopt;
    return real_operation(operation, *left_real, *right_real);
}

void negate(Value& value) {
    if (auto* integer = std::get_if<Integer>(&value))
        mpz_neg(integer->get(), integer->get());
    else
        std::get<double>(value) = -std::get<double>(value);
}

bool is_digit(char ch) {
    return ch >= '0' && ch <= '9';
}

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

    std::optional<Value> parse_all() {
        auto value = parse_sum();
        if (!value)
            return std::nullopt;
        skip_white_space();
        if (position_ != text_.size())
            return std::nullopt;
        return value;
    }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    int depth_ = 0;

    void skip_white_space() {
        while (position_ < text_.size()) {
            const char ch = text_[position_];
            if (ch == ' ' || ch == '\t') { // the common case, without decoding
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

    bool next_is(char ch) { return position_ + 1 < text_.size() && text_[position_ + 1] == ch; }

    std::optional<Value> parse_sum() {
        auto left = parse_product();
        while (left) {
            const char ch = peek();
            if (ch != '+' && ch != '-')
                break;
            ++position_;
            auto right = parse_product();
            if (!right)
                return std::nullopt;
            left = apply(ch == '+' ? Operator::add : Operator::subtract, *left, *right);
        }
        return left;
    }

    std::optional<Value> parse_product() {
        auto left = parse_unary();
        while (left) {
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
                break;
            }
            auto right = parse_unary();
            if (!right)
                return std::nullopt;
            left = apply(operation, *left, *right);
        }
        return left;
    }

    std::optional<Value> parse_unary() {
        bool negative = false;
        for (char ch = peek(); ch == '+' || ch == '-'; ch = peek()) {
            negative = negative != (ch == '-');
            ++position_;
        }
        auto value = parse_power();
        if (value && negative)
            negate(*value);
        return value;
    }

    std::optional<Value> parse_power() {
        auto base = parse_operand();
        if (!base || peek() != '*' || !next_is('*'))
            return base;
        position_ += 2;
        if (++depth_ > max_nesting_depth)
            return std::nullopt;
        auto exponent = parse_unary();
        --depth_;
        if (!exponent)
            return std::nullopt;
        return apply(Operator::power, *base, *exponent);
    }

    std::optional<Value> parse_operand() {
        const char ch = peek();
        if (ch == '(') {
            ++position_;
            if (++depth_ > max_nesting_depth)
                return std::nullopt;
            auto value = parse_sum();
            --depth_;
            if (!value || peek() != ')')
                return std::nullopt;
            ++position_;
            return value;
        }
        return parse_number();
    }

    std::optional<Value> parse_number() {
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
                return std::nullopt; // a point without any digit
            end = fraction_end;
            is_real = true;
        }
        if (integer_digits == 0 && !is_real)
            return std::nullopt;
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
            const double value = read_real(token);
            // A literal beyond the double range fails like any other overflow.
            return finite_real(value);
        }
        return read_integer(token);
    }

    static std::optional<Value> read_integer(std::string_view digits) {
        const std::size_t first_nonzero = digits.find_first_not_of('0');
        if (first_nonzero == std::string_view::npos)
            return Value(Integer()); // 0, 00, 000 ...
        if (first_nonzero != 0)
            return std::nullopt; // 007
        if (digits.size() > max_integer_digits)
            return std::nullopt;
        Integer result;
        if (digits.size() <= 18) {
            long value = 0;
            for (char ch : digits)
                value = value * 10 + (ch - '0');
            mpz_set_si(result.get(), value);
        } else {
            const std::string terminated(digits);
            mpz_set_str(result.get(), terminated.c_str(), 10);
        }
        return Value(std::move(result));
    }
};

} // namespace

std::optional<Value> evaluate(std::string_view expression) {
    return Parser(expression).parse_all();
}

std::string value_text(const Value& value) {
    if (const auto* integer = std::get_if<Integer>(&value))
        return integer->decimal();
    return number_text(std::get<double>(value));
}

std::optional<std::string> evaluate_to_text(std::string_view expression) {
    const auto value = evaluate(expression);
    if (!value)
        return std::nullopt;
    return value_text(*value);
}

} // namespace plumaro::assistant
