// Plumaro's own start-up, through the very path the program takes (the data folder prepared, the
// instance guard claimed, the dark appearance, the account table, the login screen), ending at the first
// paint as an installed copy's check does.
#include <cstdlib>

#include "app/application.h"

int main(int, char** argv) {
    ::setenv("PLUMARO_EXIT_AT_FIRST_PAINT", "1", 1);
    return plumaro::run_plumaro(argv[0], {});
}
