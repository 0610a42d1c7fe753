// Loading 2048 x 2048 image files: the framework's decoders (each format's own library, RGBA
// out) beside SDL2_image's IMG_Load of the same file (its own surface format out), and
// IMG_Load followed by the conversion to RGBA a texture needs, interleaved in one run.
// Usage: orrivane_image_load_bench [--quick]
#include "BenchSupport.h"

#include "DecodedImage.h"
#include "ImageFile.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <malloc.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace
{
const int side_c = 2048;

// One row of the table: the file to load, the label printed beside it, and the command that makes
// it. An empty command means the file is already there.
struct Format
{
    const char* file;
    const char* made;
    std::vector<std::string> convert;
};

// Each argument is put in single quotes so that the shell takes it as one word, whatever spaces or
// % it holds; an argument must therefore hold no single quote itself. Only exit status 0 counts as
// success.
bool Run(const std::vector<std::string>& arguments_p)
{
    std::string line_l;
    for (const std::string& argument_l : arguments_p)
    {
        line_l += "'" + argument_l + "' ";
    }
    return std::system((line_l + "</dev/null >/dev/null").c_str()) == 0;
}

// Smooth shapes, edges and a little grain, as drawn and photographed game art has.
bool WritePicture(const char* file_p)
{
    SDL_Surface* surface_l =
        SDL_CreateRGBSurfaceWithFormat(0, side_c, side_c, 24, SDL_PIXELFORMAT_RGB24);
    if (surface_l == nullptr)
    {
        return false;
    }
    // The fixed seed gives the same grain in every run, so runs decode the same picture.
    std::mt19937 random_l(7);
    for (int y_l = 0; y_l < side_c; ++y_l)
    {
        // Rows are found by pitch, since SDL may pad a row beyond its 3 * 2048 bytes of pixels.
        std::uint8_t* pixel_l =
            static_cast<std::uint8_t*>(surface_l->pixels) + y_l * surface_l->pitch;
        for (int x_l = 0; x_l < side_c; ++x_l, pixel_l += 3)
        {
            double wave_l = std::sin(x_l * 0.013) * std::cos(y_l * 0.021);
            // Grain runs from -4 to 4, the remainder of 0 to 8 shifted down.
            int grain_l = static_cast<int>(random_l() % 9) - 4;
            // Blocks of 256 x 192 pixels alternate like a chessboard: at x 300, y 0 the sum is 1,
            // which is odd, so green is about 180 instead of 60.
            bool edge_l = ((x_l / 256) + (y_l / 192)) % 2 == 0;
            pixel_l[0] =
                static_cast<std::uint8_t>(std::clamp(128 + 100 * wave_l + grain_l, 0.0, 255.0));
            pixel_l[1] =
                static_cast<std::uint8_t>(std::clamp((edge_l ? 60 : 180) + grain_l, 0, 255));
            // A diagonal ramp without grain: the last pixel gives (2047 + 2047) / 16 = 255, so it
            // climbs through the whole range once and does not wrap.
            pixel_l[2] = static_cast<std::uint8_t>((x_l + y_l) / 16 % 256);
        }
    }
    bool saved_l = IMG_SavePNG(surface_l, file_p) == 0;
    SDL_FreeSurface(surface_l);
    return saved_l;
}

// The load stands left of && so that it runs, and is timed, even after an earlier failure. Once
// false, ok_p stays false, which lets one flag gather the results of many loads.
double Milliseconds(const std::function<bool()>& load_p, bool& ok_p)
{
    std::int64_t start_l = MonotonicNanoseconds();
    ok_p = load_p() && ok_p;
    return static_cast<double>(MonotonicNanoseconds() - start_l) / 1e6;
}

// The image is built and destroyed inside the call, so both are part of the measured time, just as
// freeing the surface is on the SDL2_image side.
bool OursLoads(const std::string& file_p)
{
    DecodedImage image_l(file_p, 8192);
    return ImageFile::Decode(file_p, image_l);
}

bool SdlImageLoads(const std::string& file_p, bool toRgba_p)
{
    SDL_Surface* surface_l = IMG_Load(file_p.c_str());
    if (surface_l == nullptr)
    {
        return false;
    }
    if (toRgba_p)
    {
        // ABGR8888 names a packed 32-bit value; on a little-endian machine its bytes lie in memory
        // as R, G, B, A.
        SDL_Surface* rgba_l = SDL_ConvertSurfaceFormat(surface_l, SDL_PIXELFORMAT_ABGR8888, 0);
        SDL_FreeSurface(surface_l);
        surface_l = rgba_l;
    }
    // A failed conversion leaves null here and counts as a failed load; SDL_FreeSurface accepts
    // null.
    bool loaded_l = surface_l != nullptr;
    SDL_FreeSurface(surface_l);
    return loaded_l;
}
} // namespace

