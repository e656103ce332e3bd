// Writes the device program's bitmaps into a resource folder:
//   make_bitmaps <folder>           (normally resources/vexu)
//   make_bitmaps --gauge <folder>   the device gauge's (resources/vexub)
//   make_bitmaps --comm <folder>    the communicator gauge's (resources/qorm)
// Exit: 0 written, 1 a bitmap could not be drawn or written, 2 usage.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "face_art.h"

namespace {

constexpr char kUsage[] = "usage: make_bitmaps [--gauge | --comm] <folder>\n";

void Help()
{
    std::printf("%s"
                "\n"
                "Draws the cockpit device's bitmaps from code and writes them as <id>.bmp into the\n"
                "folder (normally resources/vexu; `cmake --build <dir> --target resources` runs it so).\n"
                "The device program reads them from SKH_RESOURCES (or --resources), by default the\n"
                "source tree's resources/ folder.\n"
                "\n"
                "  <folder>      an existing folder to write into\n"
                "  --gauge       the device gauge module's bitmaps instead (normally into\n"
                "                resources/vexub, where the panel finds the module's images)\n"
                "  --comm        the communicator gauge module's bitmaps instead (normally\n"
                "                into resources/qorm)\n"
                "  -h, --help    this text\n"
                "\n"
                "Exit: 0 written, 1 a bitmap could not be drawn or written, 2 a usage error.\n",
                kUsage);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
        Help();
        return 0;
    }
    // An option counts only with exactly three arguments. "--gauge" alone leaves argc at 2, is
    // taken for the folder below and ends as an unknown option with exit 2.
    const bool gauge = argc == 3 && std::strcmp(argv[1], "--gauge") == 0;
    const bool comm = argc == 3 && std::strcmp(argv[1], "--comm") == 0;
    if (argc != 2 && !gauge && !comm) {
        std::fprintf(stderr, "%smake_bitmaps: see make_bitmaps --help\n", kUsage);
        return 2;
    }
    const char* folder = argv[argc - 1];
    // A folder whose own name starts with a dash has to be passed as "./-name".
    if (folder[0] == '-') {
        std::fprintf(stderr, "make_bitmaps: unknown option '%s'\n%s", folder, kUsage);
        return 2;
    }
    // The folder must exist already, as nothing here creates it. stat follows symbolic links, so a
    // link to a folder is accepted.
    struct stat st {};
    if (::stat(folder, &st) != 0 || !S_ISDIR(st.st_mode)) {
        std::fprintf(stderr, "make_bitmaps: no folder '%s'\n", folder);
        return 2;
    }
    // The set and the encoder below must be picked by the same flags. The sets share ids: 2602 is
    // in both the gauge and the communicator set, so a mismatch could write another set's image
    // under a valid name.
    std::vector<art::BitmapArt> set;
    if (gauge) set.assign(std::begin(art::kGaugeArt), std::end(art::kGaugeArt));
    else if (comm) set.assign(std::begin(art::kCommArt), std::end(art::kCommArt));
    else set.assign(std::begin(art::kAllArt), std::end(art::kAllArt));
    for (const art::BitmapArt& a : set) {
        std::vector<uint8_t> bytes;
        const bool drawn = comm ? art::EncodeCommArt(a.id, &bytes)
                                : (gauge ? art::EncodeGaugeArt(a.id, &bytes) : art::EncodeArt(a.id, &bytes));
        if (!drawn) {
            std::fprintf(stderr, "make_bitmaps: cannot draw %u\n", a.id);
            // The run stops at the first failure, and bitmaps written before it stay in the
            // folder.
            return 1;
        }
        std::string path = std::string(folder) + "/" + std::to_string(a.id) + ".bmp";
        // "wb" empties an existing file of that name, so a rerun replaces the earlier bitmaps
        // without asking.
        FILE* fp = std::fopen(path.c_str(), "wb");
        bool ok = fp && std::fwrite(bytes.data(), 1, bytes.size(), fp) == bytes.size();
        // fclose stands first in the && so that the file is closed even after a short write. Its
        // result counts because buffered bytes may reach the disk only here, so a full disk can
        // show up as late as this.
        if (fp) ok = (std::fclose(fp) == 0) && ok;
        if (!ok) {
            std::fprintf(stderr, "make_bitmaps: cannot write %s\n", path.c_str());
            return 1;
        }
        std::printf("%s %dx%d\n", path.c_str(), a.width, a.height);
    }
    return 0;
}
