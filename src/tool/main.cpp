// pixmoor-tool: sprite banks on the command line. The PNG commands load
// their Qt codec as a module when they run, so the other commands start with
// nothing but the C++ runtime.

#include "tool/tool_commands.h"

#include <dlfcn.h>
#include <malloc.h>
#include <unistd.h>

#include <climits>
#include <iostream>
#include <string>
#include <vector>

namespace {

using pixmoor::tool::File_Failure;
using pixmoor::tool::Sheet_Codec;

std::string Program_Folder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return ".";
    const std::string program(path, static_cast<std::size_t>(n));
    return program.substr(0, program.rfind('/'));
}

// Beside the program in the build folder; in the library folder once
// installed.
Sheet_Codec& Load_Png_Codec() {
    static Sheet_Codec* codec = nullptr;
    if (codec) return *codec;
    const std::string folder = Program_Folder();
    const std::string places[] = {
        folder + "/" PIXMOOR_PNG_MODULE,
        folder + "/" PIXMOOR_PNG_MODULE_FROM_BIN "/" PIXMOOR_PNG_MODULE,
    };
    std::string problem;
    for (const std::string& place : places) {
        if (::access(place.c_str(), F_OK) != 0) continue;
        void* module = ::dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) throw File_Failure(place, std::string("cannot load: ") + ::dlerror());
        using Entry = Sheet_Codec* (*)();
        const auto entry = reinterpret_cast<Entry>(::dlsym(module, "Pixmoor_Tool_Png_Codec"));
        if (!entry) throw File_Failure(place, "cannot load: no PNG codec in it");
        codec = entry();
        return *codec;
    }
    throw File_Failure(places[1], "File not found (the PNG support is not installed)");
}

} // namespace

int main(int argc, char** argv) {
    // A command holds a few buffers of about a megabyte. Taken from the heap
    // rather than mapped one by one, a freed buffer's pages serve the next
    // one, which saves their first-touch cost (a fifth of a conversion).
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    mallopt(M_TOP_PAD, 8 << 20);
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    pixmoor::tool::Tool_Services services;
    services.Codec = Load_Png_Codec;
    const int status = pixmoor::tool::Run_Tool(args, std::cout, std::cerr, services);
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "pixmoor-tool: cannot write to standard output\n";
        return pixmoor::tool::Exit_Bad_Input;
    }
    return status;
}
