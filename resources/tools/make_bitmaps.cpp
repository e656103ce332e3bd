// Writes the device program's bitmaps into a resource folder:
//   make_bitmaps <folder>      (normally resources/vexu)
#include <cstdio>
#include <string>
#include <vector>

#include "face_art.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bitmaps <folder>\n");
        return 2;
    }
    for (const art::BitmapArt& a : art::kAllArt) {
        std::vector<uint8_t> bytes;
        if (!art::EncodeArt(a.id, &bytes)) {
            std::fprintf(stderr, "make_bitmaps: cannot draw %u\n", a.id);
            return 1;
        }
        std::string path = std::string(argv[1]) + "/" + std::to_string(a.id) + ".bmp";
        FILE* fp = std::fopen(path.c_str(), "wb");
        bool ok = fp && std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
        if (fp) ok = (std::fclose(fp) == 0) && ok;
        if (!ok) {
            std::fprintf(stderr, "make_bitmaps: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s %dx%d\n", path.c_str(), a.width, a.height);
    }
    return 0;
}
