// Loading fonts: the default font at the sizes asked, and files and sizes that are refused
// with the file and the fault named while the font loaded before stays.
#include "FontQRV.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "ReferenceText.h"
#include "TestFrames.h"
#include "TextureQRV.h"

#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <random>

namespace
{
// The tests write their fonts under bare relative names, and the load errors are expected to quote
// those same names.
class FontQRVTest : public FreshDirectory
{
};

// Where a table of the default font lies, from its directory.
std::pair<std::size_t, std::size_t> TableOf(const std::string& font_p, const std::string& tag_p)
{
    // Reads four bytes as a big-endian number, the byte order of font files. The cast to unsigned
    // char keeps bytes above 0x7F from being sign-extended and spoiling the higher bits.
    auto field_l = [&font_p](std::size_t at_p) {
        std::size_t value_l = 0;
        for (std::size_t byte_l = at_p; byte_l < at_p + 4; ++byte_l)
        {
            value_l = value_l << 8 | static_cast<unsigned char>(font_p[byte_l]);
        }
        return value_l;
    };
    // The table count is the 16-bit field at byte 4, so it lands in the upper half of the four
    // bytes read: 0x00140100 >> 16 gives 20.
    std::size_t tables_l = field_l(4) >> 16;
    for (std::size_t table_l = 0; table_l < tables_l; ++table_l)
    {
        // A 12-byte header comes first, then 16 bytes per table: tag, checksum, offset, length.
        // Record 1 starts at byte 28, so its offset is read at 36 and its length at 40.
        std::size_t record_l = 12 + 16 * table_l;
        if (font_p.compare(record_l, 4, tag_p) == 0)
        {
            return {field_l(record_l + 8), field_l(record_l + 12)};
        }
    }
    // A tag that is not in the directory gives an empty range, which WithTableZeroed turns into an
    // unchanged copy.
    return {0, 0};
}

// The font with its glyphs' offsets read as the other format: most glyphs cannot be loaded.
std::string WithLocationsMisread(std::string font_p)
{
    const std::size_t format_l = TableOf(font_p, "head").first + 51;
    font_p[format_l] = static_cast<char>(font_p[format_l] ^ 1);
    return font_p;
}

// Works on its own copy and overwrites the table with as many zero bytes. The file length, the
// directory and the other tables stay as they were, so the font is not truncated and only the
// content of that table is bad.
std::string WithTableZeroed(std::string font_p, const std::string& tag_p)
{
    std::pair<std::size_t, std::size_t> table_l = TableOf(font_p, tag_p);
    font_p.replace(table_l.first, table_l.second, std::string(table_l.second, '\0'));
    return font_p;
}

TEST_F(FontQRVTest, DefaultFontLoadsAtThePixelSizeAsked)
{
    WithRenderingContext([] {
        int previousHeight_l = 0;
        // The sizes must rise, because each height is compared with the one before.
        for (int size_l : {1, 12, 24, 48, 96, FontQRV::largestPixelSize_c})
        {
            SCOPED_TRACE(size_l);
            // A new font for each size, so that FontLoaded can be seen to be false before the
            // load.
            FontQRV font_l;
            EXPECT_FALSE(font_l.FontLoaded());
            ASSERT_TRUE(font_l.LoadDefaultFont(size_l)) << font_l.GetLoadError();
            EXPECT_TRUE(font_l.FontLoaded());
            EXPECT_EQ(font_l.GetPixelSize(), size_l);
            EXPECT_EQ(font_l.GetLoadError(), "");
            TextureQRV texture_l;
            ASSERT_TRUE(texture_l.LoadText(&font_l, "Hg")) << texture_l.GetLoadError();
            // DejaVu Sans's lines are 1.164 em high.
            EXPECT_NEAR(texture_l.GetHeight(), size_l * 1.164, 1.5);
            // The previous height starts at 0, so even the one-pixel font must give a texture with
            // some height.
            EXPECT_GT(texture_l.GetHeight(), previousHeight_l);
            previousHeight_l = texture_l.GetHeight();
        }
    });
}

// One load that must fail. The name is both the path to load and the text quoted in the error,
// make puts the file in place, and fault is a part of the message rather than the whole of it.
struct RefusedFont
{
    const char* name;
    int pixelSize;
    // Does nothing where the file should be missing, or where the default font is used and only
    // the size is wrong.
    std::function<void()> make;
    const char* fault;
};

TEST_F(FontQRVTest, RefusedFontsNameTheFileAndKeepTheFontLoadedBefore)
{
    const std::string dejaVu_l = ReadBytes(FontQRV::DefaultFontFile());
    WriteTexturePng("picture.png", 4, 4, std::vector<std::uint32_t>(16, 0x336699FF));
    const std::string defaultFont_l = FontQRV::DefaultFontFile();
    const std::vector<RefusedFont> cases_l = {
        {"missing.ttf", 24, [] {}, "no such file"},
        {"folder.ttf", 24, [] { std::filesystem::create_directory("folder.ttf"); },
         "not a regular file"},
        {"empty.ttf", 24, [] { WriteBytes("empty.ttf", ""); }, "the file is empty"},
        {"text.ttf", 24, [] { WriteBytes("text.ttf", "this is a text file, not a font\n"); },
         "it is not a TrueType or OpenType font"},
        {"picture.ttf", 24, [] { WriteBytes("picture.ttf", ReadBytes("picture.png")); },
         "it is not a TrueType or OpenType font"},
        {"cut-directory.ttf", 24, [&] { WriteBytes("cut-directory.ttf", dejaVu_l.substr(0, 100)); },
         "it is truncated: its table directory of 20 tables runs past the end of the file"},
        {"cut-tables.ttf", 24, [&] { WriteBytes("cut-tables.ttf", dejaVu_l.substr(0, 700000)); },
         "it is truncated: its 'post' table ends at byte 758336, the file has 700000"},
        {"no-head.ttf", 24, [&] { WriteBytes("no-head.ttf", WithTableZeroed(dejaVu_l, "head")); },
         "Couldn't load font file"},
        {"no-glyphs.ttf", 24,
         [&] { WriteBytes("no-glyphs.ttf", WithTableZeroed(dejaVu_l, "maxp")); },
         "it holds no glyph that can be laid out"},
        // These opened, and SDL2_ttf laid out "A" with them, yet text drawn with them was
        // refused as having "zero width" (every text with the first, all but a few letters
        // with the third) or drawn zero pixels high (the second).
        {"empty-glyphs.ttf", 24,
         [] {
             WriteBytes("empty-glyphs.ttf", ReadBytes(ORRIVANE_FUZZ_REGRESSIONS
                                                      "/fonts/empty-glyphs-of-no-advance.ttf"));
         },
         "its glyphs are empty and advance nothing: it can draw no text"},
        {"no-height.ttf", 24,
         [] {
             WriteBytes("no-height.ttf",
                        ReadBytes(ORRIVANE_FUZZ_REGRESSIONS
                                  "/fonts/empty-glyphs-on-lines-of-no-height.ttf"));
         },
         "its glyphs are empty and its lines have no height: it can draw no text"},
        {"misread-glyphs.ttf", 24,
         [&] { WriteBytes("misread-glyphs.ttf", WithLocationsMisread(dejaVu_l)); },
         "its glyph for U+0020 cannot be loaded (Couldn't find glyph)"},
        {defaultFont_l.c_str(), 0, [] {}, "a pixel size of 0 is not from 1 to 1000"},
        {defaultFont_l.c_str(), -3, [] {}, "a pixel size of -3 is not from 1 to 1000"},
        {defaultFont_l.c_str(), 1001, [] {}, "a pixel size of 1001 is not from 1 to 1000"},
        {defaultFont_l.c_str(), 100000, [] {}, "a pixel size of 100000 is not from 1 to 1000"},
    };
    for (const RefusedFont& case_l : cases_l)
    {
        case_l.make();
    }
    WithRenderingContext([&] {
        FontQRV loaded_l;
        ASSERT_TRUE(loaded_l.LoadDefaultFont(24));
        TextureQRV before_l;
        ASSERT_TRUE(before_l.LoadText(&loaded_l, "Kept"));
        for (const RefusedFont& case_l : cases_l)
        {
            SCOPED_TRACE(case_l.name + std::string(" at ") + std::to_string(case_l.pixelSize));
            FontQRV fresh_l;
            EXPECT_FALSE(fresh_l.LoadFont(case_l.name, case_l.pixelSize));
            EXPECT_FALSE(fresh_l.FontLoaded());
            const std::string named_l = "cannot load the font '" + std::string(case_l.name) + "': ";
            EXPECT_EQ(fresh_l.GetLoadError().find(named_l), 0u) << fresh_l.GetLoadError();
            EXPECT_NE(fresh_l.GetLoadError().find(case_l.fault), std::string::npos)
                << fresh_l.GetLoadError();

            EXPECT_FALSE(loaded_l.LoadFont(case_l.name, case_l.pixelSize));
            EXPECT_TRUE(loaded_l.FontLoaded());
            EXPECT_EQ(loaded_l.GetPixelSize(), 24);
            EXPECT_EQ(loaded_l.GetLoadError(), fresh_l.GetLoadError());
            TextureQRV after_l;
            ASSERT_TRUE(after_l.LoadText(&loaded_l, "Kept")) << after_l.GetLoadError();
            EXPECT_EQ(TextureImage(after_l).rgba, TextureImage(before_l).rgba);
        }
    });
}

// Whole fonts of every kind installed load and draw: the DejaVu faces, and fonts of symbols
// and dingbats, whose text is mostly not letters.
TEST_F(FontQRVTest, InstalledFontsLoadAndDrawText)
{
    std::vector<std::string> fonts_l = {ORRIVANE_SYSTEM_FONTS "/opentype/urw-base35/D050000L.otf",
                                        ORRIVANE_SYSTEM_FONTS
                                        "/opentype/urw-base35/StandardSymbolsPS.otf"};
    for (const auto& entry_l :
         std::filesystem::directory_iterator(ORRIVANE_SYSTEM_FONTS "/truetype/dejavu"))
    {
        fonts_l.push_back(entry_l.path().string());
    }
    ASSERT_GT(fonts_l.size(), 4u);
    WithRenderingContext([&] {
        for (const std::string& file_l : fonts_l)
        {
            SCOPED_TRACE(file_l);
            ASSERT_TRUE(std::filesystem::is_regular_file(file_l));
            for (int size_l : {1, 24})
            {
                FontQRV font_l;
                ASSERT_TRUE(font_l.LoadFont(file_l, size_l)) << font_l.GetLoadError();
                TextureQRV texture_l;
                ASSERT_TRUE(texture_l.LoadText(&font_l, "Score 42 \u2701\u03B1"))
                    << texture_l.GetLoadError();
                EXPECT_GT(TextureImage(texture_l).Covered(), 0);
            }
        }
    });
}

// Text with a glyph that cannot be loaded is refused for that, not as of "zero width", which
// is what SDL2_ttf says when drawing fails for any reason.
TEST_F(FontQRVTest, TextWithAGlyphThatCannotBeLoadedSaysSo)
{
    const std::string file_l = ORRIVANE_FUZZ_REGRESSIONS "/fonts/omega-glyph-cannot-be-loaded.ttf";
    WithRenderingContext([&] {
        FontQRV font_l;
        ASSERT_TRUE(font_l.LoadFont(file_l, 24)) << font_l.GetLoadError();
        TextureQRV texture_l;
        EXPECT_TRUE(texture_l.LoadText(&font_l, "A")) << texture_l.GetLoadError();
        EXPECT_FALSE(texture_l.LoadText(&font_l, "A\u03A9"));
        EXPECT_EQ(texture_l.GetLoadError(),
                  "SDL2_ttf cannot lay out the text: Couldn't find glyph");
    });
}

TEST_F(FontQRVTest, DefaultFontRefusesSizesAsAnyFontDoes)
{
    FontQRV font_l;
    EXPECT_FALSE(font_l.LoadDefaultFont(0));
    EXPECT_EQ(font_l.GetLoadError(), "cannot load the font '" + FontQRV::DefaultFontFile() +
                                         "': a pixel size of 0 is not from 1 to 1000");
}

// Hundreds of damaged copies of the default font, damaged mostly in its directory and the
// tables that describe it: each load succeeds or fails with a reason, and so does drawing
// text with what loaded; nothing brings the program down (the sanitizer build runs this too).
TEST_F(FontQRVTest, DamagedFontsNeverCrashTheLoaderOrTheText)
{
    const std::string dejaVu_l = ReadBytes(FontQRV::DefaultFontFile());
    const std::pair<std::size_t, std::size_t> glyphs_l = TableOf(dejaVu_l, "glyf");
    WithRenderingContext([&] {
        std::mt19937 random_l(20270314);
        int loaded_l = 0;
        int refused_l = 0;
        int drawn_l = 0;
        for (int round_l = 0; round_l < 300; ++round_l)
        {
            std::string bytes_l = dejaVu_l;
            int changes_l = 1 + static_cast<int>(random_l() % 16);
            for (int change_l = 0; change_l < changes_l; ++change_l)
            {
                // The directory, the layout tables before the glyphs, or the glyphs.
                std::size_t span_l = round_l % 3 == 0   ? 12 + 16 * 20
                                     : round_l % 3 == 1 ? glyphs_l.first
                                                        : bytes_l.size();
                std::size_t at_l = random_l() % span_l;
                bytes_l[at_l] = static_cast<char>(random_l());
            }
            if (round_l % 10 == 9)
            {
                bytes_l.resize(random_l() % bytes_l.size());
            }
            WriteBytes("damaged.ttf", bytes_l);
            FontQRV font_l;
            if (!font_l.LoadFont("damaged.ttf", 20))
            {
                ++refused_l;
                EXPECT_NE(font_l.GetLoadError().find("'damaged.ttf'"), std::string::npos)
                    << font_l.GetLoadError();
                continue;
            }
            ++loaded_l;
            TextureQRV texture_l;
            if (texture_l.LoadText(&font_l, "Score 0123456789 \u03A9\u03BC\u03AD\u03B3\u03B1 "
                                            "\u0633\u0644\u0627\u0645 e\u0301"))
            {
                ++drawn_l;
                EXPECT_GT(texture_l.GetWidth(), 0);
            }
            else
            {
                EXPECT_FALSE(texture_l.GetLoadError().empty());
            }
        }
        EXPECT_GT(refused_l, 0);
        EXPECT_GT(drawn_l, 0);
        RecordProperty("loaded", loaded_l);
        RecordProperty("refused", refused_l);
        RecordProperty("drawn", drawn_l);
    });
}
} // namespace
