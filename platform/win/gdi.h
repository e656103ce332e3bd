#pragma once
// Drawing stand-in: device contexts over RGBA pixel surfaces (a window's
// client area or a memory bitmap), brushes, pens, fonts drawn with a
// built-in fixed glyph table scaled to the asked cell size, text, blits and
// bitmaps loaded from BMP files in the resource folder.
//
// Colours are COLORREF, 0x00BBGGRR. Everything runs on one thread.
// Handles are checked: a stale or foreign handle makes a call fail (return
// 0 / null) instead of touching freed memory.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/win/types.h"

namespace win {

using COLORREF = uint32_t;
using BOOL = int;

constexpr COLORREF RGB(int r, int g, int b)
{
    return COLORREF(uint8_t(r)) | (COLORREF(uint8_t(g)) << 8) | (COLORREF(uint8_t(b)) << 16);
}
constexpr int GetRValue(COLORREF c) { return int(c & 0xFF); }
constexpr int GetGValue(COLORREF c) { return int((c >> 8) & 0xFF); }
constexpr int GetBValue(COLORREF c) { return int((c >> 16) & 0xFF); }
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;

struct POINT {
    int x;
    int y;
};
struct SIZE {
    int cx;
    int cy;
};
struct RECT {
    int left;
    int top;
    int right;
    int bottom;
};

inline bool operator==(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}
BOOL SetRect(RECT* r, int left, int top, int right, int bottom);
BOOL SetRectEmpty(RECT* r);
BOOL IsRectEmpty(const RECT* r);
BOOL EqualRect(const RECT* a, const RECT* b);
BOOL PtInRect(const RECT* r, POINT p);
BOOL IntersectRect(RECT* out, const RECT* a, const RECT* b); // 0 and empty when apart
BOOL UnionRect(RECT* out, const RECT* a, const RECT* b);     // bounding box
BOOL OffsetRect(RECT* r, int dx, int dy);
BOOL InflateRect(RECT* r, int dx, int dy);

// ---- Objects ---------------------------------------------------------------
// One handle type for every drawing object, as SelectObject and
// DeleteObject take any of them.
struct GdiObject;
using HGDIOBJ = GdiObject*;
using HBRUSH = GdiObject*;
using HPEN = GdiObject*;
using HFONT = GdiObject*;
using HBITMAP = GdiObject*;
struct DeviceContext;
using HDC = DeviceContext*;

// The resource module a bitmap or a window class belongs to; each module's
// resources are the files of one folder (see SetResourceRoot).
struct Instance;
using HINSTANCE = Instance*;

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int HOLLOW_BRUSH = NULL_BRUSH;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int OEM_FIXED_FONT = 10;
constexpr int ANSI_FIXED_FONT = 11;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEVICE_DEFAULT_FONT = 14;
constexpr int SYSTEM_FIXED_FONT = 16;
constexpr int DEFAULT_GUI_FONT = 17;
// Stock objects are never freed; deleting one is a harmless no-op.
HGDIOBJ GetStockObject(int which);

// System colours (GetSysColor) and the class-background form
// "(HBRUSH)(COLOR_x + 1)" that FillRect also accepts.
constexpr int COLOR_SCROLLBAR = 0;
constexpr int COLOR_BACKGROUND = 1;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNTEXT = 18;
COLORREF GetSysColor(int index);
HBRUSH SysColorBrush(int index); // the "(HBRUSH)(index + 1)" value

HBRUSH CreateSolidBrush(COLORREF color);

constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;   // drawn solid
constexpr int PS_DOT = 2;    // drawn solid
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;
HPEN CreatePen(int style, int width, COLORREF color);

struct LOGFONT {
    int lfHeight;
    int lfWidth;
    int lfEscapement;
    int lfOrientation;
    int lfWeight;
    uint8_t lfItalic;
    uint8_t lfUnderline;
    uint8_t lfStrikeOut;
    uint8_t lfCharSet;
    uint8_t lfOutPrecision;
    uint8_t lfClipPrecision;
    uint8_t lfQuality;
    uint8_t lfPitchAndFamily;
    char lfFaceName[32];
};
constexpr int LF_FACESIZE = 32;
constexpr int FW_DONTCARE = 0;
constexpr int FW_THIN = 100;
constexpr int FW_EXTRALIGHT = 200;
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr uint8_t ANSI_CHARSET = 0;
constexpr uint8_t DEFAULT_CHARSET = 1;
constexpr uint8_t OEM_CHARSET = 255;
constexpr uint8_t FIXED_PITCH = 1;
constexpr uint8_t FF_MODERN = 0x30;

// Every font is drawn with the built-in fixed glyphs whatever its face; the
// face is kept and reported back. The cell is |lfHeight| high (12 when 0)
// and lfWidth wide (about half the height when 0). Weights from 600 are
// drawn bold; underline and strike-out are drawn.
HFONT CreateFontIndirect(const LOGFONT* lf);
HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, unsigned italic,
                 unsigned underline, unsigned strikeOut, unsigned charSet, unsigned outPrecision,
                 unsigned clipPrecision, unsigned quality, unsigned pitchAndFamily, const char* face);

