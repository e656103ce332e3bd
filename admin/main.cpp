// The Admin program's entry on Linux: the product folder and the platform
// settings from the command line, then the Administrator's run. See Usage()
// for the options.
//
// Exit: 0 after the Administrator was closed; 1 when the start-up ended the
// program (a refused module-list repair, a failed airport-table rebuild,
// "update" without the fix-pack installer, an unsupported platform, no
// configuration files or product folders it cannot use) or a
// dialog-script step failed; 2 on a usage error.
#include <cstdio>
#include <cstring>
#include <string>

#include "admin/logbuild.h"
#include "admin/program.h"
#include "engine/core/usernotice.h"
#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/settings.h"
#include "platform/win/uiscript.h"
#include "platform/win/window.h"

namespace {

void Usage(FILE* to) {
    std::fprintf(to,
                 "usage: admin [--root <folder>] [msfs | update] [platform settings]\n"
                 "\n"
                 "The Administrator outside the simulator: the sheet of pages the Skyhollow module\n"
                 "opens, run from the product's Skyhollow\\bin folder. At its start it settles the\n"
                 "simulator and the root folder, checks the airport table and the simulator's module\n"
                 "list (dll.xml), and scans the voice sets and aircraft.\n"
                 "\n"
                 "  --root <folder>   the simulator's folder holding Skyhollow (drive C:); the program\n"
                 "                    runs in its Skyhollow\\bin (else in the current folder)\n"
                 "  msfs              the installer's word: MSFS mode (SUPPORTS 30 and its options)\n"
                 "  update            the installer's word: after an update, removes its fix-pack\n"
                 "                    installer (none there: the program ends with 1)\n"
                 "  -h, --help        this text\n"
                 "\n"
                 "The words are compared whole, case as written; anything else is ignored. The\n"
                 "dialogs follow --ui-script / --ui (platform settings); --answers answers the boxes.\n"
                 "\n"
                 "Exit: 0 after the Administrator was closed; 1 when the start-up ended the program\n"
                 "or a dialog-script step failed; 2 on a usage error.\n"
                 "\n"
                 "Platform settings:\n%s",
                 win::CommandLineSettingsHelp().c_str());
}

} // namespace

int main(int argc, char** argv) {
    if (const int end = win::StartCommandLine(argc, argv, "admin", Usage); end >= 0) return end;
    std::string commandLine;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        std::string root;
        if (arg == "--root" || arg.rfind("--root=", 0) == 0) {
            if (arg == "--root") {
                if (i + 1 >= argc) {
                    std::fprintf(stderr, "admin: --root needs a folder\nadmin: see admin --help\n");
                    return 2;
                }
                root = argv[++i];
            } else {
                root = arg.substr(7);
            }
            if (!win::ApplyRootFolder("admin", root)) return 2;
            continue;
        }
        if (arg.rfind("--", 0) == 0) {
            std::fprintf(stderr, "admin: unknown option '%s'\nadmin: see admin --help\n", arg.c_str());
            return 2;
        }
        // The words as Windows hands them over: one command line.
        if (!commandLine.empty()) commandLine += ' ';
        commandLine += arg;
    }
    // Ctrl-C and SIGTERM close the sheet as its close box would.
    win::CloseOnSignals();
    UseAdminLog();
    const AdminRunEnd end = RunAdministrator(commandLine.c_str());
    FlushUserNotices(stderr);
    if (win::UiScriptFailed()) return 1;
    if (end == AdminRunNoSheet) std::fprintf(stderr, "admin: the Administrator did not open (see its message)\n");
    return end == AdminRunDone ? 0 : 1;
}
