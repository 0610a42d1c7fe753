// The most heap a texture load holds, measured as the mutation run measures it: the sanitizer's
// allocation hooks see every allocation while the load runs, libpng's, libjpeg's and OpenGL's
// among them. A load may hold twice its pixels and 64 MiB; a file whose header declares pixels
// its data does not hold costs little. Built with the sanitizers only.
#include "FreshDirectory.h"
#include "ImageFiles.h"
#include "LoadMeter.h"
#include "TextureQRV.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace
{
const std::uint64_t mebibyte_c = 1024 * 1024;

struct MeasuredFile
{
    const char* name;
    std::function<bool()> make;
    bool loads;
    // Besides twice the pixels of the file's declared size.
    std::uint64_t mostBytes;
    std::uint64_t declaredPixels;
};

std::vector<MeasuredFile> MeasuredFiles()
{
    auto write_l = [](const char* name_p, const std::function<std::string()>& bytes_p) {
        return [=] { return WriteBytes(name_p, bytes_p()), true; };
    };
    // Headers declaring 8192 x 8192 over the data of a few pixels: rows or indices are held
    // only as the data reaches them, the pixels of a lossy WebP once its data is known whole.
    return {
        {"declares-8192.png",
         write_l("declares-8192.png", [] { return PngWithoutPixels(8192, 8192); }), false,
         4 * mebibyte_c, 0},
        {"declares-8192.jpg",
         write_l("declares-8192.jpg",
                 [] { return WithJpegSize(ReadBytes("noise.jpg"), 8192, 8192); }),
         false, 4 * mebibyte_c, 0},
        // Whole-image coefficients are taken a band of block rows at a time as the scans
        // reach them.
        {"declares-8192-progressive.jpg",
         write_l("declares-8192-progressive.jpg",
                 [] { return WithJpegSize(ReadBytes("progressive.jpg"), 8192, 8192); }),
         false, 8 * mebibyte_c, 0},
        {"declares-8192.gif",
         write_l("declares-8192.gif",
                 [] { return Gif(8192, 8192, 0, 0, 8192, 8192, 2, std::string(112, '\x55')); }),
         false, 4 * mebibyte_c, 0},
        {"declares-8192.webp",
         write_l("declares-8192.webp",
                 [] { return WithWebpSize(ReadBytes("noise.webp"), 8192, 8192); }),
         false, 4 * mebibyte_c, 0},
        // 102 bytes of damaged lossless data declaring 4693 x 3061 (55 MiB): libwebp holds the
        // whole image while it decodes lossless data, so the pixels are not taken beside it.
        {"lossless-damaged.webp",
         [] {
             return WriteBytes(
                        "lossless-damaged.webp",
                        ReadBytes(std::string(ORRIVANE_FUZZ_REGRESSIONS) +
                                  "/textures/webp-lossless-damaged-holds-its-pixels-twice.webp")),
                    true;
         },
         false, 64 * mebibyte_c, 0},
        // Its whole-image coefficients are twice its RGBA pixels.
        {"progressive-cmyk-4800.jpg",
         [] {
             return Magick({"-size", "4800x4800", "gradient:red-blue", "-colorspace", "CMYK",
                            "-interlace", "JPEG", "-sampling-factor", "1x1",
                            "progressive-cmyk-4800.jpg"});
         },
         true, 64 * mebibyte_c, 4800 * 4800},
    };
}

class TextureQRVMemoryTest : public FreshDirectory
{
protected:
    void SetUp() override
    {
        FreshDirectory::SetUp();
        WritePicture("noise.png", 96, 80);
        ASSERT_TRUE(Magick({"noise.png", "-alpha", "off", "noise.jpg"}));
        ASSERT_TRUE(
            Magick({"noise.png", "-alpha", "off", "-interlace", "JPEG", "progressive.jpg"}));
        ASSERT_TRUE(Cwebp({"-quiet", "-q", "80", "-noalpha", "noise.png", "-o", "noise.webp"}));
    }
};

TEST_F(TextureQRVMemoryTest, ALoadHoldsAtMostTwiceItsPixelsAndTheSlack)
{
    const std::vector<MeasuredFile> cases_l = MeasuredFiles();
    for (const MeasuredFile& case_l : cases_l)
    {
        ASSERT_TRUE(case_l.make()) << "could not make " << case_l.name;
    }
    LoadMeter::Install();
    WithRenderingContext([&] {
        for (const MeasuredFile& case_l : cases_l)
        {
            SCOPED_TRACE(case_l.name);
            TextureQRV texture_l;
            LoadMeter::Begin();
            bool loaded_l = texture_l.LoadTexture(case_l.name);
            std::uint64_t peak_l = LoadMeter::End();
            EXPECT_EQ(loaded_l, case_l.loads) << texture_l.GetLoadError();
            std::uint64_t limit_l = 2 * 4 * case_l.declaredPixels + case_l.mostBytes;
            EXPECT_LE(peak_l, limit_l) << peak_l / mebibyte_c << " MiB held at the peak";
        }
    });
}
} // namespace
