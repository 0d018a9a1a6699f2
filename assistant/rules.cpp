#include "assistant/rules.h"

#include "assistant/evaluator.h"
#include "assistant/real_reading.h"
#include "assistant/text.h"
#include "numbers/number_text.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <optional>

namespace plumaro::assistant {
namespace {

constexpr std::string_view prefix = "Mentello: ";
constexpr std::string_view ending = "\n\n";

std::string answer(std::string_view text) {
    std::string result;
    result.reserve(prefix.size() + text.size() + ending.size());
    result.append(prefix).append(text).append(ending);
    return result;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Full Unicode lower-case mapping with the root locale, so that "PHOTOSYNTHÈSE" becomes
// "photosynthèse" whatever the user's locale. Malformed UTF-8 becomes U+FFFD.
std::string lower_case(std::string_view text) {
    // ASCII letters have no special cases in the root locale, so plain ASCII needs no conversion to
    // UTF-16 and back.
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
    if (ascii) {
        std::string result(text);
        for (char& ch : result)
            if (ch >= 'A' && ch <= 'Z')
                ch = static_cast<char>(ch - 'A' + 'a');
        return result;
    }
    icu::UnicodeString unicode =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.toLower(icu::Locale::getRoot());
    std::string result;
    unicode.toUTF8String(result);
    return result;
}

// The seven characters that make a question a calculation, as a table: one lookup a byte.
constexpr std::array<bool, 256> calculation_characters = [] {
    std::array<bool, 256> table{};
    for (unsigned char ch : std::string_view("+-*/()^"))
        table[ch] = true;
    return table;
}();

bool is_calculation(std::string_view question) {
    return std::any_of(question.begin(), question.end(),
                       [](char ch) { return calculation_characters[static_cast<unsigned char>(ch)]; });
}

void append_calculation_reply(std::string& out, std::string_view question) {
    // The caret is written as the power operator; the copy is kept from one question to the next.
    thread_local std::string expression;
    if (question.find('^') != std::string_view::npos) {
        expression.clear();
        for (char ch : question) {
            if (ch == '^')
                expression += "**";
            else
                expression += ch;
        }
        question = expression;
    }
    const auto value = evaluate(question);
    if (!value) {
        out.append(prefix).append("Je n'ai pas pu calculer ça. Vérifiez votre expression.").append(ending);
        return;
    }
    constexpr std::string_view result_is = "Le résultat est ";
    const std::string number = value_text(*value);
    out.reserve(out.size() + prefix.size() + result_is.size() + number.size() + ending.size());
    out.append(prefix).append(result_is).append(number).append(ending);
}

std::string calculation_reply(std::string_view question) {
    std::string text;
    append_calculation_reply(text, question);
    return text;
}

// The amount of a conversion, read from the digits and points of the part of the question before the
// unit. Decimal digits of every script count with their value (as Python's float() reads them); a
// digit sign that is not a decimal digit, such as the superscript "²", makes the amount unreadable.
// Every other character, the comma included, is dropped.
std::optional<double> read_amount(std::string_view part) {
    std::string kept;
    std::size_t points = 0;
    for (std::size_t position = 0; position < part.size();) {
        const char32_t code_point = next_code_point(part, position);
        if (code_point == U'.') {
            kept += '.';
            ++points;
            continue;
        }
        if (code_point < 0x80) {
            if (code_point >= U'0' && code_point <= U'9')
                kept += static_cast<char>(code_point);
            continue;
        }
        const auto character = static_cast<UChar32>(code_point);
        const auto numeric_type = u_getIntPropertyValue(character, UCHAR_NUMERIC_TYPE);
        if (numeric_type == U_NT_DECIMAL)
            kept += static_cast<char>('0' + u_charDigitValue(character));
        else if (numeric_type == U_NT_DIGIT)
            return std::nullopt;
    }
    if (kept.empty() || points > 1 || kept == ".")
        return std::nullopt;
    return read_real(kept);
}

// The part of the question before the first unit as typed, or the whole question when the unit only
// occurs in other letter cases.
std::string_view before_unit(std::string_view question, std::string_view unit) {
    return question.substr(0, question.find(unit));
}

std::string conversion_reply(std::string_view question, std::string_view lower) {
    struct Conversion {
        std::string_view unit_in_question;
        std::string_view from_name;
        double factor;
        std::string_view to_name;
        std::string_view format_help;
    };
    static constexpr Conversion kilometres{"km", " km = ", 1000.0, " mètres", "Format: convertir X km en m"};
    static constexpr Conversion metres{"m", " m = ", 100.0, " centimètres", "Format: convertir X m en cm"};
    static constexpr Conversion hours{"h", " heures = ", 60.0, " minutes", "Format: convertir X h en min"};

    const Conversion* conversion = nullptr;
    if (contains(lower, "km"))
        conversion = &kilometres;
    else if (contains(lower, "cm"))
        conversion = &metres;
    else if (contains(lower, "h") && contains(lower, "min"))
        conversion = &hours;
    else
        return answer("Je peux convertir : km↔m, m↔cm, h↔min");

    const auto amount = read_amount(before_unit(question, conversion->unit_in_question));
    if (!amount)
        return answer(conversion->format_help);
    std::string text = number_text(*amount);
    text += conversion->from_name;
    text += number_text(*amount * conversion->factor);
    text += conversion->to_name;
    return answer(text);
}

struct Capital {
    std::string_view key;
    std::string_view shown_as;
    std::string_view city;
};

// In this order: the first country named wins.
constexpr std::array<Capital, 12> capitals{{
    {"france", "France", "Paris"},
    {"espagne", "Espagne", "Madrid"},
    {"italie", "Italie", "Rome"},
    {"allemagne", "Allemagne", "Berlin"},
    {"portugal", "Portugal", "Lisbonne"},
    {"belgique", "Belgique", "Bruxelles"},
    {"angleterre", "Angleterre", "Londres"},
    {"japon", "Japon", "Tokyo"},
    {"chine", "Chine", "Pékin"},
    {"usa", "Usa", "Washington"},
    {"canada", "Canada", "Ottawa"},
    {"australie", "Australie", "Canberra"},
}};

std::string capital_reply(std::string_view lower) {
    for (const Capital& capital : capitals) {
        if (contains(lower, capital.key)) {
            std::string text = "La capitale de ";
            text.append(capital.shown_as).append(" est ").append(capital.city).append(" !");
            return answer(text);
        }
    }
    return answer("Je connais les capitales de : France, Espagne, Italie, Allemagne, etc.");
}

} // namespace

void append_reply(std::string& out, std::string_view question) {
    if (is_calculation(question))
        append_calculation_reply(out, question);
    else
        out += reply(question);
}

std::string reply(std::string_view question) {
    // The calculation rule looks only at the question as typed, so arithmetic never pays for the
    // lower-case mapping.
    if (is_calculation(question))
        return calculation_reply(question);

    const std::string lower = lower_case(question);
    if (contains(lower, "convertir") || contains(lower, "conversion"))
        return conversion_reply(question, lower);
    if (contains(lower, "capitale"))
        return capital_reply(lower);
    if (contains(lower, "photosynthèse"))
        return answer("La photosynthèse est le processus par lequel les plantes transforment la lumière du "
                      "soleil, l'eau et le CO2 en oxygène et glucose (sucre).");
    if (contains(lower, "adn"))
        return answer("L'ADN (Acide DésoxyriboNucléique) est la molécule qui contient l'information "
                      "génétique de tous les êtres vivants.");
    if (contains(lower, "mitochondrie"))
        return answer("La mitochondrie est l'organite cellulaire qui produit de l'énergie (ATP). C'est la "
                      "centrale énergétique de la cellule !");
    if (contains(lower, "pythagore"))
        return answer(
            "Le théorème de Pythagore : a² + b² = c² (où c est l'hypoténuse du triangle rectangle)");
    if (contains(lower, "périmètre cercle") || contains(lower, "circonférence"))
        return answer("Périmètre du cercle = 2 × π × rayon (ou π × diamètre)");
    if (contains(lower, "aire cercle"))
        return answer("Aire du cercle = π × rayon²");
    if (contains(question, "1789") || contains(lower, "révolution française"))
        return answer("1789 : Début de la Révolution française avec la prise de la Bastille le 14 juillet.");
    if (contains(lower, "seconde guerre") || contains(question, "1939") || contains(question, "1945"))
        return answer("La Seconde Guerre mondiale s'est déroulée de 1939 à 1945.");
    if (contains(lower, "bonjour") || contains(lower, "salut") || contains(lower, "hello") ||
        contains(lower, "hey"))
        return answer("Bonjour ! Comment puis-je vous aider aujourd'hui ?");
    if (contains(lower, "merci") || contains(lower, "thanks"))
        return answer("De rien ! Je suis là pour vous aider.");
    return answer("Je peux vous aider avec des calculs, conversions, questions de géographie, sciences, "
                  "maths ou histoire. Essayez !");
}

} // namespace plumaro::assistant
