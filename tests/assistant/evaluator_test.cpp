#include "assistant/evaluator.h"
#include "tests/assistant/scrambled_digits.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace plumaro::assistant {
namespace {

struct EvaluationCase {
    std::string name;
    std::string expression;
    std::variant<std::string, Failure> expected; // the number text, or the kind of failure
};

const char* failure_name(Failure failure) {
    switch (failure) {
    case Failure::syntax:
        return "syntax";
    case Failure::division_by_zero:
        return "division by zero";
    case Failure::too_large:
        return "too large";
    case Failure::too_deep:
        return "too deep";
    case Failure::not_a_real:
        return "not a real";
    case Failure::real_overflow:
        return "real overflow";
    }
    return "?";
}

// Rows show by name in test output.
void PrintTo(const EvaluationCase& row, std::ostream* out) {
    *out << row.name;
}

std::string repeated(std::string_view part, std::size_t count) {
    std::string text;
    text.reserve(part.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        text += part;
    return text;
}

const std::string million_scrambled_digits = scrambled_digits(1'000'000, 1);

// The decimal digits of 2**exponent, worked out in binary.
std::string power_of_two_digits(std::size_t exponent) {
    const Result<std::string> digits = evaluate_to_text("2**" + std::to_string(exponent));
    return digits.has_value() ? *digits : std::string();
}

std::string nested_parentheses(std::size_t depth) {
    return repeated("(", depth) + "1" + repeated(")", depth);
}

constexpr Failure syntax = Failure::syntax;
constexpr Failure by_zero = Failure::division_by_zero;
constexpr Failure too_large = Failure::too_large;
constexpr Failure too_deep = Failure::too_deep;
constexpr Failure not_a_real = Failure::not_a_real;
constexpr Failure real_overflow = Failure::real_overflow;

std::vector<EvaluationCase> evaluation_cases() {
    return {
        // Integers stay exact; reals always show a point or an exponent.
        {"ProductAndSum", "15*7+32", "137"},
        {"PowerOfTwo", "2**8", "256"},
        {"PowerExactBeyondDoubles", "2**100", "1267650600228229401496703205376"},
        {"DivisionIsReal", "10/5", "2.0"},
        {"DivisionThird", "1/3", "0.3333333333333333"},
        {"RealProduct", "0.1*3", "0.30000000000000004"},
        {"UnaryKeepsInteger", "-5", "-5"},
        {"UnaryKeepsReal", "+-5.0", "-5.0"},
        {"NegativeZeroInteger", "-0", "0"},
        {"NegativeZeroReal", "-0.0", "-0.0"},
        {"ZeroOverNegative", "0/-5", "-0.0"},

        // Precedence and grouping.
        {"SignBelowPower", "-2**2", "-4"},
        {"ParenthesisedNegativeBase", "(-2)**2", "4"},
        {"SignedExponent", "2**-1", "0.5"},
        {"PowersGroupFromRight", "2**3**2", "512"},
        {"ProductBeforeSum", "1+2*3-4", "3"},
        {"LeftToRightProducts", "100/10/5", "2.0"},
        {"LeftToRightFloorDivision", "7//2*2", "6"},
        {"ManySigns", "- + - -3", "-3"},
        {"NegatedParenthesis", "-(2-5)", "3"},
        {"SignedExponentWithPower", "2**-1**2", "0.5"},

        // Crossing the 64-bit boundary, where everyday integers hand over to GMP.
        {"LargestWordPlusOne", "9223372036854775807+1", "9223372036854775808"},
        {"SmallestWordMinusOne", "-9223372036854775808-1", "-9223372036854775809"},
        {"WordProductOverflows", "4294967296*4294967296", "18446744073709551616"},
        {"NegatedSmallestWord", "-(-9223372036854775808)", "9223372036854775808"},
        {"SmallestWordTimesMinusOne", "(-9223372036854775808)*-1", "9223372036854775808"},
        {"SmallestWordFloorDividedByMinusOne", "(-9223372036854775808)//-1", "9223372036854775808"},
        {"SmallestWordRemainderMinusOne", "(-9223372036854775808)%-1", "0"},
        {"BigBackToWord", "(2**64+1)-2**64", "1"},
        {"NegatedBigBecomesSmallestWord", "-(2**63)", "-9223372036854775808"},
        {"WordPowerLargest", "3**39", "4052555153018976267"},
        {"WordPowerOverflows", "3**40", "12157665459056928801"},
        {"WordPowerSmallestWord", "(-2)**63", "-9223372036854775808"},
        {"WordPowerJustPastWord", "2**63", "9223372036854775808"},
        {"WordPowerZeroExponent", "7**0", "1"},
        {"WordDivisionBeyondTwoTo53", "9007199254740993/1", "9007199254740992.0"},
        {"WordToRealBeyondTwoTo53", "9007199254740993*1.0", "9007199254740992.0"},

        // Integer floor division and remainder round toward minus infinity.
        {"FloorDivisionNegative", "-7//2", "-4"},
        {"FloorDivisionNegativeDivisor", "7//-2", "-4"},
        {"FloorDivisionBothNegative", "-7//-2", "3"},
        {"FloorDivisionNegativeDivisorExact", "8//-2", "-4"},
        {"RemainderTakesDivisorSign", "-7%3", "2"},
        {"RemainderNegativeDivisor", "7%-3", "-2"},
        {"FloorDivisionHuge", "-(10**30)//7", "-142857142857142857142857142858"},
        {"NegativeIntegerExponent", "2**-2", "0.25"},
        {"NegativeBaseNegativeExponent", "(-2)**-1", "-0.5"},
        {"NegativeExponentCorrectlyRounded", "3**-40", "8.225263339969959e-20"},
        {"NegativeExponentUnderflow", "2**-1075", "0.0"},
        {"NegativeExponentUnderflowKeepsSign", "(-2)**-1075", "-0.0"},
        {"NegativeExponentTooLargeToHold", "2**-(10**30)", "0.0"},
        {"OneToHugeNegativePower", "(-1)**-(10**30+1)", "-1.0"},
        {"ZeroToZero", "0**0", "1"},
        {"ZeroToHugePower", "0**(10**100)", "0"},
        {"MinusOneToHugePower", "(-1)**(10**100+1)", "-1"},

        // Integer / integer and integer-to-real conversion are rounded once, from the exact values.
        {"QuotientBeyondTwoTo53", "10**20/3", "3.333333333333333e+19"},
        {"QuotientOfHugeIntegers", "10**400/10**399", "10.0"},
        {"QuotientSmallestSubnormal", "1/2**1074", "5e-324"},
        {"QuotientJustAboveHalfSubnormal", "(2**60+1)/2**1135", "5e-324"},
        {"QuotientHalfSubnormalTiesToZero", "1/2**1075", "0.0"},
        {"QuotientLargestDouble", "(2**1024-2**970-1)/1", "1.7976931348623157e+308"},
        {"QuotientRoundsToInfinity", "(2**1024-2**970)/1", real_overflow},
        {"IntegerMeetsReal", "2**53+1.0", "9007199254740992.0"},
        {"IntegerMeetsRealTiesToEven", "(2**53+3)*1.0", "9007199254740996.0"},
        {"IntegerTooLargeForReal", "2**1024+0.0", real_overflow},

        // Real floor division and remainder use the exact quotient.
        {"RealFloorDivision", "7.5//2", "3.0"},
        {"RealRemainder", "7.5%2", "1.5"},
        {"RealFloorDivisionBelowTenth", "1//0.1", "9.0"},
        {"RealRemainderOfTenth", "1%0.1", "0.09999999999999995"},
        {"RealRemainderNegativeDividend", "-7.5%2", "0.5"},
        {"RealFloorDivisionNegativeDividend", "-7.5//2", "-4.0"},
        {"RealRemainderNegativeDivisor", "7.5%-2", "-0.5"},
        {"RealRemainderRoundsUpToDivisor", "-1e-20%2", "2.0"},
        {"RealZeroRemainderTakesDivisorSign", "0.0%-2", "-0.0"},
        {"RealFloorDivisionNegativeZero", "-0.0//1", "-0.0"},

        // Real powers.
        {"RealPower", "2.0**-1074", "5e-324"},
        {"NegativeRealWholePower", "(-2.0)**3", "-8.0"},
        {"NegativeBaseFractionalPower", "(-8)**(1/3)", not_a_real},
        {"NegativeBaseHalfPower", "(-2)**0.5", not_a_real},
        {"RealPowerOverflows", "10.0**400", real_overflow},

        // Numbers.
        {"AllZeros", "00+0", "0"},
        {"LeadingZeroInteger", "007+1", syntax},
        {"LeadingZeroReal", "007.5+0", "7.5"},
        {"LeadingZeroWithExponent", "01e1+0", "10.0"},
        {"TrailingPoint", "5.+1", "6.0"},
        {"LeadingPoint", ".5+1", "1.5"},
        // Fifteen digits are read by one exact division; one digit more would round twice.
        {"FifteenDigitDecimal", "123456789.012345+0", "123456789.012345"},
        {"SixteenDigitDecimal", "9514242627359.937+0", "9514242627359.938"},
        {"SeventeenDigitDecimal", "9007199254740993.0+0", "9007199254740992.0"},
        {"Exponent", "1e3+0", "1000.0"},
        {"SignedCapitalExponent", "2.5E-2+0", "0.025"},
        {"PointThenExponent", "1.e3+0", "1000.0"},
        {"LiteralUnderflows", "1e-400+0", "0.0"},
        {"LiteralOverflows", "1e999*0", real_overflow},
        {"ExponentWithoutDigits", "1e+", syntax},
        {"LoneExponentLetter", "1e", syntax},
        {"SecondPoint", "1.2.3+1", syntax},
        {"LonePoint", ".+1", syntax},
        {"Hexadecimal", "0x10+1", syntax},
        {"Comma", "1,5+1", syntax},
        {"Letter", "a+1", syntax},
        {"DigitSeparator", "1_000+1", syntax},
        {"NulCharacter",
         std::string("1+\0"
                     "2",
                     4),
         syntax},

        // White space: the same characters the chat trims, any amount, or none.
        {"NoSpace", "1+2", "3"},
        {"SpacesAndTabs", " \t1 +\t 2 ", "3"},
        {"NoBreakSpaces", "1\u00a0+\u202f2", "3"},
        {"SpaceInsideNumber", "1 2+0", syntax},
        {"SpaceInsidePower", "2* *3", syntax},
        {"SpaceInsideFloorDivision", "7/ /2", syntax},
        {"ZeroWidthSpaceIsNotWhiteSpace", "1\u200b+2", syntax},
        {"MalformedUtf8",
         "1+\xff"
         "2",
         syntax},

        // Shapes outside the grammar.
        {"Empty", "", syntax},
        {"OnlySpaces", "   ", syntax},
        {"EmptyParentheses", "()", syntax},
        {"OperandBesideParenthesis", "2(3)", syntax},
        {"OperandsSideBySide", "2 3", syntax},
        {"UnclosedParenthesis", "(1+2", syntax},
        {"UnopenedParenthesis", "1+2)", syntax},
        {"MissingRightOperand", "1+", syntax},
        {"MissingLeftOperand", "*2", syntax},
        {"TripleStar", "2***3", syntax},
        {"DoubleStarWithoutExponent", "2**", syntax},
        {"SignOnly", "-", syntax},

        // Every zero divisor fails, for integers and reals alike.
        {"DivideByZero", "1/0", by_zero},
        {"FloorDivideByZero", "1//0", by_zero},
        {"RemainderByZero", "1%0", by_zero},
        {"RealDivideByZero", "1.0/0", by_zero},
        {"DivideByNegativeRealZero", "1/-0.0", by_zero},
        {"RealFloorDivideByZero", "1.0//0.0", by_zero},
        {"RealRemainderByZero", "1%0.0", by_zero},
        {"ZeroToNegativePower", "0**-1", by_zero},
        {"RealZeroToNegativePower", "0.0**-1", by_zero},
        {"RealOverflow", "1e308*10", real_overflow},
        {"RealOverflowThenNotANumber", "1e308*10-1e308*10", real_overflow},

        // The integer limit: a million digits are exact, one more fails; ten thousand, the limit of
        // earlier versions, are well inside.
        {"FormerLimitPassed", "10**10000", "1" + std::string(10000, '0')},
        {"ThreeToFiftyThousandModSeven", "3**50000 % 7", "2"},
        {"PowerOfTwoWellInside", "2**14000 % 1000", "376"},
        {"LargestPowerOfTenAllowed", "10**999999", "1" + std::string(999999, '0')},
        {"PowerOfTenPastLimit", "10**1000000", too_large},
        {"ProductReachesLimit", "10**999999*9", "9" + std::string(999999, '0')},
        {"ProductPastLimit", "10**999999*10", too_large},
        {"SumAtLimit", "(10**999999-1)*10+9", std::string(1000000, '9')},
        {"SumPastLimit", "(10**999999-1)*10+9+1", too_large},
        {"NegativeAtLimit", "-(10**999999-1)*10-9", "-" + std::string(1000000, '9')},
        {"NegativePastLimit", "-(10**999999-1)*10-9-1", too_large},
        {"PastLimitEvenIfReducedLater", "10**1000000//10", too_large},
        {"LiteralAtLimit", std::string(1000000, '9') + "+0", std::string(1000000, '9')},
        {"LiteralPastLimit", "1" + std::string(1000000, '0') + "+0", too_large},
        // The same limits for values converted to binary and written back: a power is worked out in
        // binary, even to the exponent 1.
        {"ScrambledLiteralInBinary", "(" + million_scrambled_digits + ")**1", million_scrambled_digits},
        {"NegativeLiteralInBinary", "-(" + million_scrambled_digits + ")**1", "-" + million_scrambled_digits},
        {"BinarySumAtLimit", "((10**999999-1)*10)**1+9", std::string(1000000, '9')},
        {"BinarySumPastLimit", "((10**999999-1)*10)**1+10", too_large},
        {"BinaryPowerOfTenAtLimit", "(10**999999)**1", "1" + std::string(999999, '0')},
        // A small value held in binary (2**64) meeting a large one in decimal is the one written in
        // decimal; the sum is exact either way.
        {"ScrambledLiteralMeetsSmallBinary", million_scrambled_digits + "-2**64+2**64",
         million_scrambled_digits},
        {"SmallBinarySumAtLimit", "(10**999999-1)*10-2**64+2**64+9", std::string(1000000, '9')},
        {"SmallBinarySumPastLimit", "(10**999999-1)*10-2**64+2**64+10", too_large},
        {"PowerOfTwoAtLimit", "2**3321928 // 2**3321927", "2"},
        {"PowerOfTwoPastLimit", "2**3321929", too_large},
        {"TowerOfNines", "9**9**9**9", too_large},
        {"TowerOfTens", "2**10**10", too_large},
        {"ExponentBeyondMachineWord", "2**(10**30)", too_large},

        // The work on integers past ten thousand digits is bounded: twenty-five products of a
        // million-digit number pass, thirty-five fail; the same products of smaller numbers cost nothing.
        {"WorkWithinLimit", "10**999999" + repeated("*1", 25), "1" + std::string(999999, '0')},
        {"WorkPastLimit", "10**999999" + repeated("*1", 35), too_large},
        {"SmallWorkIsFree", "10**9999" + repeated("*1", 100000), "1" + std::string(9999, '0')},
        // Right at the limit, with the digits of a power of two, whose bit length its leading digits
        // barely settle: the literal (301,877 digits, counted 1,006,250), 104 products by 1 (1,002,813
        // + 1 bits each) and one by 256 (1,002,813 + 9) spend exactly the work allowed; by 512, one
        // bit more.
        {"WorkExactlyAtLimit", power_of_two_digits(1'002'812) + repeated("*1", 104) + "*256",
         power_of_two_digits(1'002'820)},
        {"WorkOneBitPastLimit", power_of_two_digits(1'002'812) + repeated("*1", 104) + "*512", too_large},

        // Nesting: a hundred levels of parentheses or exponents, and no more; signs are free.
        {"NestingAtLimit", nested_parentheses(100), "1"},
        {"NestingPastLimit", nested_parentheses(101), too_deep},
        {"TenThousandParentheses", nested_parentheses(10000), too_deep},
        {"UnclosedDeepNesting", repeated("(", 1'000'000), too_deep},
        {"PowerChainAtLimit", repeated("1**", 100) + "2", "1"},
        {"PowerChainPastLimit", repeated("1**", 101) + "2", too_deep},
        {"HundredThousandMinusSigns", repeated("-", 100000) + "1", "1"},
        {"OddNumberOfMinusSigns", repeated("-", 100001) + "1", "-1"},
    };
}

class EvaluatorTest : public ::testing::TestWithParam<EvaluationCase> {};

TEST_P(EvaluatorTest, GivesTheNumberTextOrFails) {
    const EvaluationCase& row = GetParam();
    const Result<std::string> result = evaluate_to_text(row.expression);
    if (const auto* expected = std::get_if<std::string>(&row.expected)) {
        ASSERT_TRUE(result.has_value()) << "expression failed: " << failure_name(result.failure());
        EXPECT_EQ(*result, *expected);
    } else {
        ASSERT_FALSE(result.has_value()) << "expected a failure, got " << result->substr(0, 80);
        EXPECT_STREQ(failure_name(result.failure()), failure_name(std::get<Failure>(row.expected)));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, EvaluatorTest, ::testing::ValuesIn(evaluation_cases()),
                         [](const ::testing::TestParamInfo<EvaluationCase>& row) { return row.param.name; });

// The kind of a result is part of the contract, not only its text.
TEST(EvaluatorValue, IntegersAndRealsKeepTheirKind) {
    const auto integer = evaluate("2**70");
    ASSERT_TRUE(integer.has_value());
    ASSERT_TRUE(std::holds_alternative<Integer>(*integer));
    EXPECT_EQ(std::get<Integer>(*integer).decimal(), "1180591620717411303424");

    const auto real = evaluate("2**-1");
    ASSERT_TRUE(real.has_value());
    ASSERT_TRUE(std::holds_alternative<double>(*real));
    EXPECT_EQ(std::get<double>(*real), 0.5);
}

TEST(EvaluatorValue, IntegerCopiesAndMovesOwnTheirValue) {
    auto value = evaluate("3**50");
    ASSERT_TRUE(value.has_value());
    const Integer original = std::get<Integer>(std::move(*value));
    Integer copy = original;
    EXPECT_EQ(copy, original);
    Integer moved = std::move(copy);
    EXPECT_EQ(moved.decimal(), "717897987691852588770249");
    copy = Integer(5); // a moved-from value can be assigned again, and a big value replaced by a word
    EXPECT_EQ(copy.decimal(), "5");
    copy = original;
    EXPECT_EQ(copy, original);
    EXPECT_EQ(original.decimal(), "717897987691852588770249");
}

// A value that fits in 64 bits is always held as a word, whichever way it was computed, so equal
// values compare equal.
TEST(EvaluatorValue, SmallResultsOfBigArithmeticAreWords) {
    const auto value = evaluate("2**64 - 2**64 + 5");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(std::get<Integer>(*value), Integer(5));
    EXPECT_TRUE(std::get<Integer>(*value).is_word());
}

// Sums, differences, and products, floor divisions and remainders by a word of large integers are
// worked out on their decimal digits, and so are sums with a value held in binary that is much smaller;
// the same operations on the same values first converted to binary (a power is worked out in binary,
// even to the exponent 1) must give the same digits, through every carry and borrow and every sign.
TEST(EvaluatorDecimal, AgreesWithBinaryArithmetic) {
    const std::string a = scrambled_digits(20'000, 2);
    const std::string b = scrambled_digits(20'007, 3); // whole limbs of 19 digits: sums carry out of the top
    const std::vector<std::string> large{
        a, b, "(-" + a + ")", "10**20000", "(10**20007-1)", "(-(10**20000))", "(10**20000+1)",
    };
    const std::vector<std::string> words{
        "0",
        "1",
        "(-1)",
        "7",
        "(-7)",
        "1000000000000000000",
        "9223372036854775807",
        "(-9223372036854775807-1)",
    };
    // Held in binary: small beside the large values above (written in decimal to meet them), and one
    // that is not (the large value is then read into binary).
    const std::vector<std::string> held_in_binary{"2**64",   "(-2**64)",   "(2**64-1)",
                                                  "3**5000", "(-3)**5001", "7**20000"};
    std::vector<std::string> partners = large;
    partners.insert(partners.end(), words.begin(), words.end());
    partners.insert(partners.end(), held_in_binary.begin(), held_in_binary.end());
    const auto in_binary = [](const std::string& operand) { return "((" + operand + ")**1)"; };
    const auto check = [](const std::string& decimal, const std::string& binary) {
        const auto expected = evaluate_to_text(binary);
        ASSERT_TRUE(expected.has_value()) << binary.substr(0, 60);
        const auto result = evaluate_to_text(decimal);
        ASSERT_TRUE(result.has_value()) << decimal.substr(0, 60);
        EXPECT_EQ(*result, *expected) << decimal.substr(0, 60);
    };
    for (const std::string& left : large) {
        for (const std::string& right : partners) {
            for (const char* operation : {"+", "-"}) {
                check(left + operation + right, in_binary(left) + operation + in_binary(right));
                check(right + operation + left, in_binary(right) + operation + in_binary(left));
            }
        }
        for (const std::string& word : words) {
            check(left + "*" + word, in_binary(left) + "*" + word);
            check(word + "*" + left, word + "*" + in_binary(left));
            if (word == "0")
                continue;
            check(left + "//" + word, in_binary(left) + "//" + word);
            check(left + "%" + word, in_binary(left) + "%" + word);
        }
    }
}

// A result of decimal arithmetic that fits in 64 bits is a word like any other, and a large value
// compares equal to the same value held in binary.
TEST(EvaluatorDecimal, SmallResultsAreWordsAndFormsCompareEqual) {
    const struct {
        const char* expression;
        std::int64_t word;
    } small[]{
        {"10**20000 + 7 - 10**20000", 7},
        {"-(10**20000) + 10**20000", 0},
        {"-(10**20000 + 9223372036854775808 - 10**20000)", INT64_MIN},
        {"(10**20000 - 9223372036854775807) - 10**20000", -INT64_MAX},
    };
    for (const auto& row : small) {
        const auto value = evaluate(row.expression);
        ASSERT_TRUE(value.has_value()) << row.expression;
        ASSERT_TRUE(std::get<Integer>(*value).is_word()) << row.expression;
        EXPECT_EQ(std::get<Integer>(*value).word(), row.word) << row.expression;
    }

    const auto past_word = evaluate("10**20000 + 9223372036854775808 - 10**20000");
    ASSERT_TRUE(past_word.has_value());
    EXPECT_FALSE(std::get<Integer>(*past_word).is_word());
    EXPECT_EQ(std::get<Integer>(*past_word).decimal(), "9223372036854775808");

    const auto decimal = evaluate("10**20000 + 1");
    const auto binary = evaluate("10**20000//1 + 1");
    ASSERT_TRUE(decimal.has_value() && binary.has_value());
    EXPECT_EQ(std::get<Integer>(*decimal), std::get<Integer>(*binary));
    EXPECT_EQ(std::get<Integer>(*binary), std::get<Integer>(*decimal));
    const auto other = evaluate("10**20000 + 2");
    ASSERT_TRUE(other.has_value());
    EXPECT_FALSE(std::get<Integer>(*other) == std::get<Integer>(*binary));
    // A copy keeps the value whatever form it was in.
    Integer copy = std::get<Integer>(*decimal);
    EXPECT_EQ(copy.decimal(), "1" + std::string(19999, '0') + "1");
    copy = std::get<Integer>(*binary);
    EXPECT_EQ(copy, std::get<Integer>(*decimal));
}

} // namespace
} // namespace plumaro::assistant
