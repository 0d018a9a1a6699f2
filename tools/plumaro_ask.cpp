// Reads questions from standard input, one per line in UTF-8, and writes each reply as one JSON string
// on its own line. Lines are trimmed the way the chat trims its input, and blank lines are skipped, so
// a file of questions gives exactly the replies the chat would show.
//
// Input is read in blocks of 256 KiB and the replies of a block are written in one go before the next
// read waits for more, so a file of questions costs a few system calls while a question typed at a
// terminal is still answered at once. A block of thousands of questions is answered on a few threads.
// Blocks larger than that cost more CPU time than they save: each new megabyte of buffers is memory
// the kernel must hand over page by page.

#include "assistant/rules.h"
#include "assistant/text.h"
#include "store/json_escape.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// The bytes a JSON string cannot copy as they are: those escaped, and the lead and continuation bytes
// of every multi-byte character, which are checked.
constexpr std::array<bool, 256> not_plain = [] {
    std::array<bool, 256> table{};
    for (std::size_t byte = 0; byte < table.size(); ++byte)
        table[byte] = byte < 0x20 || byte == '"' || byte == '\\' || byte >= 0x80;
    return table;
}();

// Appends text as a JSON string exactly as nlohmann::json::dump writes it without ASCII escaping: the
// quote, the backslash and the control characters escaped, everything else as it is. False, with out
// as it was, when text is not well-formed UTF-8.
bool append_well_formed_json_string(std::string& out, std::string_view text) {
    const std::size_t out_size = out.size();
    out += '"';
    std::size_t plain_from = 0;
    std::size_t index = 0;
    while (index < text.size()) {
        const auto byte = static_cast<unsigned char>(text[index]);
        if (!not_plain[byte]) {
            ++index;
            continue;
        }
        if (byte >= 0x80) {
            std::size_t next = index;
            if (plumaro::assistant::next_code_point(text, next) ==
                    plumaro::assistant::replacement_character &&
                text.compare(index, 3, "\xEF\xBF\xBD") != 0) {
                out.resize(out_size);
                return false;
            }
            index = next;
            continue;
        }
        out.append(text, plain_from, index - plain_from);
        plain_from = ++index;
        plumaro::append_json_escape(out, byte);
    }
    out.append(text, plain_from, text.size() - plain_from);
    out += '"';
    return true;
}

void append_json_string(std::string& out, std::string_view text) {
    if (append_well_formed_json_string(out, text))
        return;
    // Replies are well-formed UTF-8; the replace handler only keeps a fault from ending the run.
    out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool write_all(std::string_view data) {
    while (!data.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, data.data(), data.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

void answer(std::string_view line, std::string& out) {
    const std::string_view question = plumaro::assistant::trimmed(line);
    if (question.empty())
        return;
    thread_local std::string reply; // its memory serves every question of the thread
    reply.clear();
    plumaro::assistant::append_reply(reply, question);
    append_json_string(out, reply);
    out += '\n';
}

// Lines of a block that are answered on several threads at once, each taking a run of them; fewer are
// answered here alone. Replies are written in the order of the questions either way.
constexpr std::size_t lines_for_threads = 4096;
constexpr unsigned most_threads = 4;

// Each part is written to a string of the thread's own, handed over once the part is done: strings
// side by side in one array share cache lines, and every reply appended would take the line from the
// other cores.
// The parts keep their memory from one block to the next, so that it is touched for the first time once.
void answer_all(const std::vector<std::string_view>& lines, std::string& out,
                std::vector<std::string>& parts) {
    const unsigned threads = std::min(most_threads, std::max(1u, std::thread::hardware_concurrency()));
    for (std::string& part : parts)
        part.clear();
    if (lines.size() < lines_for_threads || threads == 1) {
        for (std::string_view line : lines)
            answer(line, out);
        return;
    }
    parts.resize(threads);
    const auto answer_part = [&](unsigned part) {
        const std::size_t begin = lines.size() * part / threads;
        const std::size_t end = lines.size() * (part + 1) / threads;
        std::string replies = std::move(parts[part]);
        for (std::size_t index = begin; index < end; ++index)
            answer(lines[index], replies);
        parts[part] = std::move(replies);
    };
    std::vector<std::thread> workers;
    for (unsigned part = 1; part < threads; ++part) {
        try {
            workers.emplace_back(answer_part, part);
        } catch (const std::system_error&) {
            answer_part(part); // no thread to be had: this one does the part
        }
    }
    answer_part(0);
    for (std::thread& worker : workers)
        worker.join();
}

} // namespace

int main() {
    constexpr std::size_t block_size = 1 << 18;
    std::string pending; // the start of a line whose end has not been read yet
    std::string out;
    std::vector<std::string_view> lines;
    std::vector<std::string> parts; // the replies answered on threads, a part each
    std::string block(block_size, '\0');
    for (;;) {
        const ssize_t count = ::read(STDIN_FILENO, block.data(), block.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return 1;
        }
        if (count == 0)
            break;
        std::string_view data(block.data(), static_cast<std::size_t>(count));
        std::size_t end = data.find('\n');
        if (end == std::string_view::npos) {
            pending.append(data);
            continue;
        }
        // The line begun in the previous block ends here.
        pending.append(data.substr(0, end));
        answer(pending, out);
        pending.clear();
        data.remove_prefix(end + 1);
        lines.clear();
        for (end = data.find('\n'); end != std::string_view::npos; end = data.find('\n')) {
            lines.push_back(data.substr(0, end));
            data.remove_prefix(end + 1);
        }
        // The replies of a block on threads come after those in out, part by part in their order.
        answer_all(lines, out, parts);
        pending.append(data);
        if (!write_all(out))
            return 1;
        for (const std::string& part : parts)
            if (!write_all(part))
                return 1;
        out.clear();
    }
    answer(pending, out); // a last line without a line feed
    return write_all(out) ? 0 : 1;
}
