#pragma once
// The store's own small JSON document tree: what a data file held, kept whole so that a rewrite gives
// back what this version did not understand. Object members stay in file order (duplicates included)
// with a hash index for lookup in large objects; every number keeps the text it was read from, so an
// integer of any size or a number beyond a double's range is written back as the same characters.
// Included by the store's implementation and its tests, not by store.h.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plumaro::store {

class Node {
public:
    // `integer` is a number text without fraction or exponent (of any size); `real` any other number.
    enum class Kind : std::uint8_t { null, boolean, integer, real, string, array, object };

    Node() = default;
    Node(const Node& other);
    Node(Node&&) noexcept = default;
    Node& operator=(const Node& other);
    Node& operator=(Node&&) noexcept = default;
    ~Node() = default;

    static Node null() { return {}; }
    static Node boolean(bool truth);
    static Node string(std::string text);
    static Node integer(std::int64_t value);
    static Node real(double value); // written by the number text rule; must be finite
    static Node number_text(std::string text, bool integral);
    static Node array();
    static Node object();

    Kind kind() const { return kind_; }
    bool is_object() const { return kind_ == Kind::object; }
    bool is_array() const { return kind_ == Kind::array; }
    bool is_string() const { return kind_ == Kind::string; }
    bool is_number() const { return kind_ == Kind::integer || kind_ == Kind::real; }
    bool is_boolean() const { return kind_ == Kind::boolean; }

    // A string's value or a number's text as read.
    const std::string& text() const { return text_; }
    bool truth() const { return truth_; }

    // The number as a 64-bit integer: an integer text in range, or an integral real in range (20.0).
    std::optional<std::int64_t> as_int64() const;
    // The number as a finite double.
    std::optional<double> as_double() const;
    // false for missing-like values: false, null, 0, "", [] and {}; true for everything else.
    bool truthy() const;

    // Elements of an array, member values of an object (in order).
    const std::vector<Node>& items() const { return items_; }
    std::vector<Node>& items() { return items_; }
    // Member names of an object, parallel to items().
    const std::vector<std::string>& names() const { return names_; }
    std::size_t size() const { return items_.size(); }

    // The first member of that name; nothing when absent (or not an object).
    const Node* find(std::string_view name) const;
    Node* find(std::string_view name);
    std::optional<std::size_t> index_of(std::string_view name) const;

    void push_back(Node element);                              // arrays
    Node& add(std::string name, Node value);                   // objects: appended as the last member
    void insert(std::size_t at, std::string name, Node value); // objects
    void erase(std::size_t at);                                // arrays and objects
    void set_text(std::string text) { text_ = std::move(text); }

    // Same shape, names and texts (numbers compared as their texts).
    bool operator==(const Node& other) const;

private:
    void drop_index() const { index_.reset(); }
    void build_index() const;

    Kind kind_ = Kind::null;
    bool truth_ = false;
    std::string text_;
    std::vector<Node> items_;
    std::vector<std::string> names_;
    // Slots holding member position + 1 (0 = empty), built on the first lookup in a large object.
    mutable std::unique_ptr<std::vector<std::uint32_t>> index_;
};

// Deeper nesting than this is refused as unreadable: the writer and the comparisons recurse once per level.
inline constexpr std::size_t max_document_depth = 512;

// Strict JSON (RFC 8259, UTF-8 checked, a leading byte order mark skipped); nothing when the text is not
// JSON, with the reason in `why`.
std::optional<Node> parse_document(std::string_view text, std::string& why);

// Two-space indentation, one member or element per line, ": " after names, {} and [] for empties,
// non-ASCII characters as themselves, no final line feed. Integers as their digits; reals by the number
// text rule, or as read when they do not fit a double.
std::string saved_form(const Node& node);
void append_saved_form(std::string& out, const Node& node, int depth);
void append_json_string(std::string& out, std::string_view text);

} // namespace plumaro::store
