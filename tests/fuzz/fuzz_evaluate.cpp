// Any text given to the evaluator either fails or gives a number text that evaluates back to itself:
// integers are exact, reals are written in a form that reads back as the same double, and no real
// result is ever infinite or not a number.

#include "assistant/evaluator.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view expression(reinterpret_cast<const char*>(data), size);
    const auto text = plumaro::assistant::evaluate_to_text(expression);
    if (!text)
        return 0;
    if (text->empty() || text->find("inf") != std::string_view::npos ||
        text->find("nan") != std::string_view::npos)
        std::abort();
    const auto again = plumaro::assistant::evaluate_to_text(*text);
    if (!again || *again != *text)
        std::abort();
    return 0;
}
