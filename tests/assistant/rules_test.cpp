/*
 * Pairs typed questions with the exact text the chat must answer, and checks each pair through
 * both reply and append_reply. Fixed answers are constants and result and capital build the ones
 * that vary, so a row of the table only joins a question to one of them. The rows follow the order
 * in which the rules are tried, and several questions fit two rules at once, so a change of that
 * order makes a row fail. A separate test gives a conversion a megabyte of digits.
 */
#include "assistant/rules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace plumaro::assistant {
namespace {

// Expected whenever a question holds a calculation character but does not evaluate as a whole. A
// lone hyphen or parenthesis is enough, so "Bonjour :)" gets this text and not the greeting.
const std::string calculation_failure =
    "Mentello: Je n'ai pas pu calculer ça. Vérifiez votre expression.\n\n";
// For a conversion question that none of the three unit rules takes, such as litres, or hours
// without minutes. It also ends the search: a question naming a capital as well still gets this
// list.
const std::string conversion_list = "Mentello: Je peux convertir : km↔m, m↔cm, h↔min\n\n";
// The three format texts answer a question whose unit is recognised but whose number cannot be
// read: no digit at all, a lone point, or two points as in "1.2.3".
const std::string kilometre_format = "Mentello: Format: convertir X km en m\n\n";
const std::string metre_format = "Mentello: Format: convertir X m en cm\n\n";
const std::string hour_format = "Mentello: Format: convertir X h en min\n\n";
// A question about a capital stops here when no key of the table is in it, even if it names a
// school fact that a later rule would answer.
const std::string capital_list =
    "Mentello: Je connais les capitales de : France, Espagne, Italie, Allemagne, etc.\n\n";
const std::string photosynthesis =
    "Mentello: La photosynthèse est le processus par lequel les plantes transforment la lumière du soleil, "
    "l'eau et le CO2 en oxygène et glucose (sucre).\n\n";
const std::string dna = "Mentello: L'ADN (Acide DésoxyriboNucléique) est la molécule qui contient "
                        "l'information génétique de tous les êtres vivants.\n\n";
const std::string mitochondrion = "Mentello: La mitochondrie est l'organite cellulaire qui produit de "
                                  "l'énergie (ATP). C'est la centrale énergétique de la cellule !\n\n";
const std::string pythagoras =
    "Mentello: Le théorème de Pythagore : a² + b² = c² (où c est l'hypoténuse du triangle rectangle)\n\n";
// Reached by two routes: "périmètre" together with "cercle", or "circonférence" with no mention of
// a circle.
const std::string perimeter = "Mentello: Périmètre du cercle = 2 × π × rayon (ou π × diamètre)\n\n";
const std::string area = "Mentello: Aire du cercle = π × rayon²\n\n";
// Either the year or the name leads here, and this is tried before the war, so "1789 ou 1945" gets
// this text.
const std::string revolution =
    "Mentello: 1789 : Début de la Révolution française avec la prise de la Bastille le 14 juillet.\n\n";
const std::string world_war = "Mentello: La Seconde Guerre mondiale s'est déroulée de 1939 à 1945.\n\n";
// Greeting words match inside longer words too, which is why "they said" is greeted. Malformed
// bytes elsewhere in the question must not prevent the match.
const std::string greeting = "Mentello: Bonjour ! Comment puis-je vous aider aujourd'hui ?\n\n";
const std::string thanks = "Mentello: De rien ! Je suis là pour vous aider.\n\n";
// The last resort, when no rule matches. "7%2" ends here because % is not one of the characters
// that make a question a calculation.
const std::string fallback = "Mentello: Je peux vous aider avec des calculs, conversions, questions de "
                             "géographie, sciences, maths ou histoire. Essayez !\n\n";

// Takes the number as text, not as a value, so that a row also fixes how it is written: "2^8" must
// show 256, while the quotient "10/5" must show 2.0.
std::string result(std::string_view number) {
    return "Mentello: Le résultat est " + std::string(number) + "\n\n";
}
// The country is spelled as the reply shows it, not as it was typed: "capitale des usa" expects
// "Usa". The same holds for "jerusalem", which merely contains that key.
std::string capital(std::string_view country, std::string_view city) {
    return "Mentello: La capitale de " + std::string(country) + " est " + std::string(city) + " !\n\n";
}

struct ReplyCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits, which GoogleTest requires of parameter names, underscores aside.
    std::string name;
    // Raw bytes, not necessarily valid UTF-8: some rows put stray bytes in on purpose.
    std::string question;
    std::string expected;
};

// Rows show by name in test output.
void PrintTo(const ReplyCase& row, std::ostream* out) {
    *out << row.name;
}