struct BITMAP {
    int bmType;
    int bmWidth;
    int bmHeight;
    int bmWidthBytes;
    uint16_t bmPlanes;
    uint16_t bmBitsPixel;
    void* bmBits;
};
struct LOGBRUSH {
    unsigned lbStyle;  // BS_SOLID 0, BS_NULL 1
    COLORREF lbColor;
    uintptr_t lbHatch;
};
struct LOGPEN {
    unsigned lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};
constexpr unsigned BS_SOLID = 0;
constexpr unsigned BS_NULL = 1;

// Fills `out` with the object's description (LOGFONT, BITMAP, LOGBRUSH,
// LOGPEN) when `size` holds it; returns the bytes written, or the size
// needed when out is null; 0 for a bad handle or a short buffer.
int GetObject(HGDIOBJ obj, int size, void* out);
// Frees the object. An object still selected into a device context is
// freed once the last one lets go of it; its handle is dead at once.
BOOL DeleteObject(HGDIOBJ obj);

// Bitmaps. Pixels are 32-bit RGBA in memory whatever the file had.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height); // black
HBITMAP CreateBitmapRgb(int width, int height, COLORREF fill);
// Resource bitmaps: "<resource root>/<module>/<id>.bmp" (any case).
HBITMAP LoadBitmap(HINSTANCE module, unsigned id);
// A BMP file by host path, or BMP bytes: 8-bit (palette) and 24- or 32-bit
// uncompressed, bottom-up or top-down. Null for anything else, or for a
// file whose sizes do not add up.
HBITMAP LoadBitmapFile(const std::string& hostPath);
HBITMAP DecodeBmp(const uint8_t* data, size_t size);
// Writes a 24-bit BMP, or an 8-bit one (when the bitmap has at most 256
// colours and bits is 8). 1 on success.
int SaveBitmapBmp(HBITMAP bmp, const std::string& hostPath, int bits = 24);
int EncodeBmp(HBITMAP bmp, int bits, std::vector<uint8_t>* out);

// ---- Resource modules ------------------------------------------------------
// The resource root: SetResourceRoot, else SKH_RESOURCES, else the
// repository's resources/ folder. A module's resources are in the folder
// named for it: ResourceModule("vexu") -> "<root>/vexu/".
void SetResourceRoot(const std::string& hostFolder); // "" goes back to the default
std::string ResourceRoot();
HINSTANCE ResourceModule(const char* name);          // never freed
std::string ResourceFolder(HINSTANCE module);        // "" for a bad handle

