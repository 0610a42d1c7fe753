// Decodes a JPEG file with libjpeg-turbo straight into RGBA. Its errors and the warnings that
// mean damaged data (a premature end among them) refuse the file instead of greying the rest.
#ifndef ORRIVANE_JPEGDECODER_H
#define ORRIVANE_JPEGDECODER_H

#include "DecodedImage.h"

#include <csetjmp>
#include <cstdio>
#include <string>
// After cstdio, which it needs.
#include <jpeglib.h>

class JpegDecoder
{
public:
    JpegDecoder(std::FILE* file_p, DecodedImage& image_p);
    ~JpegDecoder();
    JpegDecoder(const JpegDecoder&) = delete;
    JpegDecoder& operator=(const JpegDecoder&) = delete;

    bool Decode();

private:
    struct Errors
    {
        jpeg_error_mgr manager_m;
        std::jmp_buf jump_m;
        JpegDecoder* decoder_m;
    };

    static void ErrorExit(j_common_ptr info_p);
    static void EmitMessage(j_common_ptr info_p, int level_p);
    static void Progress(j_common_ptr info_p);
    bool DecodePixels();
    void CmykToRgba();

    std::FILE* file_m;
    DecodedImage& image_m;
    jpeg_decompress_struct info_m;
    Errors errors_m;
    jpeg_progress_mgr progress_m;
    bool created_m;
    std::string fault_m;
};

#endif
