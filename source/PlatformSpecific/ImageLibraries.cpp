#include "ImageLibraries.h"

namespace
{
#define ORRIVANE_FIND(name_p)                                                                      \
    &&library_l.Find(#name_p, loaded_l.functions_m.name_p##_m, loaded_l.reason_m)

LoadedFunctions<PngFunctions> OpenPng()
{
    LoadedFunctions<PngFunctions> loaded_l;
    LazyLibrary library_l(ORRIVANE_PNG_LIBRARY);
    loaded_l.loaded_m = library_l.Open(loaded_l.reason_m) ORRIVANE_PNG_FUNCTIONS(ORRIVANE_FIND);
    return loaded_l;
}

LoadedFunctions<JpegFunctions> OpenJpeg()
{
    LoadedFunctions<JpegFunctions> loaded_l;
    LazyLibrary library_l(ORRIVANE_JPEG_LIBRARY);
    loaded_l.loaded_m = library_l.Open(loaded_l.reason_m) ORRIVANE_JPEG_FUNCTIONS(ORRIVANE_FIND);
    return loaded_l;
}

LoadedFunctions<GifFunctions> OpenGif()
{
    LoadedFunctions<GifFunctions> loaded_l;
    LazyLibrary library_l(ORRIVANE_GIF_LIBRARY);
    loaded_l.loaded_m = library_l.Open(loaded_l.reason_m) ORRIVANE_GIF_FUNCTIONS(ORRIVANE_FIND);
    return loaded_l;
}

LoadedFunctions<WebpFunctions> OpenWebp()
{
    LoadedFunctions<WebpFunctions> loaded_l;
    LazyLibrary library_l(ORRIVANE_WEBP_LIBRARY);
    loaded_l.loaded_m = library_l.Open(loaded_l.reason_m) ORRIVANE_WEBP_FUNCTIONS(ORRIVANE_FIND);
    return loaded_l;
}

LoadedFunctions<SdlImageFunctions> OpenSdlImage()
{
    LoadedFunctions<SdlImageFunctions> loaded_l;
    LazyLibrary library_l(ORRIVANE_SDL_IMAGE_LIBRARY);
    loaded_l.loaded_m =
        library_l.Open(loaded_l.reason_m) ORRIVANE_SDL_IMAGE_FUNCTIONS(ORRIVANE_FIND);
    return loaded_l;
}

#undef ORRIVANE_FIND

// Each made on first use, once.
const LoadedFunctions<PngFunctions>& LoadedPng()
{
    static const LoadedFunctions<PngFunctions> png_s = OpenPng();
    return png_s;
}

const LoadedFunctions<JpegFunctions>& LoadedJpeg()
{
    static const LoadedFunctions<JpegFunctions> jpeg_s = OpenJpeg();
    return jpeg_s;
}

const LoadedFunctions<GifFunctions>& LoadedGif()
{
    static const LoadedFunctions<GifFunctions> gif_s = OpenGif();
    return gif_s;
}

const LoadedFunctions<WebpFunctions>& LoadedWebp()
{
    static const LoadedFunctions<WebpFunctions> webp_s = OpenWebp();
    return webp_s;
}

const LoadedFunctions<SdlImageFunctions>& LoadedSdlImage()
{
    static const LoadedFunctions<SdlImageFunctions> sdlImage_s = OpenSdlImage();
    return sdlImage_s;
}

} // namespace

bool ImageLibraries::LoadPng(std::string& reason_p)
{
    return LoadedPng().Loaded(reason_p);
}

const PngFunctions& ImageLibraries::Png()
{
    return LoadedPng().functions_m;
}

bool ImageLibraries::LoadJpeg(std::string& reason_p)
{
    return LoadedJpeg().Loaded(reason_p);
}

const JpegFunctions& ImageLibraries::Jpeg()
{
    return LoadedJpeg().functions_m;
}

bool ImageLibraries::LoadGif(std::string& reason_p)
{
    return LoadedGif().Loaded(reason_p);
}

const GifFunctions& ImageLibraries::Gif()
{
    return LoadedGif().functions_m;
}

bool ImageLibraries::LoadWebp(std::string& reason_p)
{
    return LoadedWebp().Loaded(reason_p);
}

const WebpFunctions& ImageLibraries::Webp()
{
    return LoadedWebp().functions_m;
}

bool ImageLibraries::LoadSdlImage(std::string& reason_p)
{
    return LoadedSdlImage().Loaded(reason_p);
}

const SdlImageFunctions& ImageLibraries::SdlImage()
{
    return LoadedSdlImage().functions_m;
}
