// kestrow-cli: the wall calculation, project files, charts and the report from the command line.
#include "cli_commands.h"

#ifdef KESTROW_CLI_DRAWING
#include "cli_drawing.h"
#endif

#include <iostream>

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
#ifdef KESTROW_CLI_DRAWING
    return RunCli(args, std::cout, std::cerr, RunDrawingCommand);
#else
    return RunCli(args, std::cout, std::cerr);
#endif
}
