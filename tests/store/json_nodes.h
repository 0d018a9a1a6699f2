#pragma once
// Store tests build records and expected values with nlohmann's JSON and compare them with the store's
// own document tree through these two conversions.

#include "store/document.h"

#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>

namespace plumaro::store::testing_support {

using Json = nlohmann::ordered_json;

inline Node node_of(const Json& value) {
    switch (value.type()) {
    case Json::value_t::object: {
        Node out = Node::object();
        for (const auto& [name, member] : value.items())
            out.add(name, node_of(member));
        return out;
    }
    case Json::value_t::array: {
        Node out = Node::array();
        for (const auto& element : value)
            out.push_back(node_of(element));
        return out;
    }
    case Json::value_t::string:
        return Node::string(value.get<std::string>());
    case Json::value_t::boolean:
        return Node::boolean(value.get<bool>());
    case Json::value_t::number_integer:
        return Node::integer(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
        return Node::number_text(std::to_string(value.get<std::uint64_t>()), true);
    case Json::value_t::number_float:
        return Node::real(value.get<double>());
    default:
        return Node::null();
    }
}

// The node read back by nlohmann (numbers as it reads them).
inline Json json_of(const Node& node) {
    return Json::parse(saved_form(node));
}

} // namespace plumaro::store::testing_support
