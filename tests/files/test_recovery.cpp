// The recovery copy: its bytes, the folder it lives in, and how a copy left
// by a program that is gone is found, read, set aside or discarded.

#include "../run_as.h"
#include "../temp_folder.h"
#include "core/error.h"
#include "files/recovery.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace pixmoor::files {
namespace {

namespace fs = std::filesystem;

// Builds the same copy for the same seed. Every sprite gets random sizes in 1..32 and random
// 24-bit colours in every pixel, including pixels outside the sizes, and the state fields get
// distinct values. A decoded copy can therefore be compared with a fresh Sample_Copy(seed).
Recovery_Copy Sample_Copy(unsigned seed) {
    Recovery_Copy copy;
    std::mt19937 random(seed);
    for (TSprite& s : *copy.Sprites) {
        s.Wide = static_cast<std::uint16_t>(1 + random() % 32);
        s.Height = static_cast<std::uint16_t>(1 + random() % 32);
        for (auto& column : s.Pixels)
            for (TColor& c : column)
                c = random() & 0xFFFFFF;
    }
    (*copy.Sprites)[3].Pixels[1][2] = 0x80000001; // a system colour is kept as it is
    copy.Act_Sprite = 17;
    copy.Last_Sprite = 42;
    copy.Selectable_Last = 99;
    copy.Transp_Color = 0x00FF00FF;
    copy.Transp_565 = 0xF81F;
    return copy;
}

// Compares the five state fields, then each sprite's sizes and raw pixel bytes. ASSERT_TRUE stops
// at the first sprite that differs and returns from this helper only, so one fault reports one
// sprite rather than the rest of the bank.
void Expect_Same(const Recovery_Copy& a, const Recovery_Copy& b) {
    EXPECT_EQ(a.Act_Sprite, b.Act_Sprite);
    EXPECT_EQ(a.Last_Sprite, b.Last_Sprite);
    EXPECT_EQ(a.Selectable_Last, b.Selectable_Last);
    EXPECT_EQ(a.Transp_Color, b.Transp_Color);
    EXPECT_EQ(a.Transp_565, b.Transp_565);
    for (int n = 0; n < Bank_Size; ++n) {
        const TSprite& x = (*a.Sprites)[static_cast<std::size_t>(n)];
        const TSprite& y = (*b.Sprites)[static_cast<std::size_t>(n)];
        ASSERT_TRUE(x.Wide == y.Wide && x.Height == y.Height &&
                    std::memcmp(x.Pixels, y.Pixels, sizeof x.Pixels) == 0)
            << "sprite " << n;
    }
}

// Passes only when decoding throws an Error whose message contains "recovery copy is damaged". An
// accepted input is reported by its case name. An exception of any other type escapes and fails
// the test.
void Expect_Refused(const char* name, const std::vector<std::uint8_t>& bytes) {
    try {
        Decode_Recovery(bytes);
        ADD_FAILURE() << name << " was accepted";
    } catch (const Error& e) {
        EXPECT_NE(std::string(e.what()).find("recovery copy is damaged"), std::string::npos)
            << name << ": " << e.what();
    }
}

TEST(Recovery_Copy, RoundTripIsLossless) {
    const Recovery_Copy copy = Sample_Copy(1);
    Expect_Same(Decode_Recovery(Encode_Recovery(copy)), copy);
}

TEST(Recovery_Copy, DamagedCopiesAreRefused) {
    const auto good = Encode_Recovery(Sample_Copy(2));
    // Out-of-range sizes and numbers are encoded as given, so the decoder's own checks must refuse
    // them.
    Recovery_Copy bad_size = Sample_Copy(2);
    (*bad_size.Sprites)[9].Wide = 40;
    Recovery_Copy bad_number = Sample_Copy(2);
    bad_number.Act_Sprite = 500;

    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut short", {good.begin(), good.end() - 1}},
        {"one byte more",
         [&] {
             auto b = good;
             b.push_back(0);
             return b;
         }()},
        {"a flipped bit",
         [&] {
             auto b = good;
             // Only one byte inside the records changes. The length and tag stay right, so the
             // refusal has to come from the content.
             b[5000] ^= 4;
             return b;
         }()},
        {"another tag",
         [&] {
             auto b = good;
             b[0] = 'Q';
             return b;
         }()},
        {"a size outside 1..32", Encode_Recovery(bad_size)},
        {"a sprite outside the bank", Encode_Recovery(bad_number)},
    };
    for (const Case& c : cases)
        Expect_Refused(c.name, c.bytes);
}

