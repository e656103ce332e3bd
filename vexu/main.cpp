// The device program's entry. For now it settles the root and the simulator,
// opens the program log and shows what the log holds.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/startup.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/settings.h"

namespace {

// --root <host folder>: that folder becomes drive C: and the program runs
// from the product's bin folder on it.
bool ApplyRoot(int& argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const char* value = nullptr;
        int used = 0;
        if (std::strcmp(argv[i], "--root") == 0 && i + 1 < argc) {
            value = argv[i + 1];
            used = 2;
        } else if (std::strncmp(argv[i], "--root=", 7) == 0) {
            value = argv[i] + 7;
            used = 1;
        }
        if (!value) continue;
        std::error_code ec;
        const std::filesystem::path host = std::filesystem::absolute(value, ec);
        win::SetDriveMap('C', ec ? std::string(value) : host.string());
        if (!win::SetCurrentDirectory("C:\\Skyhollow\\bin")) {
            std::fprintf(stderr, "vexu: no Skyhollow\\bin folder under %s\n", value);
            return false;
        }
        for (int k = i; k + used <= argc; ++k) argv[k] = argv[k + used];
        argc -= used;
        return true;
    }
    return true;
}

void PrintLog() {
    if (!Log.LogPath[0]) return;
    FILE* fp = win::OpenFile(Log.LogPath, "r");
    if (!fp) return;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0) std::fwrite(buf, 1, n, stdout);
    std::fclose(fp);
}

} // namespace

int main(int argc, char** argv) {
    win::ApplyCommandLineSettings(argc, argv);
    if (!ApplyRoot(argc, argv)) return 1;
    FindSimulator();
    CreateLog();
    PrintLog();
    return 0;
}