// In the conversion rows, characters that are neither digits nor points are dropped before the
// number is read: "2,5" becomes 25, and 25 × 1000 gives 25000.0. Only the text before the unit
// counts, so the 7 in "4 km en 7 m" is ignored; with "KM" the lower-case unit is not found and the
// whole question is read. The literal holding \xff is split in two because a hex escape would
// otherwise take the following 5 as another of its digits.
std::vector<ReplyCase> reply_cases() {
    return {
        // 1. Calculation: any of + - * / ( ) ^ in the question as typed; ^ is the power.
        {"CalculationProductAndSum", "15*7+32", result("137")},
        {"CalculationCaretIsPower", "2^8", result("256")},
        {"CalculationCaretSignedExponent", "2^-1", result("0.5")},
        {"CalculationDoubleCaretFails", "2^^3", calculation_failure},
        {"CalculationRealQuotient", "10/4", result("2.5")},
        {"CalculationWholeQuotientIsReal", "10/5", result("2.0")},
        {"CalculationRoundedReal", "0.1*3", result("0.30000000000000004")},
        {"CalculationTextAroundFails", "combien font 2+2", calculation_failure},
        {"ConversionWithHyphenIsCalculation", "convertir 5-2 km", calculation_failure},
        {"HyphenInQuestionIsCalculation", "Qu'est-ce que l'ADN ?", calculation_failure},
        {"SmileyIsCalculation", "Bonjour :)", calculation_failure},
        {"RemainderSignAloneIsNoCalculation", "7%2", fallback},

        // 2. Conversions, in their order; the unit is searched case-sensitively in the question.
        {"KilometresHalf", "convertir 0.5 km en m", "Mentello: 0.5 km = 500.0 mètres\n\n"},
        {"KilometresCommaDropped", "convertir 2,5 km en m", "Mentello: 25.0 km = 25000.0 mètres\n\n"},
        {"KilometresInCapitalsUsesWholeQuestion", "Convertir 3 KM en m",
         "Mentello: 3.0 km = 3000.0 mètres\n\n"},
        {"KilometresOnlyDigitsBeforeUnit", "convertir 4 km en 7 m", "Mentello: 4.0 km = 4000.0 mètres\n\n"},
        {"KilometresTrailingPoint", "conversion 5. km", "Mentello: 5.0 km = 5000.0 mètres\n\n"},
        {"KilometresLeadingPoint", "CONVERSION .5 km", "Mentello: 0.5 km = 500.0 mètres\n\n"},
        {"KilometresSmallProduct", "convertir 0.1 km", "Mentello: 0.1 km = 100.0 mètres\n\n"},
        {"KilometresNoNumber", "convertir des km en m", kilometre_format},
        {"KilometresLonePoint", "convertir . km", kilometre_format},
        {"KilometresTwoPoints", "convertir 1.2.3 km", kilometre_format},
        {"KilometresSuperscriptDigit", "convertir 5² km", kilometre_format},
        {"KilometresFractionCharacterDropped", "convertir ½ km", kilometre_format},
        {"KilometresArabicIndicDigits", "convertir ٣٫٥ km", "Mentello: 35.0 km = 35000.0 mètres\n\n"},
        {"KilometresFullWidthDigits", "convertir ４２ km", "Mentello: 42.0 km = 42000.0 mètres\n\n"},
        {"KilometresMalformedUtf8Dropped",
         "convertir \xff"
         "5 km",
         "Mentello: 5.0 km = 5000.0 mètres\n\n"},
        {"MetresAlwaysToCentimetres", "conversion de 3 cm en m", "Mentello: 3.0 m = 300.0 centimètres\n\n"},
        {"MetresInCapitals", "CONVERTIR 2 M EN CM", "Mentello: 2.0 m = 200.0 centimètres\n\n"},
        {"MetresNoNumber", "convertir des mètres en cm", metre_format},
        {"HoursToMinutes", "convertir 1.5 h en min", "Mentello: 1.5 heures = 90.0 minutes\n\n"},
        {"HoursNoDigitBeforeFirstH", "convertir des heures en minutes", hour_format},
        {"MinutesWithoutHours", "convertir en minutes", conversion_list},
        {"HoursWithoutMinutes", "convertir 2 h", conversion_list},
        {"HoursInAnotherWordWithoutMinutes", "convertir 3 heures en secondes", conversion_list},
        {"UnknownUnit", "convertir des litres", conversion_list},
        {"ConversionBeforeCapital", "convertir la capitale de France", conversion_list},

        // 3. Capitals: the first key of the table that the question contains.
        {"CapitalFrance", "Quelle est la capitale de la France ?", capital("France", "Paris")},
        {"CapitalTableOrderWins", "capitale de l'Italie ou de la France", capital("France", "Paris")},
        {"CapitalUsa", "capitale des usa", capital("Usa", "Washington")},
        {"CapitalInCapitals", "CAPITALE DE LA CHINE", capital("Chine", "Pékin")},
        {"CapitalKeyInsideLongerWord", "capitale de jerusalem", capital("Usa", "Washington")},
        {"CapitalAustralia", "la capitale australie", capital("Australie", "Canberra")},
        {"CapitalUnknown", "capitale du Pérou", capital_list},
        {"CapitalBeforeFacts", "capitale de la photosynthèse", capital_list},

        // 4 to 11. School facts, in order.
        {"PhotosynthesisAccentedCapital", "EXPLIQUE LA PHOTOSYNTHÈSE", photosynthesis},
        {"PhotosynthesisBeforeDna", "photosynthèse et adn", photosynthesis},
        {"DnaLowerCase", "c'est quoi l'adn", dna},
        {"Mitochondrion", "Quel est le rôle de la MITOCHONDRIE", mitochondrion},
        {"Pythagoras", "le théorème de pythagore", pythagoras},
        {"Perimeter", "périmètre cercle", perimeter},
        {"Circumference", "la CIRCONFÉRENCE", perimeter},
        {"Area", "Aire cercle", area},
        {"RevolutionYear", "que s'est il passé en 1789", revolution},
        {"RevolutionName", "LA RÉVOLUTION FRANÇAISE", revolution},
        {"RevolutionBeforeWar", "1789 ou 1945", revolution},
        {"WorldWarName", "la seconde guerre mondiale", world_war},
        {"WorldWarStart", "1939", world_war},
        {"WorldWarEnd", "en 1945", world_war},
        {"WorldWarBeforeGreeting", "bonjour, 1945", world_war},

        // 12 to 14. Greetings, thanks, fallback.
        {"Greeting", "Bonjour", greeting},
        {"GreetingSalut", "SALUT", greeting},
        {"GreetingHello", "hello there", greeting},
        {"GreetingInsideWord", "they said", greeting},
        {"GreetingBeforeThanks", "salut et merci", greeting},
        {"GreetingMalformedUtf8", "BONJOUR \xc3", greeting},
        {"Thanks", "merci beaucoup", thanks},
        {"ThanksEnglish", "THANKS", thanks},
        {"Fallback", "quoi de neuf", fallback},
        {"FallbackMalformedUtf8", "\xff\xfe\xc0\xaf", fallback},
    };
}

