// The whole-image coefficients of a JPEG file of several scans (progressive, or one scan per
// component), held in place of libjpeg's own arrays, which take every row when decoding starts:
// here a band of block rows is taken when a scan first reaches it, so a file whose data ends
// early costs only the rows its data reached.
#ifndef ORRIVANE_JPEGCOEFFICIENTS_H
#define ORRIVANE_JPEGCOEFFICIENTS_H

#include <cstdio>
#include <memory>
#include <vector>
// After cstdio, which it needs.
#include <jpeglib.h>

class JpegCoefficients
{
public:
    JpegCoefficients();
    ~JpegCoefficients();
    JpegCoefficients(const JpegCoefficients&) = delete;
    JpegCoefficients& operator=(const JpegCoefficients&) = delete;

    // Has this JPEG object's memory manager ask here for its coefficient arrays; the object's
    // client_data is taken for it.
    void Serve(j_common_ptr info_p);
    // Gives back every array.
    void Clear();

private:
    struct Free
    {
        void operator()(JBLOCK* blocks_p) const;
    };
    struct Array
    {
        JDIMENSION blocksPerRow_m;
        std::vector<JBLOCKROW> rows_m;
        std::vector<std::unique_ptr<JBLOCK, Free>> bands_m;
    };

    static jvirt_barray_ptr Request(j_common_ptr info_p, int pool_p, boolean zeroed_p,
                                    JDIMENSION blocksPerRow_p, JDIMENSION rows_p,
                                    JDIMENSION mostAccessed_p);
    static void Realize(j_common_ptr info_p);
    static JBLOCKARRAY Access(j_common_ptr info_p, jvirt_barray_ptr array_p, JDIMENSION first_p,
                              JDIMENSION count_p, boolean writable_p);
    static bool HoldBand(Array& array_p, std::size_t band_p);

    std::vector<std::unique_ptr<Array>> arrays_m;
    void (*realize_m)(j_common_ptr info_p);
};

#endif