// A copy without a file is written byte for byte as programs that kept no
// file wrote every copy (this length, tag and checksum), so each reads the
// other's.
TEST(Recovery_Copy, ACopyWithoutAFileKeepsTheEarlierLayout) {
    const std::vector<std::uint8_t> bytes = Encode_Recovery(Sample_Copy(1));
    ASSERT_EQ(bytes.size(), 2050032u);
    EXPECT_EQ(std::memcmp(bytes.data(), "PXMRECV1", 8), 0);
    // These eight bytes hold only for Sample_Copy(1) as it stands; changing that helper changes
    // them. The length, tag and checksum are pinned so that copies written by programs that kept
    // no file still read.
    const std::vector<std::uint8_t> checksum = {0x4d, 0xbd, 0x6e, 0xa5, 0x6b, 0xeb, 0x77, 0x61};
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 8, bytes.end()), checksum);
    const Recovery_Copy back = Decode_Recovery(bytes);
    Expect_Same(back, Sample_Copy(1));
    EXPECT_EQ(back.File, "");
    EXPECT_EQ(back.Format, std::nullopt);
}

// The fuzz target reads copies of a few sprites: they are the whole copy's
// bytes with fewer records, and only that number of them is accepted.
TEST(Recovery_Copy, ACopyOfAFewSpritesHasTheSameLayout) {
    Recovery_Copy copy = Sample_Copy(5);
    copy.File = "hero.bin";
    const std::vector<std::uint8_t> whole = Encode_Recovery(copy);
    const std::span<const TSprite> two = std::span(*copy.Sprites).first(2);
    const std::vector<std::uint8_t> bytes = Encode_Recovery(copy, two);
    // Two records of 4100 bytes follow 24 bytes of tag and state. These must equal the whole
    // copy's first bytes, byte for byte.
    constexpr std::size_t head = 24 + 2 * 4100; // tag, state and two sprites
    // After the head come the 8-byte checksum, 6 bytes ahead of the name, the 8 bytes of
    // "hero.bin", and 8 more at the end.
    ASSERT_EQ(bytes.size(), head + 8 + 6 + 8 + 8);
    EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + head, whole.begin()));

    TSprite back[3];
    const Recovery_State state = Decode_Recovery(bytes, std::span(back).first(2));
    EXPECT_EQ(state.File, "hero.bin");
    EXPECT_EQ(state.Act_Sprite, copy.Act_Sprite);
    EXPECT_TRUE(back[0] == two[0] && back[1] == two[1]);
    // A span of 1 or 3 sprites must be refused, because the number of records has to equal the
    // span's size.
    for (const std::size_t count : {1u, 3u})
        EXPECT_THROW(Decode_Recovery(bytes, std::span(back).first(count)), Error) << count;
}

// Each case must come back exactly after the file part is appended. The cases cover no format for
// a 2-colour import, a name with byte 0xFF and control bytes, and a name of exactly
// Recovery_Name_Limit bytes.
TEST(Recovery_Copy, TheFileAndItsFormatComeBack) {
    const struct {
        std::string file;
        std::optional<Pixel_Encoding> format;
    } cases[] = {
        {"/home/ann/hero.bin", Pixel_Encoding::ARGB1555},
        {"hero.bin", Pixel_Encoding::RGB565},
        {"/home/ann/font.fnt", std::nullopt}, // a 2-colour import
        {"/home/ann/\xff\x1b[2J odd name.bin", Pixel_Encoding::RGB565},
        {"/" + std::string(Recovery_Name_Limit - 1, 'a'), Pixel_Encoding::ARGB1555},
    };
    for (const auto& c : cases) {
        Recovery_Copy copy = Sample_Copy(3);
        copy.File = c.file;
        copy.Format = c.format;
        const std::vector<std::uint8_t> bytes = Encode_Recovery(copy);
        // Any copy that keeps a file is longer than the 2050032 bytes of a copy without one.
        // Failure messages show only the name's first 40 bytes.
        EXPECT_GT(bytes.size(), 2050032u) << c.file.substr(0, 40);
        const Recovery_Copy back = Decode_Recovery(bytes);
        Expect_Same(back, copy);
        EXPECT_EQ(back.File, c.file);
        EXPECT_EQ(back.Format, c.format) << c.file.substr(0, 40);
    }
    // A name no file can have is not kept.
    Recovery_Copy copy = Sample_Copy(3);
    // This name is Recovery_Name_Limit + 1 bytes, one over the limit. Both the name and the format
    // come back empty rather than being refused.
    copy.File = "/" + std::string(Recovery_Name_Limit, 'a');
    copy.Format = Pixel_Encoding::RGB565;
    const Recovery_Copy back = Decode_Recovery(Encode_Recovery(copy));
    EXPECT_EQ(back.File, "");
    EXPECT_EQ(back.Format, std::nullopt);
}

