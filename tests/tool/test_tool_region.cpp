// from-png --region: only that part of a picture is cut, as if it were the
// whole picture.

#include "tool_fixture.h"

namespace pixmoor::tool::test {
namespace {

// A picture of wide x high pixels, each its own opaque colour from its place.
pictures::Sheet Picture(int wide, int high) {
    pictures::Sheet sheet{wide, high, {}, {}};
    for (int y = 0; y < high; ++y)
        for (int x = 0; x < wide; ++x)
            sheet.Pixels.push_back(0xFF000000u | RGB_To_Color(x * 8, y * 8, (x + y) * 4));
    return sheet;
}

TEST_F(Tool_Test, FromPngCutsOnlyTheRegionAsIfItWereTheWholePicture) {
    const auto codec = pictures::Make_Png_Codec();
    const pictures::Sheet whole = Picture(20, 11);
    // The region alone as a picture of its own: what --region must cut.
    pictures::Sheet part{8, 4, {}, {}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            part.Pixels.push_back(whole.At(3 + x, 5 + y));
    Write("whole.png", codec->Encode_Png(whole));
    Write("part.png", codec->Encode_Png(part));
    const Result cut = Run({"from-png", Path("whole.png"), Path("cut.bin"), "--format", "rgb565",
                            "--cell", "4x4", "--region", "3,5,8x4"});
    ASSERT_EQ(cut.Status, 0) << cut.Err;
    ASSERT_EQ(
        Run({"from-png", Path("part.png"), Path("part.bin"), "--format", "rgb565", "--cell", "4x4"})
            .Status,
        0);
    EXPECT_EQ(Read("cut.bin"), Read("part.bin"));
    EXPECT_EQ(Word_At(Read("cut.bin"), 0), 2); // two cells

    struct Case {
        std::string Region;
        int Status;
        std::string Message;
    };
    const Case refusals[] = {
        {"3,5", 2, "--region: \"3,5\" is not X,Y,WIDTHxHEIGHT, such as 8,8,256x128"},
        {"-1,0,4x4", 2, "is not X,Y,WIDTHxHEIGHT"},
        {"a,0,4x4", 2, "is not X,Y,WIDTHxHEIGHT"},
        {"0,0,4X4", 2, "is not X,Y,WIDTHxHEIGHT"},
        {"0,0,0x4", 2, "is not X,Y,WIDTHxHEIGHT"},
        {"17,0,4x4", 1, "the region 17,0,4x4 reaches past the picture of 20 x 11 pixels"},
        {"0,8,4x4", 1, "the region 0,8,4x4 reaches past the picture of 20 x 11 pixels"},
        {"0,0,20x11", 1, "does not divide"},
    };
    for (const Case& c : refusals) {
        const Result r = Run({"from-png", Path("whole.png"), Path("no.bin"), "--format", "rgb565",
                              "--cell", "4x4", "--region", c.Region});
        EXPECT_EQ(r.Status, c.Status) << c.Region;
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << c.Region << ": " << r.Err;
        EXPECT_FALSE(Exists("no.bin")) << c.Region;
    }
}

} // namespace
} // namespace pixmoor::tool::test
