// The sign-up screen (being built).
#include "Plumaro.h"

namespace plumaro {

void Plumaro::show_create_account() {}
void Plumaro::create_account(QLineEdit*, QLineEdit*, QComboBox*) {}

} // namespace plumaro
