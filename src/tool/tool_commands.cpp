#include "tool/tool_commands.h"

#include "core/error.h"
#include "tool/tool_cli.h"
#include "tool/tool_output.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace pixmoor::tool {

namespace {

// The commands in the order the help lists them.
const std::vector<const Command*>& Commands() {
    static const std::vector<const Command*> commands = {
        &Info_Command, &Convert_Command,     &To_Png_Command, &From_Png_Command,
        &To_C_Command, &Import_Text_Command, &To_Gif_Command,
    };
    return commands;
}

std::string Program_Help() {
    std::string help = "Usage: pixmoor-tool COMMAND ARGUMENTS [OPTIONS]\n\n"
                       "Sprite banks for microcontroller firmware, read and written by the same\n"
                       "code as the Pixmoor window program.\n\nCommands:\n";
    for (const Command* command : Commands())
        help += "  " + std::string(command->Synopsis) + "\n";
    help += "\nF is argb1555 or rgb565. 'pixmoor-tool COMMAND --help' tells more.\n"
            "Exit status: 0 done, 1 bad input (nothing is written), 2 bad usage.\n";
    return help;
}

// Operands and options in any order; "--name value" or "--name=value"; "--"
// ends the options. Returns false when help was asked for.
bool Parse(const Command& command, std::span<const std::string> args, Parsed& parsed) {
    bool options_done = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (options_done || arg.size() < 2 || arg.compare(0, 1, "-") != 0) {
            parsed.Operands.push_back(arg);
            continue;
        }
        if (arg == "--") {
            options_done = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") return false;
        if (arg.compare(0, 2, "--") != 0) throw Usage_Error("unknown option " + arg);
        std::string name = arg.substr(2);
        std::optional<std::string> value;
        if (const auto equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.erase(equals);
        }
        if (std::find(command.Flags.begin(), command.Flags.end(), name) != command.Flags.end()) {
            if (value) throw Usage_Error("--" + name + " takes no value");
            parsed.Options[name] = "";
            continue;
        }
        if (std::find(command.Options.begin(), command.Options.end(), name) ==
            command.Options.end())
            throw Usage_Error("unknown option --" + name);
        if (!value) {
            if (i + 1 >= args.size()) throw Usage_Error("--" + name + " needs a value");
            value = args[++i];
        }
        parsed.Options[name] = *value;
    }
    if (parsed.Operands.size() < command.Operands.size())
        throw Usage_Error("missing " + std::string(command.Operands[parsed.Operands.size()]));
    if (parsed.Operands.size() > command.Operands.size())
        throw Usage_Error("unexpected argument \"" + parsed.Operands[command.Operands.size()] +
                          "\"");
    return true;
}

} // namespace

int Run_Tool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
             const Tool_Services& services) {
    const std::string program(Program);
    if (args.empty()) {
        err << program << ": no command given (see " << program << " --help)\n";
        return Exit_Bad_Usage;
    }
    if (args[0] == "help" && args.size() == 2) {
        const std::string asked[] = {args[1], "--help"};
        return Run_Tool(asked, out, err, services);
    }
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << Program_Help();
        return Exit_Done;
    }
    if (args[0] == "--version") {
        out << program << " " << PIXMOOR_VERSION << "\n";
        return Exit_Done;
    }
    const auto& commands = Commands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [&](const Command* c) { return c->Name == args[0]; });
    if (found == commands.end()) {
        err << program << ": unknown command \"" << Escape_Text(args[0]) << "\" (see " << program
            << " --help)\n";
        return Exit_Bad_Usage;
    }
    const Command* command = *found;
    const std::string who = program + " " + std::string(command->Name);
    try {
        Parsed parsed;
        if (!Parse(*command, args.subspan(1), parsed)) {
            out << command->Help;
            return Exit_Done;
        }
        // With an output on standard output, the reports go to standard error.
        const bool to_stdout = std::find(parsed.Operands.begin(), parsed.Operands.end(),
                                         Standard_Output) != parsed.Operands.end();
        return command->Run(parsed, Context{to_stdout ? err : out, err, services});
    } catch (const Usage_Error& e) {
        err << who << ": " << Escape_Text(e.what()) << " (see " << who << " --help)\n";
        return Exit_Bad_Usage;
    } catch (const File_Failure& e) {
        err << program << ": " << Escape_Text(e.File) << ": " << Escape_Text(e.what()) << "\n";
        return Exit_Bad_Input;
    } catch (const std::exception& e) {
        err << program << ": " << Escape_Text(e.what()) << "\n";
        return Exit_Bad_Input;
    }
}

} // namespace pixmoor::tool
