#pragma once
// Text files that may be UTF-16 (with their byte-order mark): decoded to
// UTF-8 for readers that look for ASCII markup, and written back in the
// encoding they came in. A code unit that is no character (a lone
// surrogate) is kept in the three-byte form, so decoding and encoding give
// the file's own bytes again.
#include <cstddef>
#include <cstdint>
#include <string>

namespace win {

enum class BomEncoding { Bytes, Utf16Le, Utf16Be };

// The file's bytes as text: bytes without a UTF-16 mark are the text as
// they are (a UTF-8 mark stays in it). False when a UTF-16 file does not
// end on a whole code unit (it cannot be read whole); *text is then empty.
bool DecodeBomText(const std::string& bytes, std::string* text, BomEncoding* encoding);

// The text in the encoding, its mark first for UTF-16.
std::string EncodeBomText(const std::string& text, BomEncoding encoding);

// The next character of a text at *i, moved past it: a UTF-8 sequence
// (a surrogate's three-byte form too, as decoding gives it), or a byte
// that starts none, which stands for the character of its own value (an
// ANSI character), so any text encodes.
uint32_t NextTextCodePoint(const std::string& text, size_t* i);

// The line end the text uses: "\r\n" when its first line feed follows a
// carriage return, else "\n".
const char* TextLineEnd(const std::string& text);

} // namespace win