// ---- Device contexts -------------------------------------------------------
// GetDC/BeginPaint give a window's client-area context (window.h);
// ReleaseDC/EndPaint give it back. A window whose class has CS_OWNDC keeps
// one context whose selections and colours last between paints.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
HDC CreateCompatibleDC(HDC like); // memory context, a 1x1 bitmap selected
BOOL DeleteDC(HDC dc);
// Returns the object of the same kind selected before; null on a bad
// handle, or for a bitmap that another context already holds.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);
HGDIOBJ GetCurrentObject(HDC dc, unsigned kind);
constexpr unsigned OBJ_PEN = 1;
constexpr unsigned OBJ_BRUSH = 2;
constexpr unsigned OBJ_FONT = 6;
constexpr unsigned OBJ_BITMAP = 7;

constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int TECHNOLOGY = 2;
constexpr int PHYSICALWIDTH = 110;
constexpr int PHYSICALHEIGHT = 111;
constexpr int DT_RASDISPLAY = 1;
constexpr int DT_RASPRINTER = 2;
// The screen: 96 dpi, 32 bits, the virtual screen size. A printer's
// context (print.h): its resolution and page in printer dots.
int GetDeviceCaps(HDC dc, int index);

// Graphics mode, world transform, origins and saved states are kept and
// reported as set; drawing applies none of them (the programs only set the
// identity and zero origins).
constexpr int GM_COMPATIBLE = 1;
constexpr int GM_ADVANCED = 2;
constexpr unsigned MWT_IDENTITY = 1;
constexpr unsigned MWT_LEFTMULTIPLY = 2;
constexpr unsigned MWT_RIGHTMULTIPLY = 3;
struct XFORM {
    float eM11, eM12, eM21, eM22, eDx, eDy;
};
int SetGraphicsMode(HDC dc, int mode);   // the old mode, 0 on failure
int GetGraphicsMode(HDC dc);
BOOL SetWorldTransform(HDC dc, const XFORM* x);  // GM_ADVANCED only
BOOL GetWorldTransform(HDC dc, XFORM* out);
BOOL ModifyWorldTransform(HDC dc, const XFORM* x, unsigned mode);
BOOL SetViewportOrgEx(HDC dc, int x, int y, POINT* old);
BOOL SetWindowOrgEx(HDC dc, int x, int y, POINT* old);
int SaveDC(HDC dc);                 // the level saved, 0 on failure
BOOL RestoreDC(HDC dc, int level);  // -1: the last saved
// a * b / c rounded, -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c);

COLORREF SetTextColor(HDC dc, COLORREF color); // the old colour
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);

constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_UPDATECP = 1;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;
unsigned SetTextAlign(HDC dc, unsigned align);
unsigned GetTextAlign(HDC dc);

// Clipping: a context draws only inside its surface and its clip
// rectangle (the update rectangle during a paint).
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, RECT* out);
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

// ---- Drawing ---------------------------------------------------------------
int FillRect(HDC dc, const RECT* r, HBRUSH brush);  // r.left..r.right-1
int FrameRect(HDC dc, const RECT* r, HBRUSH brush); // one-pixel border
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseW, int ellipseH);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL MoveToEx(HDC dc, int x, int y, POINT* old);
BOOL LineTo(HDC dc, int x, int y); // the end point itself is not drawn
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
COLORREF GetPixel(HDC dc, int x, int y); // CLR_INVALID outside the surface

constexpr unsigned SRCCOPY = 0x00CC0020;
constexpr unsigned SRCPAINT = 0x00EE0086;
constexpr unsigned SRCAND = 0x008800C6;
constexpr unsigned SRCINVERT = 0x00660046;
constexpr unsigned NOTSRCCOPY = 0x00330008;
constexpr unsigned PATCOPY = 0x00F00021;
constexpr unsigned DSTINVERT = 0x00550009;
constexpr unsigned BLACKNESS = 0x00000042;
constexpr unsigned WHITENESS = 0x00FF0062;
BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, unsigned rop);
BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh, unsigned rop);
BOOL PatBlt(HDC dc, int x, int y, int w, int h, unsigned rop);

