// Decodes a JPEG file with libjpeg-turbo straight into RGBA. Its errors and the warnings that
// mean damaged data (a premature end among them) refuse the file instead of greying the rest.
// A file of several scans (progressive) is decoded from the whole image's coefficients, taken
// as its scans reach them; where they and the pixels would not fit in what a load may hold
// (twice the pixels and 64 MiB), the coefficients are first copied, losslessly, into one
// sequential scan in memory and freed.
#ifndef ORRIVANE_JPEGDECODER_H
#define ORRIVANE_JPEGDECODER_H

#include "DecodedImage.h"
#include "JpegCoefficients.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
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

    // The sequential copy of a progressive file, which may not grow past its room.
    struct Copy
    {
        jpeg_destination_mgr manager_m;
        std::vector<JOCTET> bytes_m;
        std::uint64_t room_m;
        JpegDecoder* decoder_m;
    };

    static void ErrorExit(j_common_ptr info_p);
    static void EmitMessage(j_common_ptr info_p, int level_p);
    static void Progress(j_common_ptr info_p);
    static void StartCopy(j_compress_ptr copy_p);
    static boolean GrowCopy(j_compress_ptr copy_p);
    static void EndCopy(j_compress_ptr copy_p);
    [[noreturn]] void Stop();
    void Start();
    bool DecodePixels();
    std::uint64_t CoefficientBytes() const;
    void CopySequential(std::uint64_t room_p);
    bool DecodeRows();
    void CmykToRgba();

    std::FILE* file_m;
    DecodedImage& image_m;
    jpeg_decompress_struct info_m;
    Errors errors_m;
    jpeg_progress_mgr progress_m;
    JpegCoefficients coefficients_m;
    jpeg_compress_struct copyInfo_m;
    Copy copy_m;
    bool created_m;
    bool copyCreated_m;
    std::string fault_m;
};

#endif
