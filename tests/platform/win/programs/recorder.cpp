// Stands in for an outside program: writes how it was started (its
// arguments, its folder and the platform settings it was given) to
// $SKH_RECORD_FILE, else "record.txt" in its folder, and exits with
// $SKH_RECORD_EXIT (default 0). One line each:
//   argc <n>
//   arg <i> <text>            every argv entry, argv[0] included
//   cwd <host folder>
//   env <NAME> <value>        SKH_DRIVES, SKH_CWD, SKH_SIM_SOCKET, SKH_TZ_MINUTES,
//                             SKH_REGISTRY, SKH_DOCUMENTS, SKH_APPDATA when set
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

int main(int argc, char** argv) {
    const char* file = std::getenv("SKH_RECORD_FILE");
    FILE* f = std::fopen(file && *file ? file : "record.txt", "w");
    if (!f) return 120;
    std::fprintf(f, "argc %d\n", argc);
    for (int i = 0; i < argc; ++i) std::fprintf(f, "arg %d %s\n", i, argv[i]);
    char cwd[4096];
    if (getcwd(cwd, sizeof cwd)) std::fprintf(f, "cwd %s\n", cwd);
    for (const char* name : {"SKH_DRIVES", "SKH_CWD", "SKH_SIM_SOCKET", "SKH_TZ_MINUTES", "SKH_REGISTRY", "SKH_DOCUMENTS",
                             "SKH_APPDATA"})
        if (const char* v = std::getenv(name)) std::fprintf(f, "env %s %s\n", name, v);
    std::fclose(f);
    const char* code = std::getenv("SKH_RECORD_EXIT");
    return code ? std::atoi(code) : 0;
}
