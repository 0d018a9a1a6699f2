#include "application.h"

int main(int argc, char** argv) {
    return plumaro::run_plumaro(argc, argv);
}
