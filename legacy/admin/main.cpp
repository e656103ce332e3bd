// The older Administrator program on Linux: the product folder and the
// platform settings from the command line, then its run. See Usage().
//
// Exit: 0 after the Administrator was closed; 1 when it refused to run (no
// 32-bit Windows platform, no configuration files, a product folder it
// cannot use) or a dialog-script step failed; 2 on a usage error.
#include <cstdio>
#include <string>

#include "legacy/admin/sheet.h"
#include "platform/win/settings.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"

namespace {

void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: admin07 [--root <folder>] [platform settings]\n"
                 "\n"
                 "The older Administrator: the eight-page sheet that edits the older generation's\n"
                 "profile, airlines, aircraft and load maps, run from the product's Skyhollow\\bin\n"
                 "folder. At its start it settles FSX or FS2004 and the simulator folder (asking\n"
                 "when it cannot tell), adds the Skyhollow module to FSX's DLL.XML (keeping the\n"
                 "old list as DLLXML.BAK), and scans the voice folders and installed aircraft.\n"
                 "It logs to Skyhollow\\Config\\Qorm.log.\n"
                 "\n"
                 "  --root <folder>   the simulator's folder holding Skyhollow (drive C:); the program\n"
                 "                    runs in its Skyhollow\\bin (else in the current folder)\n"
                 "  -h, --help        this text\n"
                 "\n"
                 "The dialogs follow --ui-script / --ui (platform settings); --answers answers the boxes.\n"
                 "\n"
                 "Exit: 0 after the Administrator was closed; 1 when it refused to run (no 32-bit\n"
                 "platform, no configuration files, a product folder it cannot use) or a\n"
                 "dialog-script step failed; 2 on a usage error.\n"
                 "\n"
                 "Platform settings:\n%s",
                 win::CommandLineSettingsHelp().c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (const int end = win::StartCommandLine(argc, argv, "admin07", Usage); end >= 0) return end;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--root" || arg.rfind("--root=", 0) == 0) {
            std::string root;
            if (arg == "--root") {
                if (i + 1 >= argc) {
                    std::fprintf(stderr, "admin07: --root needs a folder\nadmin07: see admin07 --help\n");
                    return 2;
                }
                root = argv[++i];
            } else {
                root = arg.substr(7);
            }
            if (!win::ApplyRootFolder("admin07", root)) return 2;
            continue;
        }
        std::fprintf(stderr, "admin07: unknown argument '%s'\nadmin07: see admin07 --help\n", arg.c_str());
        return 2;
    }
    // Ctrl-C and SIGTERM close the sheet as its close box would.
    win::CloseOnSignals();
    if (legacy::WinMain() == 0) {
        std::fprintf(stderr, "admin07: Must run under 32-bit windows\n");
        return 1;
    }
    if (win::UiScriptFailed()) return 1;
    if (!legacy::AdministratorOpened()) {
        std::fprintf(stderr, "admin07: the Administrator did not open (see its message)\n");
        return 1;
    }
    return 0;
}
