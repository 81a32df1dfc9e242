// pixmoor-tool: sprite banks on the command line.

#include "pictures/png_codec.h"
#include "tool/tool_commands.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    // argv[0], the program's name, is left out of the arguments Run_Tool sees.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    pixmoor::tool::Tool_Services services;
    // The codec is made on the first call only and then kept in a function-local static.
    services.Codec = []() -> pixmoor::pictures::Sheet_Codec& {
        static const auto codec = pixmoor::pictures::Make_Png_Codec();
        return *codec;
    };
    const int status = pixmoor::tool::Run_Tool(args, std::cout, std::cerr, services);
    std::cout.flush();
    // A write to standard output that failed shows only after the flush, and it replaces whatever
    // status Run_Tool returned.
    if (!std::cout) {
        std::cerr << "pixmoor-tool: cannot write to standard output\n";
        return pixmoor::tool::Exit_Bad_Input;
    }
    return status;
}
