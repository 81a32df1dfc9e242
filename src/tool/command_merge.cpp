// pixmoor-tool merge: a three-way merge of banks sprite by sprite, as git's
// merge driver (%O %A %B). The result replaces OURS whole or not at all.

#include "tool/tool_cli.h"

#include "tool/bank_records.h"
#include "tool/tool_output.h"

#include "core/large_page.h"

#include <algorithm>
#include <string>

namespace pixmoor::tool {

namespace {

constexpr int Exit_Conflict = 1;

// Which side a three-way merge takes of one value. A value changed on both
// sides in different ways keeps ours and is a conflict.
struct Pick {
    bool Theirs = false;
    bool Conflict = false;
};

Pick Three_Way(bool ours_changed, bool theirs_changed, bool sides_same) {
    if (!ours_changed) return {true, false};
    return {false, theirs_changed && !sides_same};
}

int Merge(const Parsed& p, const Context& c) {
    const std::optional<Pixel_Encoding> encoding =
        p.Option("format") ? std::optional(Encoding_Option(p, "format")) : std::nullopt;
    const std::string& ours_path = p.Operands[1];
    Check_Output_Name(ours_path, Output_Kind::Bank);
    std::vector<files::Bank_Buffer> files;
    for (const std::string& path : p.Operands)
        files.push_back(Read_Bank_Words(c, path, encoding));
    const Bank_Records base(files[0].Bytes()), ours(files[1].Bytes()), theirs(files[2].Bytes());

    std::vector<std::string> conflicts;
    const Pick count_pick = Three_Way(ours.Count() != base.Count(), theirs.Count() != base.Count(),
                                      ours.Count() == theirs.Count());
    if (count_pick.Conflict)
        conflicts.push_back("Last Sprite: " + std::to_string(ours.Count() - 1) + " in ours, " +
                            std::to_string(theirs.Count() - 1) + " in theirs; ours kept");
    const int count = count_pick.Theirs ? theirs.Count() : ours.Count();

    // In a large page, as the three banks are read: one touch, not 500.
    const Large_Page page = Allocate_Large_Page();
    const std::span<std::uint8_t> merged(static_cast<std::uint8_t*>(page.get()),
                                         files::Bank_File_Bytes(std::size_t(count)));
    merged[0] = static_cast<std::uint8_t>(count & 0xFF);
    merged[1] = static_cast<std::uint8_t>(count >> 8);
    for (int k = 0; k < count; ++k) {
        Pick pick = Three_Way(!Same_Sprite(base, k, ours, k), !Same_Sprite(base, k, theirs, k),
                              Same_Sprite(ours, k, theirs, k));
        const std::string number = "sprite " + std::to_string(k) + ": ";
        if (pick.Conflict) {
            conflicts.push_back(number + "changed on both sides; ours kept");
        } else if (!(pick.Theirs ? theirs : ours).Has(k)) {
            // Removed on one side while the count keeps it: ours has it then.
            pick.Theirs = false;
            conflicts.push_back(number + "removed on one side only; ours kept");
        }
        const auto record = (pick.Theirs ? theirs : ours).Record(k);
        std::copy(record.begin(), record.end(),
                  merged.begin() + std::ptrdiff_t(files::Bank_File_Bytes(std::size_t(k))));
    }
    Write_Output(c, ours_path, merged);
    for (const std::string& conflict : conflicts)
        c.Err << Program << ": " << Escape_Text(ours_path) << ": " << conflict << "\n";
    return conflicts.empty() ? Exit_Done : Exit_Conflict;
}

int Run(const Parsed& p, const Context& c) {
    return Answering([&] { return Merge(p, c); });
}

} // namespace

const Command Merge_Command = {
    "merge",
    {"BASE", "OURS", "THEIRS"},
    {Optional_Format_Option("the format of the banks, for the format check's warning: {}")},
    R"(Merges two banks made from BASE into OURS, sprite by sprite, for git's merge
driver (merge BASE OURS THEIRS, given as %O %A %B). A sprite changed on one
side only takes that side, one changed the same way on both sides takes it,
and one changed on both sides in different ways keeps OURS and is named on
standard error; so is the number of sprites (Last Sprite). Sprites are
compared as diff compares them and copied word for word, so the format does
not matter to the merge. OURS is replaced whole, or not at all when a file
cannot be read or written.
)",
    "Exit status: 0 merged, 1 merged with conflicts (OURS kept for them), 2 trouble.\n",
    Run};

} // namespace pixmoor::tool
