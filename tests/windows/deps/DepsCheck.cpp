// Calls each library the Windows build needs, so that a missing DLL, a library built without
// one of its codecs or a broken import shows as a failed line and a non-zero exit.
// Usage: DepsCheck FONT.ttf SCRATCH_FOLDER
// The program keeps its own main: SDL2main is not needed.
#define SDL_MAIN_HANDLED
#include <AL/alc.h>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <gif_lib.h>
#include <hb.h>
#include <png.h>
#include <sndfile.h>
#include <vorbis/vorbisfile.h>
#include <webp/decode.h>
#include <zlib.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
// jpeglib.h needs FILE and size_t first.
#include <jpeglib.h>

namespace
{

int failures_s = 0;

void Report(const char* name_p, bool passed_p)
{
    std::printf("%-12s %s\n", name_p, passed_p ? "ok" : "FAILED");
    failures_s += passed_p ? 0 : 1;
}

bool ZlibRoundTrip()
{
    const std::string text_l(1000, 'z');
    std::vector<Bytef> packed_l(compressBound(text_l.size()));
    uLongf packedSize_l = packed_l.size();
    if (compress(packed_l.data(), &packedSize_l, reinterpret_cast<const Bytef*>(text_l.data()),
                 text_l.size()) != Z_OK)
    {
        return false;
    }
    std::string unpacked_l(text_l.size(), '\0');
    uLongf unpackedSize_l = unpacked_l.size();
    return uncompress(reinterpret_cast<Bytef*>(&unpacked_l[0]), &unpackedSize_l, packed_l.data(),
                      packedSize_l) == Z_OK &&
           unpacked_l == text_l && packedSize_l < 100;
}

bool JpegDecompressor()
{
    jpeg_decompress_struct info_l{};
    jpeg_error_mgr errors_l{};
    info_l.err = jpeg_std_error(&errors_l);
    jpeg_create_decompress(&info_l);
    jpeg_destroy_decompress(&info_l);
    return errors_l.num_warnings == 0;
}

// libsndfile lists a format among its simple ones only when the codec's library was built into
// it (its format check passes them all).
bool SndfileCodecs()
{
    int count_l = 0;
    sf_command(nullptr, SFC_GET_SIMPLE_FORMAT_COUNT, &count_l, sizeof(count_l));
    const int formats_l[] = {SF_FORMAT_WAV | SF_FORMAT_PCM_16, SF_FORMAT_FLAC | SF_FORMAT_PCM_16,
                             SF_FORMAT_OGG | SF_FORMAT_VORBIS, SF_FORMAT_OGG | SF_FORMAT_OPUS,
                             SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III};
    for (int format_l : formats_l)
    {
        bool listed_l = false;
        for (int index_l = 0; index_l < count_l && !listed_l; ++index_l)
        {
            SF_FORMAT_INFO info_l{};
            info_l.format = index_l;
            sf_command(nullptr, SFC_GET_SIMPLE_FORMAT, &info_l, sizeof(info_l));
            listed_l = info_l.format == format_l;
        }
        if (!listed_l)
        {
            return false;
        }
    }
    return std::strncmp(sf_version_string(), "libsndfile-1.", 13) == 0;
}

// A second of tone written through LAME and read back through mpg123.
bool SndfileMp3RoundTrip(const std::string& folder_p)
{
    const std::string path_l = folder_p + "/tone.mp3";
    SF_INFO info_l{};
    info_l.samplerate = 44100;
    info_l.channels = 1;
    info_l.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
    SNDFILE* file_l = sf_open(path_l.c_str(), SFM_WRITE, &info_l);
    if (file_l == nullptr)
    {
        return false;
    }
    std::vector<short> samples_l(44100);
    for (std::size_t index_l = 0; index_l < samples_l.size(); ++index_l)
    {
        samples_l[index_l] = static_cast<short>((index_l % 100) * 200 - 10000);
    }
    const bool written_l = sf_write_short(file_l, samples_l.data(), samples_l.size()) ==
                           static_cast<sf_count_t>(samples_l.size());
    sf_close(file_l);
    SF_INFO read_l{};
    file_l = sf_open(path_l.c_str(), SFM_READ, &read_l);
    if (file_l == nullptr)
    {
        return false;
    }
    const sf_count_t frames_l = sf_read_short(file_l, samples_l.data(), samples_l.size());
    sf_close(file_l);
    return written_l && read_l.samplerate == 44100 && read_l.channels == 1 &&
           (read_l.format & SF_FORMAT_TYPEMASK) == SF_FORMAT_MPEG && frames_l > 40000;
}

// A file that is not Ogg is refused as such, through libogg.
bool VorbisfileRefusesText(const std::string& folder_p)
{
    const std::string path_l = folder_p + "/not-ogg.ogg";
    FILE* file_l = std::fopen(path_l.c_str(), "wb");
    if (file_l == nullptr)
    {
        return false;
    }
    std::fputs("this is not an Ogg stream, only some text that is long enough to be read", file_l);
    std::fclose(file_l);
    OggVorbis_File vorbis_l;
    const int result_l = ov_fopen(path_l.c_str(), &vorbis_l);
    return result_l == OV_ENOTVORBIS && std::strlen(vorbis_version_string()) > 0;
}

bool FreetypeAndHarfbuzz()
{
    FT_Library library_l = nullptr;
    if (FT_Init_FreeType(&library_l) != 0)
    {
        return false;
    }
    FT_Done_FreeType(library_l);
    return hb_version_atleast(6, 0, 0);
}

// A window on the virtual display, a PNG written and read back through SDL2_image.
bool SdlWindowAndImages(const std::string& folder_p)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        std::printf("SDL_Init: %s\n", SDL_GetError());
        return false;
    }
    SDL_Window* window_l = SDL_CreateWindow("DepsCheck", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    const int wanted_l = IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP;
    bool passed_l = window_l != nullptr && (IMG_Init(wanted_l) & wanted_l) == wanted_l;
    SDL_Surface* surface_l = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    const std::string path_l = folder_p + "/check.png";
    passed_l =
        passed_l && surface_l != nullptr &&
        SDL_FillRect(surface_l, nullptr, SDL_MapRGBA(surface_l->format, 10, 200, 30, 255)) == 0 &&
        IMG_SavePNG(surface_l, path_l.c_str()) == 0;
    SDL_Surface* loaded_l = passed_l ? IMG_Load(path_l.c_str()) : nullptr;
    passed_l = passed_l && loaded_l != nullptr && loaded_l->w == 8 && loaded_l->h == 4;
    SDL_FreeSurface(loaded_l);
    SDL_FreeSurface(surface_l);
    if (window_l != nullptr)
    {
        SDL_DestroyWindow(window_l);
    }
    IMG_Quit();
    return passed_l;
}

