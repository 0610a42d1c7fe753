// Loading textures from good and bad files into the running program's rendering context.
#include "TextureQRV.h"
#include "FreshDirectory.h"
#include "GameHooks.h"
#include "Session.h"
#include "TestFrames.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gif_lib.h>
#include <webp/encode.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <stdexcept>

namespace
{
std::uint32_t ChunkCrc(const std::string& bytes_p)
{
    return OrrivaneTestKit::Crc32(reinterpret_cast<const std::uint8_t*>(bytes_p.data()),
                                  bytes_p.size());
}

// A GIF of one colour (0xRRGGBB), written by giflib.
void WriteGif(const std::string& file_p, int width_p, int height_p, std::uint32_t rgb_p)
{
    int error_l = 0;
    GifFileType* gif_l = EGifOpenFileName(file_p.c_str(), false, &error_l);
    if (gif_l == nullptr)
    {
        throw std::runtime_error("cannot write " + file_p + ": giflib's error " +
                                 std::to_string(error_l));
    }
    GifColorType colours_l[2] = {{static_cast<GifByteType>(rgb_p >> 16),
                                  static_cast<GifByteType>(rgb_p >> 8),
                                  static_cast<GifByteType>(rgb_p)},
                                 {0, 0, 0}};
    ColorMapObject* map_l = GifMakeMapObject(2, colours_l);
    std::vector<GifPixelType> row_l(static_cast<std::size_t>(width_p), 0);
    bool written_l = map_l != nullptr &&
                     EGifPutScreenDesc(gif_l, width_p, height_p, 1, 0, map_l) == GIF_OK &&
                     EGifPutImageDesc(gif_l, 0, 0, width_p, height_p, false, nullptr) == GIF_OK;
    for (int y_l = 0; written_l && y_l < height_p; ++y_l)
    {
        written_l = EGifPutLine(gif_l, row_l.data(), width_p) == GIF_OK;
    }
    written_l = EGifCloseFile(gif_l, &error_l) == GIF_OK && written_l;
    GifFreeMapObject(map_l);
    if (!written_l)
    {
        throw std::runtime_error("cannot write " + file_p);
    }
}

// A lossless WebP of one colour (0xRRGGBBAA), written by libwebp.
void WriteWebp(const std::string& file_p, int width_p, int height_p, std::uint32_t rgba_p)
{
    std::vector<std::uint8_t> texels_l;
    for (int i_l = 0; i_l < width_p * height_p; ++i_l)
    {
        for (int shift_l = 24; shift_l >= 0; shift_l -= 8)
        {
            texels_l.push_back(static_cast<std::uint8_t>(rgba_p >> shift_l));
        }
    }
    std::uint8_t* encoded_l = nullptr;
    std::size_t size_l =
        WebPEncodeLosslessRGBA(texels_l.data(), width_p, height_p, width_p * 4, &encoded_l);
    std::string bytes_l(reinterpret_cast<const char*>(encoded_l), size_l);
    WebPFree(encoded_l);
    if (size_l == 0)
    {
        throw std::runtime_error("cannot encode " + file_p);
    }
    WriteBytes(file_p, bytes_l);
}

// A run-length encoded TGA of one colour (0xRRGGBBAA), its rows from the top, a run for each:
// at most 128 pixels wide, the longest run a packet holds.
void WriteTga(const std::string& file_p, int width_p, int height_p, std::uint32_t rgba_p)
{
    if (width_p < 1 || width_p > 128 || height_p < 1 || height_p > 0xFFFF)
    {
        throw std::invalid_argument("a TGA of one run a row cannot be " + std::to_string(width_p) +
                                    " x " + std::to_string(height_p));
    }
    std::string bytes_l(18, '\0');
    bytes_l[2] = 10;
    bytes_l[12] = static_cast<char>(width_p & 0xFF);
    bytes_l[13] = static_cast<char>(width_p >> 8);
    bytes_l[14] = static_cast<char>(height_p & 0xFF);
    bytes_l[15] = static_cast<char>(height_p >> 8);
    bytes_l[16] = 32;
    bytes_l[17] = 0x28;
    const std::string bgra_l = {static_cast<char>(rgba_p >> 8), static_cast<char>(rgba_p >> 16),
                                static_cast<char>(rgba_p >> 24), static_cast<char>(rgba_p)};
    for (int y_l = 0; y_l < height_p; ++y_l)
    {
        bytes_l += static_cast<char>(0x80 | (width_p - 1));
        bytes_l += bgra_l;
    }
    WriteBytes(file_p, bytes_l);
}

void PutBigEndian(std::string& bytes_p, std::size_t at_p, std::uint32_t value_p)
{
    for (int byte_l = 0; byte_l < 4; ++byte_l)
    {
        // The shifts are 24, 16, 8 and 0, so 100000, or 0x000186A0, is stored as 00 01 86 A0. The
        // four bytes are overwritten in place and must already exist.
        bytes_p[at_p + byte_l] = static_cast<char>((value_p >> (24 - 8 * byte_l)) & 0xFF);
    }
}

// A valid PNG whose header claims a huge image, with the header's checksum made right so
// that only the size is wrong.
std::string HugePng(const std::string& small_p)
{
    std::string bytes_l = small_p;
    // Width is at 16 and height at 20, behind the signature and the chunk's length and type.
    PutBigEndian(bytes_l, 16, 100000);
    PutBigEndian(bytes_l, 20, 100000);
    // The checksum covers type and data, 4 + 13 = 17 bytes from offset 12, and is stored right
    // after them at 29. It has to be computed once both sizes are in place.
    PutBigEndian(bytes_l, 29, ChunkCrc(bytes_l.substr(12, 17)));
    return bytes_l;
}

class TextureQRVTest : public FreshDirectory
{
protected:
    void SetUp() override
    {
        FreshDirectory::SetUp();
        // The same image in six formats, written by the libraries made for them.
        WriteTexturePng("good.png", 3, 2, std::vector<std::uint32_t>(6, 0x336699FF));
        SDL_Surface* surface_l = IMG_Load("good.png");
        ASSERT_NE(surface_l, nullptr);
        ASSERT_EQ(SDL_SaveBMP(surface_l, "good.bmp"), 0);
        ASSERT_EQ(IMG_SaveJPG(surface_l, "good.jpg", 90), 0);
        SDL_FreeSurface(surface_l);
        WriteGif("good.gif", 3, 2, 0x336699);
        WriteTga("good.tga", 3, 2, 0x336699FF);
        WriteWebp("good.webp", 3, 2, 0x336699FF);
    }
};

TEST_F(TextureQRVTest, GoodImageLoadsWithItsSizeAndTheWholeImageAsRectangle)
{
    WithRenderingContext([] {
        // Declared inside the callback, so the texture is destroyed before WithRenderingContext
        // returns.
        TextureQRV texture_l;
        EXPECT_FALSE(texture_l.TextureLoaded());
        ASSERT_TRUE(texture_l.LoadTexture("good.png")) << texture_l.GetLoadError();
        EXPECT_TRUE(texture_l.TextureLoaded());
        EXPECT_EQ(texture_l.GetWidth(), 3);
        EXPECT_EQ(texture_l.GetHeight(), 2);
        // OpenGL reserves texture name 0, so a real one is positive.
        EXPECT_GT(texture_l.GetLoadedTextureID(), 0);
        // The rectangle is in texture coordinates from 0 to 1, not in pixels; its lower right
        // corner is (1, 1) although the image is 3 x 2.
        RectangleQRV whole_l = texture_l.GetTextureRectangle();
        EXPECT_EQ(whole_l.topLeft_m.xCor_m, 0.0f);
        EXPECT_EQ(whole_l.topLeft_m.yCor_m, 0.0f);
        EXPECT_EQ(whole_l.lowerRight_m.xCor_m, 1.0f);
        EXPECT_EQ(whole_l.lowerRight_m.yCor_m, 1.0f);
        EXPECT_TRUE(texture_l.GetLoadError().empty());
    });
}

TEST_F(TextureQRVTest, OtherFormatsLoadToo)
{
    WithRenderingContext([] {
        for (const char* file_l : {"good.bmp", "good.jpg", "good.gif", "good.tga", "good.webp"})
        {
            TextureQRV texture_l;
            EXPECT_TRUE(texture_l.LoadTexture(file_l))
                << file_l << ": " << texture_l.GetLoadError();
            // The width shows that the picture was really read, and naming the file in the message
            // tells which of the five formats failed.
            EXPECT_EQ(texture_l.GetWidth(), 3) << file_l;
        }
    });
}

struct BadFile
{
    const char* name;
    // Creates the bad file; for missing.png it does nothing, as the absence is the case.
    std::function<void()> make;
    const char* reasonContains;
};

TEST_F(TextureQRVTest, BadFilesFailCleanlyWithAReasonAndKeepWhatWasLoaded)
{
    const std::string good_l = ReadFile("good.png");
    const std::vector<BadFile> cases_l = {
        {"missing.png", [] {}, "no such file"},
        {"folder.png", [] { std::filesystem::create_directory("folder.png"); },
         "not a regular file"},
        {"empty.png", [] { WriteBytes("empty.png", ""); }, "empty"},
        {"truncated.png", [&] { WriteBytes("truncated.png", good_l.substr(0, good_l.size() / 2)); },
         "cannot decode"},
        {"text.png", [] { WriteBytes("text.png", "this is a text file, not an image\n"); },
         "cannot decode"},
        {"huge.png", [&] { WriteBytes("huge.png", HugePng(good_l)); },
         "'huge.png' is 100000 \u00D7 100000 pixels; textures are limited to 8192"},
        // Found by the damaged-image run: the decoder would allocate 15 GB for this one.
        {"tall.bmp",
         [] {
             std::string bmp_l = ReadFile("good.bmp");
             bmp_l[22] = '\x4E';
             bmp_l[23] = '\x00';
             bmp_l[24] = '\x00';
             bmp_l[25] = '\x4E';
             WriteBytes("tall.bmp", bmp_l);
         },
         "'tall.bmp' is 3 \u00D7 1308622926 pixels"},
        {"short.bmp",
         [] {
             std::string bmp_l = ReadFile("good.bmp");
             WriteBytes("short.bmp", bmp_l.substr(0, bmp_l.size() - 8));
         },
         "truncated"},
    };
    for (const BadFile& case_l : cases_l)
    {
        case_l.make();
    }
    WithRenderingContext([&] {
        for (const BadFile& case_l : cases_l)
        {
            SCOPED_TRACE(case_l.name);
            TextureQRV fresh_l;
            EXPECT_FALSE(fresh_l.LoadTexture(case_l.name));
            EXPECT_FALSE(fresh_l.TextureLoaded());
            EXPECT_NE(fresh_l.GetLoadError().find(case_l.reasonContains), std::string::npos)
                << fresh_l.GetLoadError();

            TextureQRV loaded_l;
            ASSERT_TRUE(loaded_l.LoadTexture("good.png"));
            int name_l = loaded_l.GetLoadedTextureID();
            EXPECT_FALSE(loaded_l.LoadTexture(case_l.name));
            EXPECT_TRUE(loaded_l.TextureLoaded());
            EXPECT_EQ(loaded_l.GetLoadedTextureID(), name_l);
            EXPECT_EQ(loaded_l.GetWidth(), 3);
        }
    });
}

TEST_F(TextureQRVTest, LoadingWithoutARenderingContextFails)
{
    TextureQRV texture_l;
    // Called outside WithRenderingContext on a valid file, so the missing context is the only
    // reason to fail.
    EXPECT_FALSE(texture_l.LoadTexture("good.png"));
    EXPECT_FALSE(texture_l.TextureLoaded());
    EXPECT_NE(texture_l.GetLoadError().find("no rendering context"), std::string::npos);
}

// Thousands of damaged copies of small images: each load succeeds or fails with a reason,
// and none brings the program down (the sanitizer build runs this too).
TEST_F(TextureQRVTest, DamagedImagesNeverCrashTheLoader)
{
    const std::vector<std::string> seeds_l = {ReadFile("good.png"),  ReadFile("good.bmp"),
                                              ReadFile("good.jpg"),  ReadFile("good.gif"),
                                              ReadFile("good.webp"), ReadFile("good.tga")};
    WithRenderingContext([&] {
        std::mt19937 random_l(20261218);
        int loaded_l = 0;
        int refused_l = 0;
        for (int round_l = 0; round_l < 3000; ++round_l)
        {
            std::string bytes_l = seeds_l[round_l % seeds_l.size()];
            int changes_l = 1 + static_cast<int>(random_l() % 8);
            for (int change_l = 0; change_l < changes_l; ++change_l)
            {
                std::size_t at_l = random_l() % bytes_l.size();
                switch (random_l() % 3)
                {
                case 0:
                    bytes_l[at_l] = static_cast<char>(random_l());
                    break;
                case 1:
                    bytes_l.resize(at_l + 1);
                    break;
                default:
                    bytes_l.insert(at_l, 1, static_cast<char>(random_l()));
                    break;
                }
            }
            // A TGA is known by its name's extension only.
            const char* name_l = round_l % seeds_l.size() == 5 ? "damaged.tga" : "damaged";
            WriteBytes(name_l, bytes_l);
            TextureQRV texture_l;
            if (texture_l.LoadTexture(name_l))
            {
                ++loaded_l;
                EXPECT_GT(texture_l.GetWidth(), 0);
            }
            else
            {
                ++refused_l;
                EXPECT_FALSE(texture_l.GetLoadError().empty());
            }
        }
        EXPECT_GT(refused_l, 0);
        RecordProperty("loaded", loaded_l);
        RecordProperty("refused", refused_l);
    });
}
} // namespace
