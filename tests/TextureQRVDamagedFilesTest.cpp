// Damaged, truncated and oversized image files, each a kind that once crashed the loader, made
// it loop, take gigabytes, or show a partial or grey texture: each is refused, with a reason
// naming the file and what is wrong with it. A decoder that hangs fails by the test's timeout.
#include "FreshDirectory.h"
#include "ImageFiles.h"
#include "TextureQRV.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
struct DamagedFile
{
    // Serves both as the path the bytes are written to and as the quoted name the load error must
    // contain.
    const char* name;
    std::function<std::string()> bytes;
    // Pieces looked for separately, so their order in the message does not matter, but each must
    // be there.
    std::vector<std::string> reasonContains;
};

std::string Cut(const std::string& file_p, double keptFraction_p)
{
    std::string bytes_l = ReadBytes(file_p);
    // The cast drops the fraction: 0.7 of 1001 bytes keeps 700.
    return bytes_l.substr(0, static_cast<std::size_t>(bytes_l.size() * keptFraction_p));
}

// The PNG up to its pixels, then a chunk whose declared length runs past the end of the file.
std::string ChunkPastTheEnd(const std::string& type_p)
{
    std::string png_l = ReadBytes("opaque.png");
    // A PNG chunk is a four-byte length, a four-byte type, the data and a checksum, so the chunk
    // starts four bytes before its type.
    std::size_t pixels_l = png_l.find("IDAT") - 4;
    // Only 29 bytes follow the type although 100000 are declared. The explicit 9 keeps the zero
    // byte after "Comment", where a plain literal would stop.
    return png_l.substr(0, pixels_l) + BigEndian32(100000) + type_p +
           std::string("Comment\0\x78", 9) + std::string(20, 'x');
}

std::string WithPngSize(const std::string& png_p, std::uint32_t width_p, std::uint32_t height_p)
{
    // The 8-byte signature and the chunk's length and type put the 13 header bytes at 16; with the
    // 4-byte checksum after them, the next chunk starts at 33. The whole chunk is rebuilt because
    // its checksum covers the size.
    std::string header_l = png_p.substr(16, 13);
    header_l.replace(0, 8, BigEndian32(width_p) + BigEndian32(height_p));
    return png_p.substr(0, 8) + PngChunk("IHDR", header_l) + png_p.substr(33);
}

// Comment segments before the frame header, more than a reader of the first 256 KiB would see.
std::string WithLongComments(const std::string& jpeg_p)
{
    std::string comments_l;
    for (int segment_l = 0; segment_l < 5; ++segment_l)
    {
        // FF FE marks a comment and FF FF is its length, 65535, which counts its own two bytes and
        // so leaves 65533 for text. Five segments of 65537 bytes make 327685, past the 262144 of
        // 256 KiB.
        comments_l += std::string("\xFF\xFE\xFF\xFF", 4) + std::string(65533, 'c');
    }
    // The first two bytes are the start-of-image marker, which has to stay in front.
    return jpeg_p.substr(0, 2) + comments_l + jpeg_p.substr(2);
}

std::string WithFlippedByte(const std::string& bytes_p, std::size_t at_p)
{
    std::string flipped_l = bytes_p;
    // Inverting all the bits guarantees a different value, which writing a fixed byte would not.
    // The position must lie inside the string.
    flipped_l[at_p] = static_cast<char>(~flipped_l[at_p]);
    return flipped_l;
}

// Image data shared by the three hand-built GIFs, whose expected errors concern the first image's
// descriptor.
const std::string lzw_c(112, '\x55');

// A two-image GIF cut this many bytes before its end.
std::string TwoImagesCut(std::size_t missing_p)
{
    std::string gif_l = TwoImageGif();
    return gif_l.substr(0, gif_l.size() - missing_p);
}