// ---- Text ------------------------------------------------------------------
struct TEXTMETRIC {
    int tmHeight;
    int tmAscent;
    int tmDescent;
    int tmInternalLeading;
    int tmExternalLeading;
    int tmAveCharWidth;
    int tmMaxCharWidth;
    int tmWeight;
    int tmOverhang;
    int tmDigitizedAspectX;
    int tmDigitizedAspectY;
    char tmFirstChar;
    char tmLastChar;
    char tmDefaultChar;
    char tmBreakChar;
    uint8_t tmItalic;
    uint8_t tmUnderlined;
    uint8_t tmStruckOut;
    uint8_t tmPitchAndFamily;
    uint8_t tmCharSet;
};
BOOL GetTextMetrics(HDC dc, TEXTMETRIC* out);
BOOL GetTextExtentPoint32(HDC dc, const char* text, int length, SIZE* out);
int GetTextFace(HDC dc, int size, char* out); // length copied (cut to fit)

BOOL TextOut(HDC dc, int x, int y, const char* text, int length);
constexpr unsigned ETO_OPAQUE = 0x2;
constexpr unsigned ETO_CLIPPED = 0x4;
BOOL ExtTextOut(HDC dc, int x, int y, unsigned options, const RECT* r, const char* text, unsigned length,
                const int* dx);

constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;   // with DT_SINGLELINE only
constexpr unsigned DT_BOTTOM = 0x8;    // with DT_SINGLELINE only
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;
// Draws text in a rectangle: lines split at "\n" ("\r\n"), each aligned
// left, centred or right; vertical placement only in single-line mode;
// clipped to the rectangle unless DT_NOCLIP; "&x" is a mnemonic (the "&" is
// not drawn, "&&" draws one) unless DT_NOPREFIX. length -1 means up to the
// zero. Returns the height drawn; DT_CALCRECT only measures into *r.
int DrawText(HDC dc, const char* text, int length, RECT* r, unsigned format);

// ---- Surfaces (for frames and tests) -------------------------------------
// Text drawn on a surface, kept so a text grid can be dumped. A record
// disappears when later drawing covers it whole.
struct TextRecord {
    int left;
    int top;
    int right;
    int bottom;
    int cellWidth;
    int cellHeight;
    COLORREF color;
    bool opaque;
    std::string text;
    RECT shown; // the part that reached the surface
};
struct Surface {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba; // width * height * 4, row by row from the top
    std::vector<TextRecord> texts;
};
const Surface* SurfaceOfDC(HDC dc);
const Surface* SurfaceOfBitmap(HBITMAP bmp);
COLORREF SurfacePixel(const Surface& s, int x, int y); // CLR_INVALID outside

// Tests: frees every object and context that is not stock.
void ResetGdi();

// ---- Used by window.cpp ----------------------------------------------------
namespace gdi_detail {
void ResizeSurface(Surface* s, int width, int height, COLORREF fill);
HDC CreateWindowDC(HWND window, Surface* s); // a context drawing on a window
void SetDCClip(HDC dc, const RECT* clip);    // null: the whole surface
bool IsLiveDC(HDC dc);
bool IsWindowDCOf(HDC dc, HWND window);      // a client-area context of that window
void ForgetWindowDCs(HWND window);           // the window is gone
bool BrushColor(HBRUSH brush, COLORREF* color); // false for a hollow or bad brush
// A printer's context over a white page of pageW x pageH printer dots kept
// at 1/scale: coordinates and font cells are divided by scale on the page.
HDC CreatePrinterContext(int dpi, int scale, int pageW, int pageH);
bool IsPrinterDC(HDC dc);
uint64_t DCSerial(HDC dc);      // unique for every context made; 0 for a dead one
Surface* PrinterPage(HDC dc);   // the page a printer's context draws on
int PrinterScale(HDC dc);
// The built-in glyph of a character: 9 rows of 5 bits (bit 4 leftmost);
// rows 7 and 8 are below the base line. Null for a blank.
const uint8_t* Glyph(unsigned char c);
constexpr int GlyphCols = 5;
constexpr int GlyphRows = 9;
} // namespace gdi_detail

} // namespace win
