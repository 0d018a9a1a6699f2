// The first-run tutorial (being built).
#include "Plumaro.h"

namespace plumaro {

void Plumaro::show_tutorial() { show_dashboard(); }
void Plumaro::show_tutorial_page() {}
void Plumaro::next_tutorial() {}
void Plumaro::finish_tutorial() {}

} // namespace plumaro