TEST(Recovery_Copy, DamagedFilePartsAreRefused) {
    Recovery_Copy copy = Sample_Copy(4);
    copy.File = "/home/ann/hero.bin";
    copy.Format = Pixel_Encoding::RGB565;
    const std::vector<std::uint8_t> good = Encode_Recovery(copy);
    // A copy without a file ends at this offset, so the file part starts here. The test flips its
    // byte 0 as the format and writes the name's length into bytes 2..5.
    constexpr std::size_t part = 2050032; // where the file's part starts
    const auto changed = [&](const std::function<void(std::vector<std::uint8_t>&)>& change) {
        std::vector<std::uint8_t> b = good;
        change(b);
        return b;
    };
    // Writes n little-endian into the four length bytes. "/home/ann/hero.bin" is 18 bytes, so a
    // length of 19 claims one byte more than the file holds.
    const auto name_length = [&](std::uint32_t n) {
        return changed([n](auto& b) {
            for (int i = 0; i < 4; ++i)
                b[part + 2 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n >> (8 * i));
        });
    };
    // Changed after good is encoded, so only the last case carries it. The explicit length 17
    // keeps the bytes after the NUL, which a plain C string would cut off.
    copy.File = std::string("/home/ann/a\0b.bin", 17);
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"cut short", {good.begin(), good.end() - 1}},
        {"one byte more", changed([](auto& b) { b.push_back(0); })},
        {"cut in the file's part", {good.begin(), good.begin() + part + 3}},
        {"a flipped bit in the name", changed([](auto& b) { b[part + 8] ^= 1; })},
        {"another format", changed([](auto& b) { b[part] ^= 3; })},
        {"a flipped bit in the bank", changed([](auto& b) { b[5000] ^= 4; })},
        {"a name of no bytes", name_length(0)},
        {"a name longer than it is", name_length(19)},
        {"a name above the limit", name_length(Recovery_Name_Limit + 1)},
        {"a name of 4 GB", name_length(0xFFFFFFFF)},
        {"a NUL in the name", Encode_Recovery(copy)},
    };
    for (const auto& c : cases)
        Expect_Refused(c.name, c.bytes);
}

// An absolute state folder gets "/pixmoor" appended. A null or relative one falls back to
// ".local/state/pixmoor" under home. With neither usable, the answer is empty.
TEST(Recovery_Copy, FolderFollowsTheStateConvention) {
    EXPECT_EQ(Recovery_Folder("/x/state", "/home/u"), "/x/state/pixmoor");
    EXPECT_EQ(Recovery_Folder(nullptr, "/home/u"), "/home/u/.local/state/pixmoor");
    EXPECT_EQ(Recovery_Folder("relative", "/home/u"), "/home/u/.local/state/pixmoor");
    EXPECT_EQ(Recovery_Folder("", nullptr), "");
}

// Folder() names a pixmoor folder that does not exist yet, so each test sees the slot create it.
// temp_ is declared first because folder_ is built from it.
class Recovery_Store : public ::testing::Test {
  protected:
    std::string Folder() const { return (temp_.Dir() / "pixmoor").string(); }
    test_support::Temp_Folder temp_;
    fs::path folder_ = temp_.Dir();
};

TEST_F(Recovery_Store, ACopyIsOfferedOnlyOnceItsProgramIsGone) {
    std::string path;
    {
        Recovery_Slot slot(Folder());
        EXPECT_FALSE(slot.Exists()) << "nothing is made before the first write";
        slot.Write(Sample_Copy(3));
        path = slot.Path();
        EXPECT_TRUE(slot.Exists());
        EXPECT_EQ(fs::status(Folder()).permissions() & fs::perms::all, fs::perms::owner_all);
        // The writer still runs: nobody else may take its copy.
        EXPECT_FALSE(Claim_Orphaned_Copy(Folder()));
        // A second program has a copy of its own.
        Recovery_Slot other(Folder());
        EXPECT_NE(other.Path(), slot.Path());
    }
    // The slot ended at the closing brace. Its copy is now orphaned and is offered at the path it
    // was written to.
    auto claimed = Claim_Orphaned_Copy(Folder());
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->Path(), path);
    // Held by this program now: a program starting meanwhile does not get it.
    EXPECT_FALSE(Claim_Orphaned_Copy(Folder()));
    Expect_Same(claimed->Read(), Sample_Copy(3));
    claimed->Discard();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(Claim_Orphaned_Copy(Folder()));
}

