// The libraries that draw text, loaded when a font is first loaded or a text first checked:
// SDL2_ttf, which draws what the framework does not lay out itself, HarfBuzz, which tells each
// character's script and category and shapes the text, and FreeType, which draws the glyphs. Their
// functions may be used once Load has succeeded. Private to the framework.
#ifndef ORRIVANE_TEXTLIBRARIES_H
#define ORRIVANE_TEXTLIBRARIES_H

#include "LazyLibrary.h"

#include <SDL2/SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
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
    function_p(hb_buffer_add_utf8) \
    function_p(hb_buffer_allocation_successful) \
    function_p(hb_buffer_clear_contents) \
    function_p(hb_buffer_create) \
    function_p(hb_buffer_destroy) \
    function_p(hb_buffer_get_glyph_infos) \
    function_p(hb_buffer_get_glyph_positions) \
    function_p(hb_buffer_set_direction) \
    function_p(hb_buffer_set_script) \
    function_p(hb_font_destroy) \
    function_p(hb_ft_font_changed) \
    function_p(hb_ft_font_create) \
    function_p(hb_ft_font_set_load_flags) \
    function_p(hb_shape) \
    function_p(hb_script_get_horizontal_direction) \
    function_p(hb_script_to_iso15924_tag) \
    function_p(hb_tag_to_string) \
    function_p(hb_unicode_funcs_get_default) \
    function_p(hb_unicode_general_category) \
    function_p(hb_unicode_script)

#define ORRIVANE_FREETYPE_FUNCTIONS(function_p) \
    function_p(FT_Done_Face) \
    function_p(FT_Done_FreeType) \
    function_p(FT_Init_FreeType) \
    function_p(FT_Load_Glyph) \
    function_p(FT_MulFix) \
    function_p(FT_New_Face) \
    function_p(FT_Render_Glyph) \
    function_p(FT_Set_Char_Size) \
    function_p(FT_Set_Charmap)
// clang-format on

struct TextFunctions
{
    ORRIVANE_TTF_FUNCTIONS(ORRIVANE_FUNCTION_SLOT)
    ORRIVANE_HARFBUZZ_FUNCTIONS(ORRIVANE_FUNCTION_SLOT)
    ORRIVANE_FREETYPE_FUNCTIONS(ORRIVANE_FUNCTION_SLOT)
};

class TextLibraries
{
public:
    static bool Load(std::string& reason_p);
    static const TextFunctions& Text();
};

#endif
