#pragma once
// What the admin page tests read back from the stand-in windows.
#include <string>
#include <vector>

#include "platform/win/dialogs.h"

// Every message box shown so far, as "caption | text".
inline std::vector<std::string> MessageBoxes() {
    std::vector<std::string> out;
    for (const win::DialogRecord& r : win::DialogLog())
        if (r.kind == "messagebox") out.push_back(r.caption + " | " + r.text);
    return out;
}

// A text quoted for a script step (its backslashes doubled).
inline std::string ScriptQuote(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        if (ch == '\\') out += '\\';
        out += ch;
    }
    return out + "\"";
}
