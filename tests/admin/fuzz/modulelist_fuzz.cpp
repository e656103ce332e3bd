// The module list check and repair: the input's first byte answers the
// repair question ('y' yes, anything else no), the rest is the dll.xml.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "admin/modulelist.h"
#include "engine/state/folders.h"
#include "engine/state/simkind.h"
#include "platform/win/bomtext.h"
#include "platform/win/dialogs.h"
#include "platform/win/paths.h"
#include "platform/win/shell.h"
#include "fuzz_check.h"

namespace {

std::filesystem::path& Tree() {
    static std::filesystem::path tree;
    return tree;
}

void RemoveTree() {
    std::error_code ec;
    std::filesystem::remove_all(Tree(), ec);
}

std::string Read(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (Tree().empty()) {
        // Memory-backed when there is such a folder: every repair syncs
        // its files, which a disk makes slow.
        char shm[] = "/dev/shm/skh_fuzz_XXXXXX";
        char tmp[] = "/tmp/skh_fuzz_XXXXXX";
        char* tmpl = mkdtemp(shm);
        if (!tmpl) tmpl = mkdtemp(tmp);
        if (!tmpl) std::abort();
        Tree() = tmpl;
        std::atexit(RemoveTree);
    }
    const std::filesystem::path fsx = Tree() / "AppData/Microsoft/FSX";
    std::error_code ec;
    std::filesystem::remove_all(Tree(), ec);
    std::filesystem::create_directories(fsx);
    std::filesystem::create_directories(Tree() / "SIM/Skyhollow/bin");
    win::ClearDriveMaps();
    win::SetDriveMap('C', Tree().string());
    win::SetAppDataFolder("C:\\AppData");
    ResetFolderState();
    ResetSimKind();
    Sim.SimVersion = 10;
    std::snprintf(Folders.RootFolder, sizeof Folders.RootFolder, "C:\\SIM\\");

    const bool yes = size > 0 && data[0] == 'y';
    const std::string text = size > 0 ? std::string(reinterpret_cast<const char*>(data) + 1, size - 1) : "";
    std::ofstream(fsx / "dll.xml", std::ios::binary) << text;

    // The pure repair: it holds both entries and a second one changes nothing.
    const int found = ModuleListEntries(text);
    FUZZ_CHECK(found >= 0 && found <= MODULE_BOTH);
    const std::string repaired = RepairModuleList(text, found);
    FUZZ_CHECK(ModuleListEntries(repaired) == MODULE_BOTH);
    FUZZ_CHECK(RepairModuleList(repaired, MODULE_BOTH) == repaired);

    // A UTF-16 list is read as its text; one cut inside a character, and a
    // document of another type than Launch, get only a message.
    std::string decoded;
    win::BomEncoding encoding = win::BomEncoding::Bytes;
    const bool whole = win::DecodeBomText(text, &decoded, &encoding);
    if (whole) FUZZ_CHECK(win::EncodeBomText(decoded, encoding) == text);
    std::string narrow(text);
    std::erase(narrow, '\0');
    const int seen = whole ? ModuleListEntries(decoded) : ModuleListEntries(narrow);
    const bool asks = seen != MODULE_BOTH && whole && IsLaunchList(decoded);
    win::ClearAnswers();
    win::ClearDialogLog();
    win::PushAnswers(!asks ? "ok,ok" : yes ? "yes,ok,ok" : "no,ok");
    const int rc = CheckModuleList();
    const std::string after = Read(fsx / "dll.xml");
    if (seen == MODULE_BOTH) {
        FUZZ_CHECK(rc == 0 && after == text);
        FUZZ_CHECK(!std::filesystem::exists(fsx / "Skyhollow-backup-dll.xml"));
    } else if (!asks) {
        // Never rewritten, and no backup made.
        FUZZ_CHECK(after == text);
        FUZZ_CHECK(!std::filesystem::exists(fsx / "Skyhollow-backup-dll.xml"));
        FUZZ_CHECK(rc == (!whole && seen ? 0 : 1));
    } else {
        FUZZ_CHECK(Read(fsx / "Skyhollow-backup-dll.xml") == text);
        FUZZ_CHECK(rc == (yes ? 0 : 1));
        FUZZ_CHECK(after == (yes ? win::EncodeBomText(RepairModuleList(decoded, seen), encoding) : text));
    }
    win::ClearAnswers();
    win::ClearDialogLog();
    return 0;
}
