#pragma once
// Mentello, the study assistant, without any GUI: question -> ordered reply rules (this header) ->
// for arithmetic, the exact evaluator (evaluator.h) -> number text -> reply. The chat screen trims the
// question, echoes it and appends the reply; nothing is remembered between questions.
//
// The folder: rules.h (the replies), evaluator.h (the arithmetic), text.h (letters, accents and spaces of
// a question), real_reading.h (reals as typed); big_numbers/ holds the million-digit integers, which only
// the evaluator's largest steps use (big_numbers/big_numbers.h). No Qt here; the chat screen itself is
// in screens/chat/.

#include <string>
#include <string_view>

namespace plumaro::assistant {

// The reply to one question (UTF-8, already trimmed and not empty), in French, beginning with
// "Mentello: " and ending with two line feeds. Text that is not well-formed UTF-8 is answered too:
// each malformed byte counts as U+FFFD.
std::string reply(std::string_view question);

// The same reply appended to `out`: a caller answering many questions reuses one string, and a
// calculation's reply then costs no allocation of its own.
void append_reply(std::string& out, std::string_view question);

} // namespace plumaro::assistant
