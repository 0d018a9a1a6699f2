// The chat screen (being built).
#include "Plumaro.h"

namespace plumaro {

void Plumaro::open_bot() {}
void Plumaro::clear_chat() {}
void Plumaro::bot_engine() {}

} // namespace plumaro
