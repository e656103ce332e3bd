// A user text file read whole: a file taken comes back byte for byte when
// written in the encoding it came in; a file refused is never written over.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win/files.h"
#include "platform/win/paths.h"
#include "platform/win/textfile.h"

namespace {

// The folder is made and mapped as drive C once, on the first call, and kept for the rest of the
// run. mkdtemp writes the name over the X's, so tmpl has to be a writable array.
std::string Folder() {
    static std::string folder = [] {
        char tmpl[] = "/tmp/skh_fuzz_text_XXXXXX";
        const char* made = mkdtemp(tmpl);
        if (!made) std::abort();
        win::SetDriveMap('C', made);
        return std::string(made);
    }();
    return folder;
}

std::string ReadHost(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string host = Folder() + "/options.cfg";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(host, std::ios::binary | std::ios::trunc) << bytes;
    // Every input is written to the same path, so what was kept of the last one must be dropped
    // before the read.
    win::ForgetTextFiles();

    std::string text;
    win::TextEncoding encoding = win::TextPlain;
    win::FileRefusal why{};
    const int r = win::ReadTextFile("C:\\options.cfg", &text, &encoding, &why);
    if (r == 1) {
        if (why.Refused) __builtin_trap();
        if (win::EncodeText(text, encoding) != bytes) __builtin_trap();
        if (win::WriteFileAtomic("C:\\options.cfg", text) != 1) __builtin_trap();
        if (ReadHost(host) != bytes) __builtin_trap();
    } else {
        // The file was just written, so apart from 1 the sole answer accepted is -1, with the
        // refusal flagged and a reason that is not empty.
        if (r != -1 || !why.Refused || !why.Reason[0]) __builtin_trap();
        if (win::WriteFileAtomic("C:\\options.cfg", "DEFAULTS=1\n") != 0) __builtin_trap();
        if (ReadHost(host) != bytes) __builtin_trap();
    }
    return 0;
}
