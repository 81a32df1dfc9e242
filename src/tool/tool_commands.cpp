/*
 * Turns a command line into one run of a command. Command_Line declares the program, a help
 * subcommand and every command of Tool_Commands to CLI11, and Read_Value checks and respells each
 * option's value as CLI11 reads it. Run_Tool parses once and keeps any parse failure instead of
 * throwing it. It then answers the top-level --help and --version, the help command and the
 * command's own --help before Result turns the parse into a Parsed or a Usage_Error. The command
 * runs, and its Usage_Error, File_Failure or other exception becomes one line on err and an exit
 * status. The help and usage texts are built from the same Option_Declaration lists and wrapped by
 * Wrap.
 */
#include "tool/tool_commands.h"

#include "core/error.h"
#include "core/integer_text.h"
#include "pictures/colour_text.h"
#include "tool/tool_cli.h"
#include "tool/tool_output.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

namespace pixmoor::tool {

// Built on the first call and shared afterwards; Program_Help lists the commands and Command_Line
// declares them in this order.
const std::vector<const Command*>& Tool_Commands() {
    static const std::vector<const Command*> commands = {
        &Info_Command, &Convert_Command,  &To_Png_Command,      &From_Png_Command,
        &To_C_Command, &To_Lvgl_Command,  &Import_Text_Command, &To_Gif_Command,
        &Diff_Command, &Textconv_Command, &Merge_Command,       &Push_Command,
    };
    return commands;
}

namespace {

// The widest line Wrap makes, unless a single word is longer: a word is never broken.
constexpr std::size_t Line_Width = 79;

// ---- values: each kind read once, in one spelling afterwards ----

std::string Quoted(const std::string& value) {
    return "\"" + value + "\"";
}

std::string Range_Text(const Option_Declaration& o) {
    return std::to_string(o.Low) + ".." + std::to_string(o.High);
}

// "a or b", "a, b, c or d".
std::string Words_Text(const Option_Declaration& o) {
    std::string text;
    // The separator goes before each word: none before the first, " or " before the last, ", "
    // otherwise; a single word stands alone and no words give an empty text.
    for (std::size_t k = 0; k < o.Words.size(); ++k)
        text += (k == 0 ? "" : k + 1 == o.Words.size() ? " or " : ", ") + std::string(o.Words[k]);
    return text;
}

// What "{}" in an option's help stands for.
std::string Values_Text(const Option_Declaration& o) {
    // Flag and Text options have no values to list, so their "{}" becomes empty.
    switch (o.Kind) {
    case Value_Kind::Integer:
    case Value_Kind::Size:
        return Range_Text(o);
    case Value_Kind::Choice:
    case Value_Kind::Colour:
        return Words_Text(o);
    default:
        return "";
    }
}

// An empty text when n is within the option's range, else why not.
std::string Check_Range(const Option_Declaration& o, int n) {
    // Both ends count: with Low 1 and High 8, 8 passes and 9 gives "9 is outside 1..8".
    if (n >= o.Low && n <= o.High) return "";
    return std::to_string(n) + " is outside " + Range_Text(o);
}

// Checks a value as the option takes it and puts it in its one spelling;
// returns why it is refused, or nothing. The parser shows the reason after
// "--NAME: ".
std::string Read_Value(const Option_Declaration& o, std::string& value) {
    // Every path returns an empty text on success; a non-empty text is the reason CLI11 refuses
    // the option with.
    switch (o.Kind) {
    case Value_Kind::Integer: {
        std::int32_t n = 0;
        try {
            n = Read_Integer(value);
        } catch (const Error& e) {
            // Read_Integer's own message is the reason when the text is no number.
            return e.what();
        }
        if (std::string why = Check_Range(o, n); !why.empty()) return why;
        // Stored back in decimal, so a command reads one spelling whatever form Read_Integer took.
        value = std::to_string(n);
        return "";
    }
    case Value_Kind::Choice: {
        // The match is made on the lower-case text, but a refusal quotes the value as it was
        // given.
        const std::string lower = Lower(value);
        if (std::find(o.Words.begin(), o.Words.end(), lower) != o.Words.end()) {
            value = lower;
            return "";
        }
        // With two words the reason reads "\"RGB888\" is neither argb1555 nor rgb565"; with more,
        // the words are joined by commas alone, as in "is none of a, b, c".
        std::string options;
        for (std::size_t k = 0; k < o.Words.size(); ++k)
            options += (k == 0                ? ""
                        : o.Words.size() == 2 ? " nor "
                                              : ", ") +
                       std::string(o.Words[k]);
        return Quoted(value) + (o.Words.size() == 2 ? " is neither " : " is none of ") + options;
    }
    case Value_Kind::Size: {
        // The width is checked before the height, so the width's reason wins when both are out of
        // range; the text itself is kept as given.
        const std::optional<pictures::Sprite_Size> size = pictures::Parse_Size(value);
        if (!size) return Quoted(value) + " is not WIDTHxHEIGHT, such as 16x16";
        if (std::string why = Check_Range(o, size->Wide); !why.empty()) return why;
        return Check_Range(o, size->Height);
    }
    case Value_Kind::Colour: {
        // A word of Words is tried first, so it is never read as hex digits.
        const std::string lower = Lower(value);
        if (std::find(o.Words.begin(), o.Words.end(), lower) != o.Words.end()) {
            value = lower;
            return "";
        }
        std::string_view hex = value;
        // Only one leading '#' is dropped before the hex is read.
        if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
        const std::optional<TColor> colour = pictures::Colour_Of_Text(hex);
        if (!colour) return Quoted(value) + " is not RRGGBB";
        // Rewritten by Colour_Text, so the command sees that one spelling rather than the one
        // given.
        value = pictures::Colour_Text(*colour);
        return "";
    }
    // Flag and Text values pass untouched.
    default:
        return "";
    }
}

// ---- help and usage, from the same declarations ----

// Words laid out in lines of at most Line_Width, the first after `first`,
// the others indented by `indent` spaces.
std::string Wrap(const std::string& first, const std::vector<std::string>& words,
                 std::size_t indent) {
    // line holds what already stands on the current line: the part of first after its last
    // newline, or all of first when it has none, since npos + 1 is 0.
    std::string text = first, line = first.substr(first.rfind('\n') + 1);
    for (const std::string& word : words) {
        // A line that is empty or ends in a space, such as an option name's padding or an indent,
        // takes the next word without a space before it.
        const bool fresh = line.empty() || line.back() == ' ';
        // A word that would end past Line_Width starts a new indented line: with 75 characters on
        // the line, a 4-character word needs 80 and wraps. A fresh line never wraps, so an
        // over-long word still goes on it.
        if (!fresh && line.size() + 1 + word.size() > Line_Width) {
            text += "\n" + std::string(indent, ' ');
            line = std::string(indent, ' ');
        } else if (!fresh) {
            text += " ";
            line += " ";
        }
        text += word;
        line += word;
    }
    // Always ends in a newline, so callers can append the next block directly.
    return text + "\n";
}

std::vector<std::string> Words_Of(std::string_view text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    // Splits at single spaces only; runs of spaces give no empty words, and a missing space makes
    // find return npos, which min turns into the text's end.
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) words.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string Option_Usage(const Option_Declaration& o) {
    std::string text = "--" + std::string(o.Name);
    if (o.Kind != Value_Kind::Flag) text += " " + std::string(o.Value);
    // Required options stand bare in the usage and the others in brackets: "--scale N" or
    // "[--scale N]".
    return o.Required ? text : "[" + text + "]";
}

// The operands, then the options that must be given, then the others.
std::vector<std::string> Usage_Words(const Command& c) {
    // Required options come before optional ones, each group in its declaration order.
    std::vector<std::string> words(c.Operands.begin(), c.Operands.end());
    for (const bool required : {true, false})
        for (const Option_Declaration& o : c.Options)
            if (o.Required == required) words.push_back(Option_Usage(o));
    return words;
}

std::string Option_Help(const Option_Declaration& o) {
    std::string help(o.Help);
    // Only the first "{}" is replaced.
    if (const auto at = help.find("{}"); at != std::string::npos)
        help.replace(at, 2, Values_Text(o));
    return help;
}

std::string Command_Help(const Command& c) {
    const std::string usage = "Usage: " + std::string(Program) + " " + std::string(c.Name) + " ";
    // Continuation lines are indented by the usage prefix's length, so the words line up under the
    // first operand.
    std::string help = Wrap(usage, Usage_Words(c), usage.size()) + "\n" + std::string(c.About);
    help += "\nOptions:\n";
    // The help column sits two spaces past the longest bracketed usage of an option but no further
    // than 24, so one long name does not push every help text right.
    std::size_t column = 0;
    for (const Option_Declaration& o : c.Options)
        column = std::max(column, Option_Usage(o).size() + 2);
    column = std::min<std::size_t>(column, 24);
    for (const Option_Declaration& o : c.Options) {
        std::string name = "  --" + std::string(o.Name);
        if (o.Kind != Value_Kind::Flag) name += " " + std::string(o.Value);
        // With at least two spaces left before the column the name is padded to it; else the help
        // starts on the next line at the column. With column 24, "  --format-check MODE" (21
        // characters) gets 3 spaces.
        name += name.size() + 1 < column ? std::string(column - name.size(), ' ')
                                         : "\n" + std::string(column, ' ');
        help += Wrap(name, Words_Of(Option_Help(o)), column);
    }
    // Notes go on as written, unwrapped.
    return help + std::string(c.Notes);
}

std::string Program_Help() {
    const std::string program(Program);
    std::string help = "Usage: " + program + " COMMAND ARGUMENTS [OPTIONS]\n       " + program +
                       " --help | --version\n       " + program +
                       " help COMMAND\n\n"
                       "Sprite banks for microcontroller firmware, read and written by the same\n"
                       "code as the Pixmoor window program.\n\nCommands:\n";
    for (const Command* c : Tool_Commands())
        help += Wrap("  " + std::string(c->Name) + " ", Usage_Words(*c), 6);
    // The words come from Format_Option itself, so this line names the same formats the commands
    // accept.
    help += "\nF is " + Words_Text(Format_Option("format", "")) + ". '" + program +
            " COMMAND --help' tells more.\n"
            "Exit status: 0 done, 1 bad input (nothing is written), 2 bad usage.\n";
    return help;
}

// ---- the command line, through CLI11 ----

// A command as CLI11 parses it.
struct Declared {
    // A command of Tool_Commands; Result and Reason index its Options in step with Options below.
    const Command* Declared_Command = nullptr;
    CLI::App* App = nullptr;
    // One required positional per declared operand, in the command's order.
    std::vector<CLI::Option*> Operands;
    std::vector<CLI::Option*> Options; // in the order of Declared_Command->Options
    // The command's own -h/--help, checked in Run_Tool before Result so that help wins over a bad
    // command line.
    CLI::Option* Help = nullptr;
};

class Command_Line {
  public:
    Command_Line() : app_("", std::string(Program)) {
        // Our own help, usage and messages: CLI11 parses and checks.
        app_.set_help_flag();
        // Unknown words stay in remaining() instead of failing the parse, so Result can name them
        // in the tool's own words.
        app_.allow_extras();
        // No command is allowed so that --help or --version alone parse; a second command is
        // refused.
        app_.require_subcommand(0, 1);
        // As before: an option given twice takes its last value.
        app_.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        help_ = app_.add_flag("-h,--help");
        version_ = app_.add_flag("--version");
        // The help subcommand takes one optional COMMAND; anything more stays in its remaining()
        // for Run_Tool to refuse.
        help_command_ = app_.add_subcommand("help");
        asked_ = help_command_->add_option("COMMAND");
        for (const Command* c : Tool_Commands())
            commands_.push_back(Declare(*c));
    }

