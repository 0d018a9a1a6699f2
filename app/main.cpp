#include "app/application.h"
#include "app/single_instance.h"

int main(int argc, char** argv) {
    // Only the files named on the command line are taken from it, as absolute paths.
    return plumaro::run_plumaro(argv[0], plumaro::files_named_on_command_line(argc, argv));
}
