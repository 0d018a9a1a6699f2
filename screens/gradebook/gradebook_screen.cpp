// The gradebook (being built).
#include "Plumaro.h"

namespace plumaro {

void Plumaro::show_gradebook() {}
void Plumaro::add_grade_window() {}
void Plumaro::delete_grade(const store::Grade&) {}
void Plumaro::calc_overall_average() {}

} // namespace plumaro
