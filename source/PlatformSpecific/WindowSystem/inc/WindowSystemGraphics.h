// The window system's device and OpenGL rendering contexts and their pixel formats, included
// by WindowSystem.h.
#ifndef ORRIVANE_WINDOWSYSTEMGRAPHICS_H
#define ORRIVANE_WINDOWSYSTEMGRAPHICS_H

#include "WindowSystem.h"

// Passed by pointer to ChoosePixelFormat and SetPixelFormat. Field order and widths fix the
// record's layout, so a new, reordered or resized field shifts the ones after it.
struct PIXELFORMATDESCRIPTOR
{
    WORD nSize;
    WORD nVersion;
    DWORD dwFlags;
    BYTE iPixelType;
    BYTE cColorBits;
    BYTE cRedBits;
    BYTE cRedShift;
    BYTE cGreenBits;
    BYTE cGreenShift;
    BYTE cBlueBits;
    BYTE cBlueShift;
    BYTE cAlphaBits;
    BYTE cAlphaShift;
    BYTE cAccumBits;
    BYTE cAccumRedBits;
    BYTE cAccumGreenBits;
    BYTE cAccumBlueBits;
    BYTE cAccumAlphaBits;
    BYTE cDepthBits;
    BYTE cStencilBits;
    BYTE cAuxBuffers;
    BYTE iLayerType;
    BYTE bReserved;
    DWORD dwLayerMask;
    DWORD dwVisibleMask;
    DWORD dwDamageMask;
};
// Two WORDs and a DWORD take 8 bytes, twenty BYTEs reach offset 28, and three DWORDs end at 40.
// Since 28 is a multiple of 4, no padding is needed.
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "the pixel format record is 40 bytes");

// Pixel formats and buffer swaps.
#define PFD_DOUBLEBUFFER 0x00000001
#define PFD_STEREO 0x00000002
#define PFD_DRAW_TO_WINDOW 0x00000004
#define PFD_DRAW_TO_BITMAP 0x00000008
#define PFD_SUPPORT_GDI 0x00000010
#define PFD_SUPPORT_OPENGL 0x00000020
#define PFD_GENERIC_FORMAT 0x00000040
#define PFD_GENERIC_ACCELERATED 0x00001000
// The PFD_TYPE values are plain numbers for iPixelType, not bits to combine like the dwFlags
// values above.
#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1
#define PFD_MAIN_PLANE 0
#define WGL_SWAP_MAIN_PLANE 0x00000001

// Device and rendering contexts.
HDC GetDC(HWND hWnd);
int ReleaseDC(HWND hWnd, HDC hDC);
int ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd);
BOOL SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* ppfd);
HGLRC wglCreateContext(HDC hdc);
BOOL wglMakeCurrent(HDC hdc, HGLRC hglrc);
BOOL wglDeleteContext(HGLRC hglrc);
BOOL wglSwapLayerBuffers(HDC hdc, UINT fuFlags);

// An extension function of the current context's driver by name, null when it has none or no
// context is current. The layer's are "wglSwapIntervalEXT" (BOOL (int), FALSE for a negative
// interval or without a current context) and "wglGetSwapIntervalEXT" (int ()).
typedef INT_PTR(WINAPI* PROC)();
PROC wglGetProcAddress(LPCSTR lpszProc);

#endif
