// UTF-16 text files with their byte-order mark read as text and written
// back byte for byte; other files kept as their bytes.
#include "platform/win/bomtext.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Bytes(std::initializer_list<int> b) {
    std::string s;
    for (int x : b) s += static_cast<char>(x);
    return s;
}

} // namespace

TEST(BomText, DecodesAndEncodesBackByteForByte) {
    struct Case {
        const char* name;
        std::string file, text;
        win::BomEncoding encoding;
    } cases[] = {
        {"plain bytes, a UTF-8 mark kept", Bytes({0xEF, 0xBB, 0xBF, 'a', 0xE4}), Bytes({0xEF, 0xBB, 0xBF, 'a', 0xE4}),
         win::BomEncoding::Bytes},
        {"UTF-16LE", Bytes({0xFF, 0xFE, 'a', 0, 0xE4, 0, 0xAC, 0x20}), "a\xC3\xA4\xE2\x82\xAC",
         win::BomEncoding::Utf16Le},
        {"UTF-16BE", Bytes({0xFE, 0xFF, 0, 'a', 0, '\r', 0, '\n'}), "a\r\n", win::BomEncoding::Utf16Be},
        {"a pair beyond the basic plane", Bytes({0xFF, 0xFE, 0x3D, 0xD8, 0x00, 0xDE}), "\xF0\x9F\x98\x80",
         win::BomEncoding::Utf16Le},
        {"a lone surrogate and a zero unit", Bytes({0xFF, 0xFE, 0x00, 0xDC, 0, 0, 'b', 0}),
         std::string("\xED\xB0\x80\0b", 5), win::BomEncoding::Utf16Le},
        {"the mark alone", Bytes({0xFF, 0xFE}), "", win::BomEncoding::Utf16Le},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        win::BomEncoding encoding{};
        ASSERT_TRUE(win::DecodeBomText(c.file, &text, &encoding));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(encoding, c.encoding);
        EXPECT_EQ(win::EncodeBomText(text, encoding), c.file);
    }
    std::string text = "x";
    win::BomEncoding encoding{};
    EXPECT_FALSE(win::DecodeBomText(Bytes({0xFF, 0xFE, 'a', 0, 'b'}), &text, &encoding));
    EXPECT_EQ(text, "");
}

TEST(BomText, LineEndOfTheFirstLine) {
    EXPECT_STREQ(win::TextLineEnd("a\r\nb\n"), "\r\n");
    EXPECT_STREQ(win::TextLineEnd("a\nb\r\n"), "\n");
    EXPECT_STREQ(win::TextLineEnd("\nb"), "\n");
    EXPECT_STREQ(win::TextLineEnd("no end"), "\n");
}
