#include "assistant/real_reading.h"

#include "numbers/decimal_reading.h"

#include <limits>

namespace plumaro::assistant {

double read_real(std::string_view text) {
    // The shape was checked, so the only text refused is a value too large for a double.
    return read_decimal(text, DecimalSign::refused).value_or(std::numeric_limits<double>::infinity());
}

} // namespace plumaro::assistant