    // Parses args (the program's name left out). Throws Usage_Error; the
    // message then belongs to the command named by Who().
    void Parse(std::span<const std::string> args) {
        // The vector form of CLI11's parse takes the words last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        try {
            app_.parse(reversed);
        } catch (const CLI::ParseError& e) {
            // Kept, not thrown: Run_Tool still looks at --help, --version, the help command and
            // the command's --help, and Result raises the failure only when the command is to run.
            failure_ = Reason(e);
        }
    }

    CLI::App& App() { return app_; }
    bool Help() const { return help_->count() > 0; }
    bool Version() const { return version_->count() > 0; }
    // Whether a command line may start with the word.
    bool Starts(const std::string& word) const {
        // "help" is the subcommand; a word matching the names of -h, --help or --version as CLI11
        // checks them also starts a line.
        return word == "help" || help_->check_name(word) || version_->check_name(word) ||
               Found(word);
    }
    bool Asks_Help_Command() const { return help_command_->parsed(); }
    std::optional<std::string> Asked() const {
        if (!asked_->count()) return std::nullopt;
        return asked_->as<std::string>();
    }
    std::vector<std::string> Help_Extras() const { return help_command_->remaining(); }

    const Declared* Found(std::string_view name) const {
        for (const Declared& d : commands_)
            if (d.Declared_Command->Name == name) return &d;
        return nullptr;
    }
    const Declared* Chosen() const {
        // The first command CLI11 marked parsed; require_subcommand(0, 1) leaves at most one.
        for (const Declared& d : commands_)
            if (d.App->parsed()) return &d;
        return nullptr;
    }