std::vector<DamagedFile> DamagedFiles()
{
    return {
        {"riff.webp", [] { return std::string("RIFF\x01", 5); }, {"truncated"}},
        // 145 bytes that would have the decoder take 4.3 GB for a 32 x 24 picture.
        {"screen-65535.gif",
         [] { return Gif(32, 24, 0, 0, 65535, 65535, 2, lzw_c); },
         {"65535 \u00D7 65535 pixels at (0, 0), does not lie inside its 32 \u00D7 24 screen"}},
        {"outside.gif",
         [] { return Gif(32, 24, 30, 20, 8, 8, 2, lzw_c); },
         {"8 \u00D7 8 pixels at (30, 20), does not lie inside its 32 \u00D7 24 screen"}},
        {"code-size.gif",
         [] { return Gif(32, 24, 0, 0, 32, 24, 12, lzw_c); },
         {"first image's descriptor is damaged"}},
        {"comments.jpg",
         [] { return WithLongComments(WithJpegSize(ReadBytes("plain.jpg"), 30000, 30000)); },
         {"is 30000 \u00D7 30000 pixels; textures are limited to 8192 \u00D7 8192"}},
        {"16384.jpg",
         [] { return WithJpegSize(ReadBytes("plain.jpg"), 16384, 16384); },
         {"is 16384 \u00D7 16384 pixels; textures are limited to 8192 \u00D7 8192"}},
        {"big.png",
         [] { return WithPngSize(ReadBytes("opaque.png"), 40000, 40000); },
         {"is 40000 \u00D7 40000 pixels; textures are limited to 8192 \u00D7 8192"}},
        {"ztxt-past-the-end.png",
         [] { return ChunkPastTheEnd("zTXt"); },
         {"truncated", "its zTXt chunk runs past the end of the file"}},
        {"text-past-the-end.png",
         [] { return ChunkPastTheEnd("tEXt"); },
         {"truncated", "its tEXt chunk runs past the end of the file"}},
        {"trns-past-the-end.png",
         [] { return ChunkPastTheEnd("tRNS"); },
         {"truncated", "its tRNS chunk runs past the end of the file"}},
        {"cut.png",
         [] { return Cut("noise.png", 0.7); },
         {"truncated", "its IDAT chunk runs past the end of the file"}},
        {"no-end.png",
         [] {
             std::string png_l = ReadBytes("noise.png");
             return png_l.substr(0, png_l.size() - 12);
         },
         {"truncated", "the file ends after its IDAT chunk"}},
        {"damaged-pixels.png",
         [] {
             return WithFlippedByte(ReadBytes("noise.png"),
                                    ReadBytes("noise.png").find("IDAT") + 40);
         },
         {"IDAT: invalid"}},
        {"damaged-checksum.png",
         [] {
             std::string png_l = ReadBytes("noise.png");
             return WithFlippedByte(png_l, png_l.find("IEND") - 5);
         },
         {"IDAT: CRC error"}},
        {"cut.jpg",
         [] { return Cut("noise.jpg", 0.81); },
         {"truncated: Premature end of JPEG file"}},
        {"cut.gif",
         [] { return Cut("noise.gif", 0.7); },
         {"truncated: the file ends inside its first image's pixels"}},
        // Animations cut after their first image: the trailer, the second image's pixels, its
        // descriptor, the extension before it.
        {"no-trailer.gif",
         [] { return TwoImagesCut(1); },
         {"truncated: the file ends before its trailer, after image 2"}},
        {"cut-second-pixels.gif",
         [] { return TwoImagesCut(3); },
         {"truncated: the file ends inside image 2's pixels"}},
        {"cut-second-descriptor.gif",
         [] { return TwoImagesCut(10); },
         {"truncated: the file ends inside image 2's descriptor"}},
        {"cut-control.gif",
         [] { return TwoImagesCut(20); },
         {"truncated: the file ends inside an extension after image 1"}},
        {"declares-8192.jpg",
         [] { return WithJpegSize(ReadBytes("noise.jpg"), 8192, 8192); },
         {"premature end of data segment"}},
        {"declares-8192-progressive.jpg",
         [] { return WithJpegSize(ReadBytes("progressive.jpg"), 8192, 8192); },
         {"premature end of data segment"}},
        {"declares-8192.gif",
         [] { return Gif(8192, 8192, 0, 0, 8192, 8192, 2, lzw_c); },
         {"its first image's pixels"}},
        {"declares-8192.png",
         [] { return PngWithoutPixels(8192, 8192); },
         {"Not enough image data"}},
        {"cut.webp", [] { return Cut("noise.webp", 0.7); }, {"truncated"}},
        {"declares-8192.webp",
         [] { return WithWebpSize(ReadBytes("lossy.webp"), 8192, 8192); },
         {"truncated: libwebp found not enough data"}},
        {"cut-rle.tga",
         [] { return Cut("noise-rle.tga", 0.7); },
         {"truncated: its pixels run past the end of the file"}},
        {"cut-rle.bmp",
         [] { return Cut("noise-rle.bmp", 0.7); },
         {"truncated: its pixels run past the end of the file"}},
        {"cut.tga", [] { return Cut("noise.tga", 0.7); }, {"truncated: its pixels need"}},
    };
}

