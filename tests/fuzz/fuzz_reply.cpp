// Every question, well-formed UTF-8 or not, gets a reply that begins with "Mentello: ", ends with two
// line feeds and is itself well-formed UTF-8 (the chat and plumaro-ask rely on that).

#include "assistant/rules.h"
#include "assistant/text.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view question(reinterpret_cast<const char*>(data), size);
    const std::string answer = plumaro::assistant::reply(question);
    if (!answer.starts_with("Mentello: ") || !answer.ends_with("\n\n"))
        std::abort();
    for (std::size_t position = 0; position < answer.size();)
        if (plumaro::assistant::next_code_point(answer, position) ==
            plumaro::assistant::replacement_character)
            std::abort();
    return 0;
}