    // What the chosen command was given, or the usage error it makes.
    Parsed Result(const Declared& d) const {
        // CLI11 keeps "--" among the words left; after it, all are operands.
        // Operands past the last one can also come back to the top.
        std::vector<std::string> extras = d.App->remaining();
        const auto mark = std::find(extras.begin(), extras.end(), "--");
        // Unknown options before "--" are refused ahead of the stored parse failure, so they are
        // what the user hears first; a lone "-" is an operand, the name of standard output.
        for (auto word = extras.begin(); word != mark; ++word)
            if (word->size() > 1 && word->front() == '-')
                throw Usage_Error("unknown option " + *word);
        if (failure_) throw Usage_Error(*failure_);
        // The "--" itself is no operand; anything still left, from the command or the top level,
        // is refused, the first one named.
        if (mark != extras.end()) extras.erase(mark);
        const std::vector<std::string> above = app_.remaining();
        extras.insert(extras.end(), above.begin(), above.end());
        if (!extras.empty()) throw Usage_Error("unexpected argument " + Quoted(extras.front()));
        Parsed parsed;
        for (const CLI::Option* o : d.Operands)
            parsed.Operands.push_back(o->as<std::string>());
        for (std::size_t k = 0; k < d.Options.size(); ++k) {
            const Option_Declaration& option = d.Declared_Command->Options[k];
            // An option not given gets no entry, so Parsed::Option returns nullptr for it; a given
            // flag is stored as an empty text.
            if (d.Options[k]->count() == 0) continue;
            parsed.Options[std::string(option.Name)] =
                option.Kind == Value_Kind::Flag ? "" : d.Options[k]->as<std::string>();
        }
        return parsed;
    }