class TextureQRVDamagedFilesTest : public FreshDirectory
{
protected:
    void SetUp() override
    {
        FreshDirectory::SetUp();
        WritePicture("picture.png", 41, 29);
        WritePicture("noise.png", 96, 80);
        ASSERT_TRUE(Magick({"picture.png", "-alpha", "off", "PNG24:opaque.png"}));
        ASSERT_TRUE(Magick({"picture.png", "-alpha", "off", "plain.jpg"}));
        ASSERT_TRUE(Magick({"noise.png", "-alpha", "off", "noise.jpg"}));
        ASSERT_TRUE(
            Magick({"noise.png", "-alpha", "off", "-interlace", "JPEG", "progressive.jpg"}));
        ASSERT_TRUE(Magick({"noise.png", "noise.gif"}));
        ASSERT_TRUE(Magick({"noise.png", "-compress", "RLE", "noise-rle.tga"}));
        ASSERT_TRUE(Magick({"noise.png", "-compress", "none", "noise.tga"}));
        ASSERT_TRUE(Magick({"noise.png", "-alpha", "off", "-colors", "200", "-type", "palette",
                            "BMP3:noise-rle.bmp"}));
        ASSERT_TRUE(Cwebp({"-quiet", "-lossless", "noise.png", "-o", "noise.webp"}));
        ASSERT_TRUE(Cwebp({"-quiet", "-q", "80", "-noalpha", "noise.png", "-o", "lossy.webp"}));
    }
};

TEST_F(TextureQRVDamagedFilesTest, DamagedFilesAreRefusedWithTheFileAndTheFaultInTheReason)
{
    const std::vector<DamagedFile> cases_l = DamagedFiles();
    for (const DamagedFile& case_l : cases_l)
    {
        WriteBytes(case_l.name, case_l.bytes());
    }
    WithRenderingContext([&] {
        for (const DamagedFile& case_l : cases_l)
        {
            SCOPED_TRACE(case_l.name);
            // A new object for each case, so neither a texture nor an error can carry over from
            // the one before.
            TextureQRV texture_l;
            EXPECT_FALSE(texture_l.LoadTexture(case_l.name));
            EXPECT_FALSE(texture_l.TextureLoaded());
            const std::string& reason_l = texture_l.GetLoadError();
            EXPECT_NE(reason_l.find(std::string("'") + case_l.name + "'"), std::string::npos)
                << reason_l;
            for (const std::string& part_l : case_l.reasonContains)
            {
                EXPECT_NE(reason_l.find(part_l), std::string::npos) << reason_l;
            }
        }
    });
}
} // namespace
