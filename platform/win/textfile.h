#pragma once
// User text files read whole, with their encoding, and the files a reader
// refused. A file that is there but could not be read whole is never
// written over, nor copied to a backup, while its refusal stands: the
// atomic writers and CopyFile (files.h) fail on it with access denied.
// A file that came with a byte-order mark is written back in its encoding
// by the atomic writers, whatever the writer put through stdio.
#include <cstdio>
#include <string>
#include <vector>

namespace win {

enum TextEncoding : int {
    TextPlain = 0,    // bytes as they are (ANSI or UTF-8 without a mark)
    TextUtf8Bom = 1,
    TextUtf16Le = 2,
    TextUtf16Be = 3,
};

// Why a file was refused, and where it is on the host: what the user is
// told, once.
struct FileRefusal {
    int Refused;           // 1 when the file is there and was refused
    char HostPath[1024];
    char Reason[160];
};

// Reads a whole text file. 1 read: `text` holds it as UTF-8 without the
// mark, `encoding` what it came in; 0 there is no such file; -1 refused:
// `why` says which file and why (cannot be opened, a read error, empty when
// `emptyRefused`, not text, UTF-16 without a byte-order mark, cut short),
// and the refusal stands until the file is read whole again.
int ReadTextFile(const char* winPath, std::string* text, TextEncoding* encoding, FileRefusal* why,
                 bool emptyRefused = true);
// ReadTextFile handed to a line reader: a stream over the decoded text
// (closed with fclose), nullptr when missing or refused (`why->Refused`).
FILE* OpenTextFile(const char* winPath, FileRefusal* why, bool emptyRefused = true);

// Refuses a file a reader found no use in (no line parsed, a record of
// the wrong size): recorded as ReadTextFile's refusals are and described
// in `why`. Returns -1.
int RefuseFile(const char* winPath, const char* reason, FileRefusal* why);
// A file a reader of its own (a binary one) read whole: any refusal of it
// is lifted.
void AcceptFile(const char* winPath);
// True while a refusal of this file (Windows path, or host path for the
// host form) stands.
bool FileRefused(const char* winPath);
bool HostFileRefused(const std::string& hostPath);
// The encoding a host file was read in (TextPlain when not known).
TextEncoding HostFileEncoding(const std::string& hostPath);
// The text in an encoding (UTF-8 input).
std::string EncodeText(const std::string& utf8, TextEncoding encoding);
// Forgets every refusal and encoding (a new run in the same process).
void ForgetTextFiles();

// "<host path>: <reason>", the line the user is shown.
std::string RefusalText(const FileRefusal& why);

// Called once for each file newly refused (a program shows it where its
// user looks); returns the listener it replaces.
using RefusalListener = void (*)(const FileRefusal& why);
RefusalListener SetRefusalListener(RefusalListener listener);
// A program hosting others' code (the simulator) names each refusal on its
// terminal as well, whichever listener tells it: "ERROR: <host path> cannot
// be read: <reason>; it is left as it is". nullptr: no terminal.
void SetRefusalTerminal(FILE* to);
// The refusals that stand, of files still there.
std::vector<FileRefusal> StandingRefusals();
// The text of a message box naming the files and their reasons.
std::string RefusalsMessage(const std::vector<FileRefusal>& refusals);

} // namespace win
