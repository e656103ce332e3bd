// The committed bitmaps are what the generator draws, and the program's
// resource module finds them by id.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "face_art.h"
#include "platform/win/gdi.h"

namespace {

// Returns the file's whole content as bytes. A file that can't be opened gives an empty vector
// instead of an error, so a missing bitmap shows up as a mismatch against the drawn bytes, with
// its path printed.
std::vector<uint8_t> ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // These iterators copy raw bytes without skipping whitespace, and the default-built one marks
    // the end of the stream.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Compares whole encoded files, so a changed header byte fails as surely as a changed pixel. A
// failed encode ends the test at once, while a stale file is only recorded, so one run lists every
// stale bitmap it reaches.
TEST(Resources, CommittedBitmapsMatchTheGenerator)
{
    for (const art::BitmapArt& a : art::kAllArt) {
        std::vector<uint8_t> drawn;
        ASSERT_TRUE(art::EncodeArt(a.id, &drawn)) << a.id;
        std::string path = std::string(SKH_SOURCE_DIR) + "/resources/vexu/" + std::to_string(a.id) + ".bmp";
        EXPECT_EQ(ReadFile(path), drawn) << path << " is stale: rebuild with the 'resources' target";
    }
    for (const art::BitmapArt& a : art::kGaugeArt) {
        std::vector<uint8_t> drawn;
        ASSERT_TRUE(art::EncodeGaugeArt(a.id, &drawn)) << a.id;
        std::string path = std::string(SKH_SOURCE_DIR) + "/resources/vexub/" + std::to_string(a.id) + ".bmp";
        EXPECT_EQ(ReadFile(path), drawn) << path << " is stale: rebuild with the 'resources' target";
    }
    for (const art::BitmapArt& a : art::kCommArt) {
        std::vector<uint8_t> drawn;
        ASSERT_TRUE(art::EncodeCommArt(a.id, &drawn)) << a.id;
        std::string path = std::string(SKH_SOURCE_DIR) + "/resources/qorm/" + std::to_string(a.id) + ".bmp";
        EXPECT_EQ(ReadFile(path), drawn) << path << " is stale: rebuild with the 'resources' target";
    }
    // Both legacy folders are checked against the same table, so a given id must have identical
    // bytes in the two.
    for (const char* folder : {"legacy/qorm", "legacy/qorm9"})
        for (const art::BitmapArt& a : art::kLegacyArt) {
            std::vector<uint8_t> drawn;
            ASSERT_TRUE(art::EncodeLegacyArt(a.id, &drawn)) << a.id;
            std::string path = std::string(SKH_SOURCE_DIR) + "/resources/" + folder + "/" + std::to_string(a.id) + ".bmp";
            EXPECT_EQ(ReadFile(path), drawn) << path << " is stale: rebuild with the 'resources' target";
        }
    // An id outside the tables must be refused before the output is touched, since there is no
    // vector here to write to.
    EXPECT_FALSE(art::EncodeGaugeArt(9999, nullptr));
    EXPECT_FALSE(art::EncodeLegacyArt(9999, nullptr));
    EXPECT_FALSE(art::EncodeCommArt(9999, nullptr));
}

// Each module's bitmaps load by id at their sizes, and the gauge's face is
// the program's.
TEST(Resources, LoadedByIdAtTheirSizes)
{
    // Pairs a module's folder name with the table it must hold. The count travels separately
    // because a pointer to the table no longer knows its length.
    struct Set {
        const char* module;
        const art::BitmapArt* art;
        size_t count;
    };
    const Set sets[] = {{"VEXU", art::kAllArt, std::size(art::kAllArt)},
                        {"Vexub", art::kGaugeArt, std::size(art::kGaugeArt)},
                        {"Qorm", art::kCommArt, std::size(art::kCommArt)},
                        {"legacy/qorm", art::kLegacyArt, std::size(art::kLegacyArt)},
                        {"legacy/qorm9", art::kLegacyArt, std::size(art::kLegacyArt)}};
    for (const Set& set : sets) {
        win::HINSTANCE module = win::ResourceModule(set.module); // folder names match in any case
        for (size_t i = 0; i < set.count; ++i) {
            const art::BitmapArt& a = set.art[i];
            win::HBITMAP b = win::LoadBitmap(module, a.id);
            ASSERT_NE(b, nullptr) << set.module << " " << a.id;
            win::BITMAP info{};
            // GetObject returns the number of bytes it stored, so the full structure size shows
            // that the width and height below were filled in.
            ASSERT_EQ(win::GetObject(b, sizeof info, &info), int(sizeof info));
            EXPECT_EQ(info.bmWidth, a.width) << a.id;
            EXPECT_EQ(info.bmHeight, a.height) << a.id;
            win::DeleteObject(b);
        }
        EXPECT_EQ(win::LoadBitmap(module, 9999), nullptr);
    }
    win::HBITMAP program = win::LoadBitmap(win::ResourceModule("vexu"), art::kFace.id);
    win::HBITMAP gauge = win::LoadBitmap(win::ResourceModule("vexub"), art::kFace.id);
    ASSERT_NE(program, nullptr);
    ASSERT_NE(gauge, nullptr);
    // The two handles are separate bitmaps, so the pixels are compared rather than the handles.
    EXPECT_EQ(win::SurfaceOfBitmap(program)->rgba, win::SurfaceOfBitmap(gauge)->rgba);
    win::DeleteObject(program);
    win::DeleteObject(gauge);
}

// The face leaves the screen black for the program to draw on, and the
// lamp wells dark.
TEST(Resources, FaceScreenAndLampsAreDark)
{
    // The face comes straight from the generator here, so this test doesn't depend on the
    // committed files.
    win::HBITMAP face = art::DrawArt(art::kFace.id);
    ASSERT_NE(face, nullptr);
    const win::Surface* s = win::SurfaceOfBitmap(face);
    ASSERT_NE(s, nullptr);
    // Five sample points stand for the dark areas. A failure prints the coordinates of the point
    // that isn't black.
    for (win::POINT p : {win::POINT{55, 40}, win::POINT{313, 239}, win::POINT{184, 140}, win::POINT{300, 323},
                         win::POINT{343, 430}})
        EXPECT_EQ(win::SurfacePixel(*s, p.x, p.y), win::RGB(0, 0, 0)) << p.x << "," << p.y;
    // A key stands out from the case: key "1" against the case beside it.
    EXPECT_NE(win::SurfacePixel(*s, 58, 428), win::SurfacePixel(*s, 30, 428));
    // The surface was reached through this bitmap, so it is deleted only after the last pixel
    // read.
    win::DeleteObject(face);
}

} // namespace