  private:
    Declared Declare(const Command& c) {
        Declared d;
        d.Declared_Command = &c;
        d.App = app_.add_subcommand(std::string(c.Name));
        d.Help = d.App->add_flag("-h,--help");
        for (const std::string_view operand : c.Operands)
            d.Operands.push_back(d.App->add_option(std::string(operand))->required());
        for (const Option_Declaration& o : c.Options) {
            const std::string name = "--" + std::string(o.Name);
            CLI::Option* option = nullptr;
            if (o.Kind == Value_Kind::Flag) {
                // disable_flag_override refuses "--flag=value", which Reason words as "takes no
                // value".
                option = d.App->add_flag(name)->disable_flag_override();
            } else {
                option = d.App->add_option(name)->required(o.Required);
                // Read_Value runs as CLI11 reads the value and may rewrite it, so
                // as<std::string>() in Result yields the one spelling; the lambda holds a
                // reference to the declaration inside the global Command.
                option->transform(
                    CLI::Validator([&o](std::string& value) { return Read_Value(o, value); }, ""));
            }
            d.Options.push_back(option);
        }
        return d;
    }

    // Our words for what CLI11 refused.
    std::string Reason(const CLI::ParseError& e) const {
        const Declared* d = Chosen();
        // For a missing requirement with a command chosen, the first absent operand is named
        // before the first absent required option, each in declaration order.
        if (dynamic_cast<const CLI::RequiredError*>(&e) && d) {
            for (std::size_t k = 0; k < d->Operands.size(); ++k)
                if (d->Operands[k]->count() == 0)
                    return "missing " + std::string(d->Declared_Command->Operands[k]);
            for (std::size_t k = 0; k < d->Options.size(); ++k)
                if (d->Declared_Command->Options[k].Required && d->Options[k]->count() == 0)
                    return "missing --" + std::string(d->Declared_Command->Options[k].Name);
        }
        const std::string what = e.what();
        // "X was given a disallowed flag override" becomes "--X takes no value"; any other
        // mismatch becomes its text up to the first ':' followed by " needs a value".
        if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
            const std::string_view flag = " was given a disallowed flag override";
            if (what.size() > flag.size() && what.ends_with(flag))
                return "--" + what.substr(0, what.size() - flag.size()) + " takes no value";
            return what.substr(0, what.find(':')) + " needs a value";
        }
        // Any other refusal keeps CLI11's message.
        return what;
    }