// Holds no state; it lets both tests below share one parameter type and one instantiation, so a
// new row is checked through both functions.
class ReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyTest, GivesTheRuleText) {
    const ReplyCase& row = GetParam();
    EXPECT_EQ(reply(row.question), row.expected);
}

// Appended after what the string already holds, the same text; twice into one string (as a caller
// reusing it does), the two replies one after the other.
TEST_P(ReplyTest, AppendsTheSameTextAfterWhatIsThere) {
    const ReplyCase& row = GetParam();
    // Starts from a non-empty string, so an append_reply that assigned instead of appending would
    // lose this text and fail.
    std::string out = "Mentello: earlier\n\n";
    append_reply(out, row.question);
    EXPECT_EQ(out, "Mentello: earlier\n\n" + row.expected);
    out.clear();
    append_reply(out, row.question);
    // A fixed second question with a known answer: 2^3 stays an integer and is written 8, without
    // ".0".
    append_reply(out, "2^3");
    EXPECT_EQ(out, row.expected + "Mentello: Le résultat est 8\n\n");
}

// The last argument names each test after its row; without it GoogleTest would number them, and a
// failure would be harder to find in the table.
INSTANTIATE_TEST_SUITE_P(Rules, ReplyTest, ::testing::ValuesIn(reply_cases()),
                         [](const ::testing::TestParamInfo<ReplyCase>& row) { return row.param.name; });

// A megabyte of digits reads as a number too large for a double, written the way the number text rule
// writes infinity, instead of failing or taking long.
TEST(ReplyLongInput, MegabyteOfDigitsInConversion) {
    // A million sevens is about 7.8e999999, far above the largest double (about 1.8e308), so the
    // value reads as infinity, and multiplying by 1000 leaves it infinite.
    const std::string question = "convertir " + std::string(1'000'000, '7') + " km";
    EXPECT_EQ(reply(question), "Mentello: inf km = inf mètres\n\n");
    // The opposite end: a million zeros after the point make 1e-1000001, below the smallest double
    // (about 5e-324). It must read as 0.0 and not count as a missing number.
    const std::string tiny = "convertir ." + std::string(1'000'000, '0') + "1 km";
    EXPECT_EQ(reply(tiny), "Mentello: 0.0 km = 0.0 mètres\n\n");
}

} // namespace
} // namespace plumaro::assistant