// Text drawn with a real font, shaped by HarfBuzz (the script is set only when it is there).
bool TtfText(const char* font_p)
{
    if (TTF_Init() != 0)
    {
        return false;
    }
    TTF_Font* font_l = TTF_OpenFont(font_p, 24);
    bool passed_l = font_l != nullptr && TTF_SetFontScriptName(font_l, "Latn") == 0;
    SDL_Surface* text_l =
        passed_l ? TTF_RenderUTF8_Blended(font_l, "Orrivane", SDL_Color{255, 255, 255, 255})
                 : nullptr;
    passed_l = passed_l && text_l != nullptr && text_l->w > 40 && text_l->h > 10;
    SDL_FreeSurface(text_l);
    if (font_l != nullptr)
    {
        TTF_CloseFont(font_l);
    }
    TTF_Quit();
    return passed_l;
}

bool OpenalDevice()
{
    ALCdevice* device_l = alcOpenDevice(nullptr);
    if (device_l == nullptr)
    {
        return false;
    }
    ALCcontext* context_l = alcCreateContext(device_l, nullptr);
    const bool passed_l = context_l != nullptr && alcMakeContextCurrent(context_l) == ALC_TRUE;
    alcMakeContextCurrent(nullptr);
    if (context_l != nullptr)
    {
        alcDestroyContext(context_l);
    }
    return alcCloseDevice(device_l) == ALC_TRUE && passed_l;
}

} // namespace

int main(int argc_p, char** argv_p)
{
    if (argc_p != 3)
    {
        std::fprintf(stderr, "usage: DepsCheck FONT.ttf SCRATCH_FOLDER\n");
        return 2;
    }
    SDL_SetMainReady();
    const std::string folder_l = argv_p[2];
    Report("zlib", ZlibRoundTrip());
    Report("libpng", png_access_version_number() >= 10639);
    Report("libjpeg", JpegDecompressor());
    Report("giflib", GifErrorString(D_GIF_ERR_OPEN_FAILED) != nullptr);
    Report("libwebp", WebPGetDecoderVersion() >= 0x010204);
    Report("libsndfile", SndfileCodecs());
    Report("MP3", SndfileMp3RoundTrip(folder_l));
    Report("vorbisfile", VorbisfileRefusesText(folder_l));
    Report("freetype", FreetypeAndHarfbuzz());
    Report("SDL2_image", SdlWindowAndImages(folder_l));
    Report("SDL2_ttf", TtfText(argv_p[1]));
    Report("OpenAL", OpenalDevice());
    SDL_Quit();
    std::printf("%d failed\n", failures_s);
    return failures_s == 0 ? 0 : 1;
}
