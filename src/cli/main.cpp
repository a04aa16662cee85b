#include <iostream>

#include "cli_app.h"
#include "temporary_cleanup.h"

int main(int argc, char** argv) {
    // An interrupted run leaves no half-written temporary file beside its outputs.
    cwr::cli::platform::RemoveTemporaryFilesOnSignal();
    return cwr::cli::RunCli(argc, argv, std::cout, std::cerr);
}
