/*
 * Tests where the program's folders point. First_Dialog_Folder picks the program's own folder only
 * when it is known and writable, and otherwise the given fallback. Folder_Writable is tried on
 * real folders whose permissions are set with chmod, and Installed_Palette maps a bin folder to
 * the palette path under share beside it.
 */
#include "../../run_as.h"
#include "../../temp_folder.h"
#include "ui/logic/program_folders.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pixmoor {
namespace {

TEST(Program_Folders, DialogsStartInTheProgramsFolderOnlyWhenItCanBeWritten) {
    const struct {
        const char* program;
        bool writable;
        const char* want;
    } cases[] = {
        {"/home/ann/pixmoor/", true, "/home/ann/pixmoor/"}, // a copy of its own
        {"/usr/bin/", false, "/home/ann/work"},             // installed
        {"", true, "/home/ann/work"},                       // a program without a folder
    };
    for (const auto& c : cases) {
        std::string asked;
        // The probe records the folder it was asked about, so each case with a program folder also
        // checks that this folder is the one tested.
        const auto writable = [&](const std::string& folder) {
            asked = folder;
            return c.writable;
        };
        EXPECT_EQ(First_Dialog_Folder(c.program, "/home/ann/work", writable), c.want) << c.program;
        // With an empty program folder the probe may not be asked at all, so asked is checked only
        // for the other cases.
        if (c.program[0] != '\0') {
            EXPECT_EQ(asked, c.program);
        }
    }
}

TEST(Program_Folders, AFolderIsWritableWhenThisUserMayMakeFilesInIt) {
    const test_support::Temp_Folder temp;
    ::chmod(temp.Dir().c_str(), 0755); // reachable for the test user
    const std::string open = temp.Path("open");
    const std::string shut = temp.Path("shut");
    std::filesystem::create_directory(open);
    std::filesystem::create_directory(shut);
    ::chmod(open.c_str(), 0777);
    ::chmod(shut.c_str(), 0555);
    // A file is no folder, so even with write bits for all it counts as not writable, like the
    // path that does not exist.
    const std::string file = temp.Put("file", "x");
    ::chmod(file.c_str(), 0666);
    const struct {
        std::string folder;
        bool want;
    } cases[] = {{open, true}, {shut, false}, {file, false}, {temp.Path("missing"), false}};
    // Root may write anywhere: the shut folder is tried as an ordinary user.
    const auto run = [&](const std::function<std::string()>& step) {
        // Run_As runs step as the test user and hands back its string, so both branches give "yes"
        // or "no" for the comparison.
        return test_support::Is_Root() ? test_support::Run_As(test_support::Test_User,
                                                              test_support::Test_Group, {}, step)
                                       : step();
    };
    for (const auto& c : cases)
        EXPECT_EQ(run([&] { return std::string(Folder_Writable(c.folder) ? "yes" : "no"); }),
                  c.want ? "yes" : "no")
            << c.folder;
}

TEST(Program_Folders, TheInstalledPaletteLiesBesideTheProgramsFolder) {
    EXPECT_EQ(Installed_Palette("/usr/bin/"), "/usr/share/pixmoor/palette.bmp");
    EXPECT_EQ(Installed_Palette("/opt/tools/pixmoor-2/bin/"),
              "/opt/tools/pixmoor-2/share/pixmoor/palette.bmp");
    EXPECT_EQ(Installed_Palette("/usr/local/bin"), "/usr/local/share/pixmoor/palette.bmp");
    // An empty program folder gives an empty path rather than one under share.
    EXPECT_EQ(Installed_Palette(""), "");
}

} // namespace
} // namespace pixmoor
