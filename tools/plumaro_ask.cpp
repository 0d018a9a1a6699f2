// Reads questions from standard input, one per line in UTF-8, and writes each reply as one JSON string
// on its own line. Lines are trimmed the way the chat trims its input, and blank lines are skipped, so
// a file of questions gives exactly the replies the chat would show.

#include "rules.h"
#include "text.h"

#include <nlohmann/json.hpp>

#include <cstdio>
#include <iostream>
#include <string>

int main() {
    std::ios::sync_with_stdio(false);
    std::string line;
    std::string output;
    while (std::getline(std::cin, line)) {
        const std::string_view question = plumaro::assistant::trimmed(line);
        if (question.empty())
            continue;
        // Replies are well-formed UTF-8; the replace handler only keeps a fault from ending the run.
        output = nlohmann::json(plumaro::assistant::reply(question))
                     .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        output += '\n';
        std::cout << output;
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