    CLI::App app_;
    CLI::Option* help_ = nullptr;
    CLI::Option* version_ = nullptr;
    CLI::App* help_command_ = nullptr;
    CLI::Option* asked_ = nullptr;
    std::vector<Declared> commands_;
    // The reworded parse failure, raised later by Result.
    std::optional<std::string> failure_;
};

} // namespace

int Run_Tool(std::span<const std::string> args, std::ostream& out, std::ostream& err,
             const Tool_Services& services) {
    const std::string program(Program);
    Command_Line line;
    line.Parse(args);
    // The top-level --help and --version are answered even when the rest of the line failed to
    // parse.
    if (line.Help()) {
        out << Program_Help();
        return Exit_Done;
    }
    if (line.Version()) {
        out << program << " " << PIXMOOR_VERSION << "\n";
        return Exit_Done;
    }
    const auto unknown = [&](const std::string& name) {
        err << program << ": unknown command \"" << Escape_Text(name) << "\" (see " << program
            << " --help)\n";
        return Exit_Bad_Usage;
    };
    // The command comes first.
    if (!args.empty() && !line.Starts(args[0])) return unknown(args[0]);
    // help takes at most a command name; without one it prints the program's help.
    if (line.Asks_Help_Command()) {
        if (const auto extras = line.Help_Extras(); !extras.empty()) {
            err << program << " help: unexpected argument \"" << Escape_Text(extras.front())
                << "\" (see " << program << " --help)\n";
            return Exit_Bad_Usage;
        }
        const auto asked = line.Asked();
        if (!asked) {
            out << Program_Help();
            return Exit_Done;
        }
        const Declared* d = line.Found(*asked);
        if (!d) return unknown(*asked);
        out << Command_Help(*d->Declared_Command);
        return Exit_Done;
    }
    const Declared* chosen = line.Chosen();
    // An empty command line ends here with status 2.
    if (!chosen) {
        err << program << ": no command given (see " << program << " --help)\n";
        return Exit_Bad_Usage;
    }
    const Command* command = chosen->Declared_Command;
    const std::string who = program + " " + std::string(command->Name);
    try {
        // The command's --help is answered before Result, so it works even with operands missing
        // or values refused.
        if (chosen->Help->count()) {
            out << Command_Help(*command);
            return Exit_Done;
        }
        const Parsed parsed = line.Result(*chosen);
        // With an output on standard output, the reports go to standard error.
        const bool to_stdout = std::find(parsed.Operands.begin(), parsed.Operands.end(),
                                         Standard_Output) != parsed.Operands.end();
        return command->Run(parsed, Context{to_stdout ? err : out, err, services});
    } catch (const Usage_Error& e) {
        // A Usage_Error is named after the command and points to its help, status 2; a
        // File_Failure names its file and exits with its Status, 1 or the 2 that Answering sets;
        // any other exception counts as bad input, status 1.
        err << who << ": " << Escape_Text(e.what()) << " (see " << who << " --help)\n";
        return Exit_Bad_Usage;
    } catch (const File_Failure& e) {
        err << program << ": " << Escape_Text(e.File) << ": " << Escape_Text(e.what()) << "\n";
        return e.Status;
    } catch (const std::exception& e) {
        err << program << ": " << Escape_Text(e.what()) << "\n";
        return Exit_Bad_Input;
    }
}

} // namespace pixmoor::tool
