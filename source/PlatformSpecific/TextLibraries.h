// The libraries that draw text, loaded when a font is first loaded or a text first checked:
// SDL2_ttf, which lays out and draws it, and HarfBuzz, which tells each character's script and
// category. Their functions may be used once Load has succeeded. Private to the framework.
#ifndef ORRIVANE_TEXTLIBRARIES_H
#define ORRIVANE_TEXTLIBRARIES_H

#include "LazyLibrary.h"

#include <SDL2/SDL_ttf.h>
#include <hb.h>

// One function a line.
// clang-format off
#define ORRIVANE_TTF_FUNCTIONS(function_p) \
    function_p(TTF_CloseFont) \
    function_p(TTF_GlyphIsProvided32) \
    function_p(TTF_GlyphMetrics32) \
    function_p(TTF_Init) \
    function_p(TTF_OpenFont) \
    function_p(TTF_Quit) \
    function_p(TTF_RenderUTF8_Blended) \
    function_p(TTF_SetFontDirection) \
    function_p(TTF_SetFontScriptName) \
    function_p(TTF_SizeUTF8)

#define ORRIVANE_HARFBUZZ_FUNCTIONS(function_p) \
    function_p(hb_script_get_horizontal_direction) \
    function_p(hb_script_to_iso15924_tag) \
    function_p(hb_tag_to_string) \
    function_p(hb_unicode_funcs_get_default) \
    function_p(hb_unicode_general_category) \
    function_p(hb_unicode_script)
// clang-format on

struct TextFunctions
{
    ORRIVANE_TTF_FUNCTIONS(ORRIVANE_FUNCTION_SLOT)
    ORRIVANE_HARFBUZZ_FUNCTIONS(ORRIVANE_FUNCTION_SLOT)
};

class TextLibraries
{
public:
    static bool Load(std::string& reason_p);
    static const TextFunctions& Text();
};

#endif
