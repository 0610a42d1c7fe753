// The libraries of sound files, images and text are loaded when a file of their kind is first
// opened. One that cannot be loaded fails that open, with the library named, and
// nothing else: each case runs in a process of its own, where the library was never loaded.
#include "LazyLibrary.h"
#include "DecodedImage.h"
#include "FontQRV.h"
#include "ImageFile.h"
#include "ImageFiles.h"
#include "Sound.h"
#include "SoundFiles.h"
#include "SoundManager.h"

#include <gtest/gtest.h>

#include <sndfile.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
struct HiddenCase
{
    const char* name_m;
    const char* library_m;
    // The open that needs the library: true when it succeeded, and why it failed.
    bool (*open_m)(std::string& error_p);
};

bool OpenFont(std::string& error_p)
{
    FontQRV font_l;
    bool loaded_l = font_l.LoadDefaultFont(24);
    error_p = font_l.GetLoadError();
    return loaded_l;
}

bool OpenSound(const char* file_p, int format_p, bool stream_p, std::string& error_p)
{
    if (WriteTone(file_p, {format_p, 1, 44100, {1.0f}}, {{0.1, 0.5f}}) <= 0)
    {
        error_p = std::string("the test could not write ") + file_p;
        return true;
    }
    SoundManager::soundManager_i()->InitilizeSoundManager();
    Sound sound_l(1);
    bool loaded_l = stream_p ? sound_l.StreamSound(file_p) : sound_l.LoadSound(file_p);
    error_p = sound_l.GetLoadError();
    return loaded_l;
}

// The picture in the file's format, made from a PNG written by the test's own libraries.
bool OpenImage(const std::string& file_p, std::string& error_p)
{
    WritePicture("picture.png", 8, 8);
    std::string extension_l = file_p.substr(file_p.rfind('.') + 1);
    bool written_l = extension_l == "png" ||
                     (extension_l == "webp" ? Cwebp({"-quiet", "picture.png", "-o", file_p})
                                            : Magick({"picture.png", file_p}));
    if (!written_l)
    {
        error_p = "the test could not write " + file_p;
        return true;
    }
    DecodedImage image_l(file_p, 1024);
    bool decoded_l = ImageFile::Decode(file_p, image_l);
    error_p = image_l.Reason();
    return decoded_l;
}

const HiddenCase hiddenCases_c[] = {
    {"Font", ORRIVANE_TTF_LIBRARY, OpenFont},
    {"FontScripts", ORRIVANE_HARFBUZZ_LIBRARY, OpenFont},
    {"Wave", ORRIVANE_SNDFILE_LIBRARY,
     [](std::string& error_p) {
         return OpenSound("tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, false, error_p);
     }},
    {"StreamedFlac", ORRIVANE_SNDFILE_LIBRARY,
     [](std::string& error_p) {
         return OpenSound("tone.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, true, error_p);
     }},
    {"OggVorbis", ORRIVANE_VORBISFILE_LIBRARY,
     [](std::string& error_p) {
         return OpenSound("tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, false, error_p);
     }},
    {"StreamedOggVorbis", ORRIVANE_VORBISFILE_LIBRARY,
     [](std::string& error_p) {
         return OpenSound("tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, true, error_p);
     }},
    {"Png", ORRIVANE_PNG_LIBRARY,
     [](std::string& error_p) { return OpenImage("picture.png", error_p); }},
    {"Jpeg", ORRIVANE_JPEG_LIBRARY,
     [](std::string& error_p) { return OpenImage("picture.jpg", error_p); }},
    {"Gif", ORRIVANE_GIF_LIBRARY,
     [](std::string& error_p) { return OpenImage("picture.gif", error_p); }},
    {"Webp", ORRIVANE_WEBP_LIBRARY,
     [](std::string& error_p) { return OpenImage("picture.webp", error_p); }},
    {"Bmp", ORRIVANE_SDL_IMAGE_LIBRARY,
     [](std::string& error_p) { return OpenImage("picture.bmp", error_p); }},
    {"Tga", ORRIVANE_SDL_IMAGE_LIBRARY,
     [](std::string& error_p) { return OpenImage("picture.tga", error_p); }},
};

class LazyLibraryTest : public ::testing::TestWithParam<HiddenCase>
{
};

// The child says why the open failed and leaves with 0 only when it did fail.
void OpenWithout(const HiddenCase& case_p)
{
    LazyLibrary::HideForTesting(case_p.library_m);
    std::string error_l;
    bool opened_l = case_p.open_m(error_l);
    std::fprintf(stderr, "%s\n", error_l.c_str());
    std::fflush(stderr);
    std::_Exit(opened_l ? 1 : 0);
}

void OpenWith(const HiddenCase& case_p)
{
    std::string error_l;
    bool opened_l = case_p.open_m(error_l);
    std::fprintf(stderr, "%s\n", error_l.c_str());
    std::fflush(stderr);
    std::_Exit(opened_l ? 0 : 1);
}
} // namespace

TEST_P(LazyLibraryTest, AMissingLibraryFailsTheOpenThatNeedsItAndNamesIt)
{
    const HiddenCase& case_l = GetParam();
    EXPECT_EXIT(OpenWithout(case_l), testing::ExitedWithCode(0),
                std::string("Orrivane: could not load ") + case_l.library_m + ": ");
}

// The same open in a fresh process with the library there: the library is found by its name.
TEST_P(LazyLibraryTest, ThePresentLibraryIsLoadedOnFirstUse)
{
    EXPECT_EXIT(OpenWith(GetParam()), testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(Libraries, LazyLibraryTest, testing::ValuesIn(hiddenCases_c),
                         [](const testing::TestParamInfo<HiddenCase>& info_p) {
                             return std::string(info_p.param.name_m);
                         });
