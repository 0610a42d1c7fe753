// The batched view's own copies of the game's textures, packed into a few large OpenGL
// textures (pages), so that sprites of different textures are drawn in one run. Each copy has
// a border of its own edge texels, so that sampling at a cell's edge never reaches a
// neighbour, and its texels that the alpha test cuts (alpha 128 or less) are made fully
// transparent: one threshold then cuts the same texels for every sprite alpha. The game's
// textures are left as they are: Render2D and a game's own OpenGL still see them.
// Private to the framework and its tests.
#ifndef ORRIVANE_TEXTUREATLAS_H
#define ORRIVANE_TEXTUREATLAS_H

#include <cstdint>
#include <unordered_map>
#include <vector>

class TextLayout;
class TextureQRV;
struct Glyph;

// Where a texture's copy lies: texture coordinate (s, t) of the texture is (s0 + s · sScale,
// t0 + t · tScale) of the page.
struct AtlasCell
{
    std::uint32_t page_m;
    float s0_m;
    float t0_m;
    float sScale_m;
    float tScale_m;
};

class TextureAtlas
{
public:
    // A texture larger than this on a side is drawn from its own name.
    static constexpr int largestSide_c = 1024;
    static constexpr int mostPages_c = 8;

    TextureAtlas();
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Called before a frame is gathered: if the pages filled up during the last one, the
    // copies are dropped and made again as they are drawn, so that those of textures no longer
    // drawn give their room back. Never during a frame, whose vertices point into the pages.
    void StartFrame();
    // The cell of the texture's current texels, copied in first if they are not there yet;
    // false when the texture is not loaded, too large, or no page has room.
    bool CellOf(TextureQRV* texture_p, AtlasCell& cell_p);
    // Whether the texture's texels were drawn in an earlier frame as they are now; the first
    // question of a frame about a texture that changed says no.
    bool Settled(TextureQRV* texture_p);
    // The cell of a glyph of a font's load, its coverage copied in first if it is not there
    // yet (white, with a transparent border); false when no page has room.
    bool GlyphCellOf(std::uint64_t fontLoad_p, std::uint32_t index_p, const Glyph& glyph_p,
                     AtlasCell& cell_p);
    // The first page, made if there is none, and where its white texel is: what a shape is
    // drawn with. False when no page can be made.
    bool White(std::uint32_t& page_p, float& s_p, float& t_p);
    // Whether this OpenGL name is one of the pages.
    bool IsPage(std::uint32_t name_p) const;
    // The white texel of that page.
    void WhiteOf(float& s_p, float& t_p) const;

private:
    struct Copy
    {
        std::uint64_t loadSerial_m;
        std::size_t page_m;
        int x_m;
        int y_m;
        int width_m;
        int height_m;
    };
    // Shelves of a page: rows of cells filled left to right, a new shelf below when full.
    struct Page
    {
        std::uint32_t name_m;
        int shelfX_m;
        int shelfY_m;
        int shelfHeight_m;
    };

    bool Place(int width_p, int height_p, Copy& copy_p);
    bool AddPage();
    // Reads the texture's texels back and writes them, bordered and cut, into its cell.
    void Write(TextureQRV* texture_p, const Copy& copy_p);
    void WriteGlyph(const Glyph& glyph_p, const Copy& copy_p);
    // A text texture's pixels composed from its layout as RGBA, rows of rowTexels_p apart.
    void ComposeText(const TextLayout& layout_p, std::uint8_t* first_p, int rowTexels_p);
    // Makes the texels cut by the alpha test fully transparent and puts them in the copy's cell.
    void Put(const Copy& copy_p);
    AtlasCell CellFor(const Copy& copy_p) const;

    int pageSide_m;
    std::vector<Page> pages_m;
    std::unordered_map<TextureQRV*, Copy> copies_m;
    // Glyphs by their font's load (high 32 bits) and index.
    std::unordered_map<std::uint64_t, Copy> glyphs_m;
    struct Seen
    {
        std::uint64_t loadSerial_m;
        std::uint64_t frame_m;
    };
    // The serial each texture asked about had, and the frame it first had it in.
    std::unordered_map<TextureQRV*, Seen> seen_m;
    std::uint64_t frame_m;
    std::vector<std::uint32_t> composed_m;
    bool full_m;
    // The last texture asked for, since sprites of one texture tend to come together.
    TextureQRV* lastTexture_m;
    std::uint64_t lastSerial_m;
    AtlasCell lastCell_m;
    // Kept across copies: it grows with the largest texture and is then reused.
    std::vector<std::uint8_t> texels_m;
};

#endif
