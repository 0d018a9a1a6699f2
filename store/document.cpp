// The document tree of the data files: reading with nlohmann's lexer, lookup, and the saved-file form.
#include "store/document.h"

#include "numbers/number_text.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

namespace plumaro::store {

// ---- Values -------------------------------------------------------------------------------------------

Node::Node(const Node& other)
    : kind_(other.kind_), truth_(other.truth_), text_(other.text_), items_(other.items_),
      names_(other.names_) {}

Node& Node::operator=(const Node& other) {
    if (this != &other) {
        kind_ = other.kind_;
        truth_ = other.truth_;
        text_ = other.text_;
        items_ = other.items_;
        names_ = other.names_;
        // The index holds positions in the old names_, so it can't outlive them. It isn't copied
        // from `other` either; the next lookup that needs one builds it.
        drop_index();
    }
    return *this;
}

Node Node::boolean(bool truth) {
    Node node;
    node.kind_ = Kind::boolean;
    node.truth_ = truth;
    return node;
}

Node Node::string(std::string text) {
    Node node;
    node.kind_ = Kind::string;
    node.text_ = std::move(text);
    return node;
}

Node Node::integer(std::int64_t value) {
    return number_text(std::to_string(value), true);
}

Node Node::real(double value) {
    if (!std::isfinite(value))
        throw std::runtime_error("a number that is not finite cannot be saved");
    // The qualified call reaches the free function that spells the double; unqualified, the name
    // would find the member below. The kind is passed as real whatever that text looks like.
    return number_text(plumaro::number_text(value), false);
}

// Nothing is checked here: the caller vouches that `text` is a JSON number and that `integral`
// agrees with it, as is_integral_text does for parse_document.
Node Node::number_text(std::string text, bool integral) {
    Node node;
    node.kind_ = integral ? Kind::integer : Kind::real;
    node.text_ = std::move(text);
    return node;
}

Node Node::array() {
    Node node;
    node.kind_ = Kind::array;
    return node;
}

Node Node::object() {
    Node node;
    node.kind_ = Kind::object;
    return node;
}

std::optional<double> Node::as_double() const {
    if (!is_number())
        return std::nullopt;
    double value = 0.0;
    const char* first = text_.data();
    const char* last = first + text_.size();
    // from_chars takes no plus sign, and JSON numbers have none.
    const auto [end, ec] = std::from_chars(first, last, value);
    // 1E400 ends here: its text is kept for the rewrite, but from_chars reports it out of range,
    // so the caller gets nothing instead of infinity. Text left over after the number is refused
    // too.
    if (ec != std::errc{} || end != last || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> Node::as_int64() const {
    if (kind_ == Kind::integer) {
        std::int64_t value = 0;
        const char* first = text_.data();
        const char* last = first + text_.size();
        const auto [end, ec] = std::from_chars(first, last, value);
        // An integer text may have any number of digits: 9223372036854775808, one above the
        // largest int64, yields nothing here and doesn't wrap.
        if (ec != std::errc{} || end != last)
            return std::nullopt;
        return value;
    }
    if (kind_ == Kind::real) {
        // A real counts when its value is whole: 20.0 gives 20 and 2e3 gives 2000, while 0.5 gives
        // nothing.
        const auto real = as_double();
        // 2^63 itself is out of range; every double below it in magnitude converts exactly.
        if (!real || std::trunc(*real) != *real || *real < -9223372036854775808.0 ||
            *real >= 9223372036854775808.0)
            return std::nullopt;
        return static_cast<std::int64_t>(*real);
    }
    return std::nullopt;
}

bool Node::truthy() const {
    switch (kind_) {
    case Kind::null:
        return false;
    case Kind::boolean:
        return truth_;
    case Kind::integer:
    case Kind::real:
        // Zero whatever its spelling (0, -0, 0.0, 0e7): no digit before the exponent other than 0.
        for (char ch : text_) {
            // The exponent can't make a zero non-zero, so the 7 of 0e7 must not be seen. Working
            // on the text also lets 1E400 count as true, though as_double has no value for it.
            if (ch == 'e' || ch == 'E')
                break;
            if (ch >= '1' && ch <= '9')
                return true;
        }
        return false;
    case Kind::string:
        return !text_.empty();
    case Kind::array:
    case Kind::object:
        return !items_.empty();
    }
    return false;
}

namespace {

// Below this size index_of never builds or reads an index.
constexpr std::size_t indexed_from = 12; // members; fewer are looked up by a plain scan

std::size_t hash_of(std::string_view name) {
    return std::hash<std::string_view>{}(name);
}

} // namespace

// Open addressing with linear probing: a name starts at its hash's slot and moves on, wrapping
// round, until a slot is free. It is const because lookups are; only the mutable index_ changes.
void Node::build_index() const {
    // The slot count stays a power of two, so that `& mask` can stand for a modulo, and at least
    // twice the names, so that every probe meets an empty slot and ends. 12 names need 24, which
    // gives 32 slots.
    std::size_t slots = 16;
    while (slots < names_.size() * 2)
        slots *= 2;
    auto index = std::make_unique<std::vector<std::uint32_t>>(slots, 0);
    const std::size_t mask = slots - 1;
    for (std::size_t at = 0; at < names_.size(); ++at) {
        std::size_t slot = hash_of(names_[at]) & mask;
        bool duplicate = false;
        while ((*index)[slot] != 0) {
            if (names_[(*index)[slot] - 1] == names_[at]) {
                duplicate = true; // the first member of a name is the one found
                break;
            }
            slot = (slot + 1) & mask;
        }
        if (!duplicate)
            (*index)[slot] = static_cast<std::uint32_t>(at + 1);
    }
    index_ = std::move(index);
}

std::optional<std::size_t> Node::index_of(std::string_view name) const {
    if (kind_ != Kind::object)
        return std::nullopt;
    // The upper bound keeps position + 1 within the 32 bits of a slot; a larger object is scanned.
    if (names_.size() < indexed_from || names_.size() >= UINT32_MAX) {
        for (std::size_t at = 0; at < names_.size(); ++at)
            if (names_[at] == name)
                return at;
        return std::nullopt;
    }
    if (!index_)
        build_index();
    const std::size_t mask = index_->size() - 1;
    // Must probe exactly as build_index and add do. The first empty slot proves the name absent,
    // which holds because entries are never taken out singly: erase drops the whole index.
    for (std::size_t slot = hash_of(name) & mask; (*index_)[slot] != 0; slot = (slot + 1) & mask) {
        const std::size_t at = (*index_)[slot] - 1;
        if (names_[at] == name)
            return at;
    }
    return std::nullopt;
}

const Node* Node::find(std::string_view name) const {
    const auto at = index_of(name);
    return at ? &items_[*at] : nullptr;
}

// The value may be changed in place without touching the index, which covers names only. The
// pointer goes into items_, so add, insert or erase on this node can leave it dangling.
Node* Node::find(std::string_view name) {
    const auto at = index_of(name);
    return at ? &items_[*at] : nullptr;
}

// Leaves names_ alone, so it is for arrays only: on an object, names and items would no longer be
// parallel.
void Node::push_back(Node element) {
    items_.push_back(std::move(element));
}

Node& Node::add(std::string name, Node value) {
    // Asked before `name` is moved from. A repeated name gets no slot, so lookups go on finding
    // its first member; without an index there is nothing to maintain and the question is skipped.
    const bool had_name = index_ && index_of(name).has_value();
    names_.push_back(std::move(name));
    items_.push_back(std::move(value));
    if (index_ && !had_name) {
        // Keep the index when there is room; rebuild it at the next lookup otherwise.
        if (names_.size() * 2 > index_->size()) {
            // 32 slots serve up to 16 members; the 17th makes 34 > 32 and the index goes.
            drop_index();
        } else {
            const std::size_t mask = index_->size() - 1;
            // The member is already appended, so names_.size() is its position + 1, the form a
            // slot stores.
            std::size_t slot = hash_of(names_.back()) & mask;
            while ((*index_)[slot] != 0)
                slot = (slot + 1) & mask;
            (*index_)[slot] = static_cast<std::uint32_t>(names_.size());
        }
    }
    return items_.back();
}

// `at` may run from 0 to size(), where size() appends. Later members move up by one, which makes
// their slots wrong, hence the dropped index.
void Node::insert(std::size_t at, std::string name, Node value) {
    names_.insert(names_.begin() + static_cast<std::ptrdiff_t>(at), std::move(name));
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(value));
    drop_index();
}

void Node::erase(std::size_t at) {
    // An array has no names, so erasing one there would be out of range. `at` must be below
    // size().
    if (kind_ == Kind::object)
        names_.erase(names_.begin() + static_cast<std::ptrdiff_t>(at));
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    drop_index();
}

bool Node::operator==(const Node& other) const {
    // Member order counts, and 1.0 differs from 1.00. The index is left out: whether a lookup has
    // happened doesn't change what a node holds.
    return kind_ == other.kind_ && truth_ == other.truth_ && text_ == other.text_ && names_ == other.names_ &&
           items_ == other.items_;
}

// ---- Reading ------------------------------------------------------------------------------------------

namespace {

using Lexer = nlohmann::detail::lexer<nlohmann::json, nlohmann::detail::iterator_input_adapter<const char*>>;
using Token = Lexer::token_type;

bool is_integral_text(const std::string& text) {
    return text.find_first_of(".eE") == std::string::npos;
}

} // namespace

// Not nlohmann's parser: it refuses a number beyond a double's range (1E400) and turns big integers into
// doubles. Its lexer reads every token strictly and hands over each number's text.
std::optional<Node> parse_document(std::string_view text, std::string& why) {
    Lexer lexer(nlohmann::detail::input_adapter(text.data(), text.data() + text.size()));
    Node root;
    bool have_root = false;
    // These pointers go into the parents' items_. They stay valid because only the innermost node
    // grows: a parent gets its next element, which may move its items, only after the child has
    // been popped.
    std::vector<Node*> open; // the arrays and objects being filled, innermost last
    std::string pending_name;

    auto fail = [&](const std::string& what) -> std::optional<Node> {
        why = "not valid JSON: " + what + " at byte " + std::to_string(lexer.get_position().chars_read_total);
        return std::nullopt;
    };
    // Puts a finished or just opened value where it belongs: as the root when nothing is open,
    // else in the innermost container. The reference returned is what gets pushed on `open`.
    auto place = [&](Node value) -> Node& {
        if (open.empty()) {
            root = std::move(value);
            have_root = true;
            return root;
        }
        Node& parent = *open.back();
        if (parent.is_object())
            return parent.add(std::move(pending_name), std::move(value));
        parent.push_back(std::move(value));
        return parent.items().back();
    };

    Token token = lexer.scan();
    // The steps `value` and `member_name` expect their token already scanned; `after_value` scans
    // its own. A new branch must keep to this, or a token is skipped or read twice.
    enum class Step { value, member_name, after_value };
    Step step = Step::value;
    while (true) {
        switch (step) {
        case Step::value:
            switch (token) {
            case Token::begin_object:
            case Token::begin_array: {
                const bool object = token == Token::begin_object;
                // Checked before the push, so 512 containers may be open at once and the 513th is
                // refused.
                if (open.size() >= max_document_depth)
                    return fail("nested too deeply");
                Node& opened = place(object ? Node::object() : Node::array());
                open.push_back(&opened);
                // Looks one token ahead, because only here may a container close without an
                // element. After a comma the closing token is refused, so [] is read but [1,] is
                // not.
                token = lexer.scan();
                if (token == (object ? Token::end_object : Token::end_array)) {
                    open.pop_back();
                    step = Step::after_value;
                } else {
                    step = object ? Step::member_name : Step::value;
                }
                continue;
            }
            case Token::literal_true:
            case Token::literal_false:
                place(Node::boolean(token == Token::literal_true));
                break;
            case Token::literal_null:
                place(Node::null());
                break;
            case Token::value_string:
                place(Node::string(std::move(lexer.get_string())));
                break;
            case Token::value_integer:
            case Token::value_unsigned:
            case Token::value_float: {
                // The token as it stood in the text: the lexer's own buffer holds the number with the C
                // locale's decimal separator in place of the point ("15,5" in French).
                std::string number = lexer.get_token_string();
                // Decided by the text, not by the token: the lexer reports an integer too large
                // for 64 bits as value_float, yet it must stay an integer here.
                const bool integral = is_integral_text(number);
                place(Node::number_text(std::move(number), integral));
                break;
            }
            case Token::parse_error:
                return fail(lexer.get_error_message());
            // Also reached for an empty text, whose first token is the end of input.
            default:
                return fail("a value was expected");
            }
            step = Step::after_value;
            continue;
        case Step::member_name:
            if (token == Token::parse_error)
                return fail(lexer.get_error_message());
            if (token != Token::value_string)
                return fail("a member name was expected");
            // One name is enough at any depth: place() moves it into the parent before a nested
            // object reads its own names.
            pending_name = std::move(lexer.get_string());
            if (lexer.scan() != Token::name_separator)
                return fail("\":\" was expected");
            token = lexer.scan();
            step = Step::value;
            continue;
        case Step::after_value:
            token = lexer.scan();
            // The root is complete, so only the end of input may follow: {} 1 is refused.
            if (open.empty()) {
                if (token != Token::end_of_input)
                    return fail(token == Token::parse_error ? std::string(lexer.get_error_message())
                                                            : std::string("text after the end"));
                if (!have_root)
                    return fail("no value");
                return root;
            }
            if (token == Token::value_separator) {
                token = lexer.scan();
                step = open.back()->is_object() ? Step::member_name : Step::value;
                continue;
            }
            // The closing token must match the innermost container, so [1} fails below. For [[1]],
            // the first ] pops the inner array, the next pass pops the outer one, and the one
            // after expects the end.
            if (token == (open.back()->is_object() ? Token::end_object : Token::end_array)) {
                open.pop_back();
                continue; // still after a value: the one just closed
            }
            if (token == Token::parse_error)
                return fail(lexer.get_error_message());
            return fail("\",\" or the end of a list was expected");
        }
    }
}

} // namespace plumaro::store