TEST_F(Recovery_Store, RemovedCopiesAndMissingFoldersOfferNothing) {
    EXPECT_FALSE(Claim_Orphaned_Copy(Folder()));
    {
        Recovery_Slot slot(Folder());
        slot.Write(Sample_Copy(4));
        // Remove deletes the copy but keeps the slot. Once the slot ends, the folder must hold no
        // file at all, lock included.
        slot.Remove();
        EXPECT_FALSE(slot.Exists());
    }
    EXPECT_FALSE(Claim_Orphaned_Copy(Folder()));
    EXPECT_TRUE(fs::is_empty(Folder())) << "no lock file is left behind";
}

TEST_F(Recovery_Store, TheNewestCopyComesFirstAndADamagedOneIsSetAside) {
    std::string older, newer;
    {
        Recovery_Slot a(Folder());
        a.Write(Sample_Copy(5));
        older = a.Path();
    }
    {
        Recovery_Slot b(Folder());
        b.Write(Sample_Copy(6));
        newer = b.Path();
    }
    // older is set an hour behind newer so the order does not depend on two writes landing in the
    // same clock tick. newer is then cut to three bytes.
    fs::last_write_time(older, fs::last_write_time(newer) - std::chrono::hours(1));
    std::ofstream(newer, std::ios::binary | std::ios::trunc) << "cut";

    // The newest copy is offered first even though it no longer reads. Set_Aside moves it to the
    // returned path, so the next claim reaches the older one.
    auto first = Claim_Orphaned_Copy(Folder());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Path(), newer);
    EXPECT_THROW(first->Read(), Error);
    const std::string aside = first->Set_Aside();
    EXPECT_TRUE(fs::exists(aside));
    EXPECT_FALSE(fs::exists(newer));

    auto second = Claim_Orphaned_Copy(Folder());
    ASSERT_TRUE(second);
    EXPECT_EQ(second->Path(), older);
    Expect_Same(second->Read(), Sample_Copy(5));
}

// lstat describes a link itself, not what it names. 07777 keeps the permission bits together with
// setuid, setgid and sticky. A failed lstat leaves info zeroed, giving 0.
mode_t Mode_Of(const std::string& path) {
    struct stat info {};
    ::lstat(path.c_str(), &info);
    return info.st_mode & 07777;
}

std::string Message_Of(const std::function<void()>& step) {
    try {
        step();
    } catch (const Error& e) {
        return e.what();
    }
    return "";
}

TEST_F(Recovery_Store, TheCopyIsPrivateWhateverTheUmask) {
    // A umask of 0 and a folder opened to 0777 beforehand test whether Write sets the modes
    // itself. After two writes the folder must be 0700, the copy 0600, and no entry may have any
    // group or other bit.
    const mode_t old_mask = ::umask(0);
    fs::create_directories(Folder());
    ::chmod(Folder().c_str(), 0777); // a folder of ours made open before
    Recovery_Slot slot(Folder());
    slot.Write(Sample_Copy(7));
    slot.Write(Sample_Copy(8)); // replaced, still private
    ::umask(old_mask);
    EXPECT_EQ(Mode_Of(Folder()), 0700u);
    EXPECT_EQ(Mode_Of(slot.Path()), 0600u);
    for (const auto& e : fs::directory_iterator(Folder()))
        EXPECT_EQ(Mode_Of(e.path()) & 077, 0u) << e.path();
}