int main(int argc_p, char** argv_p)
{
    bool quick_l = argc_p > 1 && std::strcmp(argv_p[1], "--quick") == 0;
    int rounds_l = quick_l ? 3 : 15;
    BenchFolder folder_l("orrivane-image-load-bench");
    // Freed blocks are kept for the next load, for both sides alike, so the figures are the
    // decoding and not which side's pixels glibc happened to place in freshly mapped pages.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 1024 * 1024 * 1024);
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
    // This must come first, since every other file is converted from this one.
    if (!WritePicture("picture.png"))
    {
        std::fprintf(stderr, "cannot write the picture: %s\n", IMG_GetError());
        return 1;
    }
    // The first entry needs no command, as WritePicture has just made it. PNG32: and BMP3: are
    // ImageMagick prefixes that choose the variant written and are not part of the file name.
    const std::vector<Format> formats_l = {
        {"picture.png", "RGB, as SDL2_image writes it", {}},
        {"alpha.png",
         "RGBA",
         {ORRIVANE_MAGICK, "picture.png", "-alpha", "set", "-channel", "A", "-evaluate", "set",
          "80%", "+channel", "PNG32:alpha.png"}},
        {"picture.jpg",
         "quality 90, 4:2:0",
         {ORRIVANE_MAGICK, "picture.png", "-quality", "90", "-sampling-factor", "2x2",
          "picture.jpg"}},
        {"picture.gif", "256 colours", {ORRIVANE_MAGICK, "picture.png", "picture.gif"}},
        {"picture.webp",
         "lossy, quality 80",
         {ORRIVANE_MAGICK, "picture.png", "-quality", "80", "picture.webp"}},
        {"picture.bmp", "24-bit", {ORRIVANE_MAGICK, "picture.png", "BMP3:picture.bmp"}},
        {"picture.tga",
         "24-bit, RLE",
         {ORRIVANE_MAGICK, "picture.png", "-compress", "RLE", "picture.tga"}},
    };
    // All files are made before any timing starts, so no conversion runs between measured loads.
    for (const Format& format_l : formats_l)
    {
        if (!format_l.convert.empty() && !Run(format_l.convert))
        {
            std::fprintf(stderr, "cannot make %s with ImageMagick\n", format_l.file);
            return 1;
        }
    }

    // The three tables share the index of formats_l, and each inner list gets one time per counted
    // round.
    std::vector<std::vector<double>> ours_l(formats_l.size());
    std::vector<std::vector<double>> sdl_l(formats_l.size());
    std::vector<std::vector<double>> sdlRgba_l(formats_l.size());
    bool ok_l = true;
    // Round 0 warms the caches and libraries and is not counted; the order alternates.
    for (int round_l = 0; round_l <= rounds_l; ++round_l)
    {
        // Every round goes through all formats, so a slow spell of the machine is spread over them
        // instead of falling on one.
        for (std::size_t format_l = 0; format_l < formats_l.size(); ++format_l)
        {
            const std::string file_l = formats_l[format_l].file;
            double oursMs_l = 0;
            double sdlMs_l = 0;
            double sdlRgbaMs_l = 0;
            auto runOurs_l = [&] {
                oursMs_l = Milliseconds([&] { return OursLoads(file_l); }, ok_l);
            };
            // The second figure is a complete load plus the conversion, not the conversion alone,
            // so the file is read and decoded twice here.
            auto runSdl_l = [&] {
                sdlMs_l = Milliseconds([&] { return SdlImageLoads(file_l, false); }, ok_l);
                sdlRgbaMs_l = Milliseconds([&] { return SdlImageLoads(file_l, true); }, ok_l);
            };
            // With 15 counted rounds, SDL2_image goes first in the 8 odd ones and the framework's
            // decoder in the 7 even ones.
            if (round_l % 2 == 0)
            {
                runOurs_l();
                runSdl_l();
            }
            else
            {
                runSdl_l();
                runOurs_l();
            }
            if (round_l > 0)
            {
                ours_l[format_l].push_back(oursMs_l);
                sdl_l[format_l].push_back(sdlMs_l);
                sdlRgba_l[format_l].push_back(sdlRgbaMs_l);
            }
        }
    }
    // Failures are looked at only after the last round, the uncounted one included; a single one
    // anywhere means no table is printed.
    if (!ok_l)
    {
        std::fprintf(stderr, "a load failed\n");
        return 1;
    }

    std::printf("Image loading, %d x %d files, median of %d interleaved rounds, %u cores\n", side_c,
                side_c, rounds_l, std::thread::hardware_concurrency());
    std::printf("%-14s %-30s %10s %10s %8s %16s\n", "file", "made as", "ours ms", "IMG_Load",
                "ratio", "IMG_Load+RGBA");
    for (std::size_t format_l = 0; format_l < formats_l.size(); ++format_l)
    {
        double oursMedian_l = Median(ours_l[format_l]);
        double sdlMedian_l = Median(sdl_l[format_l]);
        // The ratio divides the two medians and leaves the RGBA column out: 30 ms against 40 ms
        // prints 0.75x.
        std::printf("%-14s %-30s %10.2f %10.2f %7.2fx %16.2f\n", formats_l[format_l].file,
                    formats_l[format_l].made, oursMedian_l, sdlMedian_l, oursMedian_l / sdlMedian_l,
                    Median(sdlRgba_l[format_l]));
    }
    std::printf("ratio: ours / IMG_Load (below 1 is faster). Ours gives RGBA ready for a texture;"
                " IMG_Load gives the file's own surface format, IMG_Load+RGBA converts it.\n");
    return 0;
}