// A state folder that is a link (to a shared folder, say) is neither used
// nor changed.
TEST_F(Recovery_Store, AFolderThatIsALinkIsNotUsed) {
    // shared is 0777 and holds a planted copy, and Folder() becomes a link to it. Both Write and
    // Claim_Orphaned_Copy must refuse, leave shared's mode as it is, and put the reason in
    // refused.
    const fs::path shared = folder_ / "shared";
    fs::create_directories(shared);
    ::chmod(shared.c_str(), 0777);
    fs::create_symlink(shared, Folder());
    std::ofstream(shared / "unsaved-1-1.pixmoor-recovery") << "planted";
    Recovery_Slot slot(Folder());
    EXPECT_EQ(Message_Of([&] { slot.Write(Sample_Copy(9)); }),
              "The recovery folder " + Folder() +
                  " is a link; copies are kept only in a folder of your own");
    EXPECT_EQ(Mode_Of(shared.string()), 0777u);
    std::vector<std::string> refused;
    EXPECT_FALSE(Claim_Orphaned_Copy(Folder(), &refused));
    EXPECT_EQ(refused, std::vector<std::string>{"The recovery folder " + Folder() +
                                                " is a link; copies are kept only in a folder "
                                                "of your own"});
}

TEST_F(Recovery_Store, AnotherUsersFolderOrCopyIsNotUsed) {
    if (!test_support::Is_Root()) GTEST_SKIP() << "needs root to give files to another user";
    // The copy is renamed to a fixed name so its path is known, then given to Other_User. Claiming
    // must skip it and say why.
    const std::string copy_of_theirs = Folder() + "/unsaved-1-1.pixmoor-recovery";
    {
        Recovery_Slot theirs(Folder());
        theirs.Write(Sample_Copy(10));
        fs::rename(theirs.Path(), copy_of_theirs);
    }
    ::chown(copy_of_theirs.c_str(), test_support::Other_User, test_support::Other_User);
    std::vector<std::string> refused;
    EXPECT_FALSE(Claim_Orphaned_Copy(Folder(), &refused));
    EXPECT_EQ(refused, std::vector<std::string>{"The recovery copy " + copy_of_theirs +
                                                " belongs to another user; it is not offered"});

    ::chown(Folder().c_str(), test_support::Other_User, test_support::Other_User);
    ::chmod(Folder().c_str(), 0777);
    // Next, the folder itself goes to Other_User and is opened to all. Claiming and Write must
    // give this same reason, and the folder's mode must stay at 0777.
    const std::string why = "The recovery folder " + Folder() +
                            " belongs to another user; no copy is kept there or taken from it";
    refused.clear();
    EXPECT_FALSE(Claim_Orphaned_Copy(Folder(), &refused));
    EXPECT_EQ(refused, std::vector<std::string>{why});
    Recovery_Slot slot(Folder());
    EXPECT_EQ(Message_Of([&] { slot.Write(Sample_Copy(11)); }), why);
    EXPECT_EQ(Mode_Of(Folder()), 0777u);
}

TEST_F(Recovery_Store, StaleLocksAreCleanedAndLiveOnesKept) {
    Recovery_Slot live(Folder());
    live.Write(Sample_Copy(12));
    live.Remove(); // a running program with nothing unsaved keeps its lock
    // Its name carries process number 1, which outlives the test, yet the file is removed. A
    // lock's name alone therefore does not keep it, while the live slot's lock stays.
    const std::string stale = Folder() + "/unsaved-1-1.lock";
    std::ofstream(stale) << "";
    EXPECT_FALSE(Claim_Orphaned_Copy(Folder()));
    EXPECT_FALSE(fs::exists(stale));
    std::size_t locks = 0;
    for (const auto& e : fs::directory_iterator(Folder()))
        locks += e.path().extension() == ".lock";
    EXPECT_EQ(locks, 1u) << "the running program's lock stays";
}

// A state folder's name is shown with its control bytes escaped, on one line.
TEST_F(Recovery_Store, MessagesShowControlBytesEscaped) {
    fs::create_directories(folder_);
    // A regular file with an escape sequence and a newline in its name stands where the state
    // folder goes, so Write fails and its message names that path.
    const std::string odd = (folder_ / "st\x1b[2J\nate").string();
    std::ofstream(odd) << "a file where the folder goes";
    Recovery_Slot slot(odd + "/pixmoor");
    const std::string message = Message_Of([&] { slot.Write(Sample_Copy(13)); });
    // Control bytes must appear as \x followed by two upper-case hex digits, and no raw escape
    // byte or newline may be left.
    EXPECT_NE(message.find("st\\x1B[2J\\x0Aate/pixmoor"), std::string::npos) << message;
    EXPECT_EQ(message.find_first_of("\x1b\n"), std::string::npos) << message;
}

} // namespace
} // namespace pixmoor::files
