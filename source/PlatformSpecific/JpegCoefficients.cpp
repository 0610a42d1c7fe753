#include "JpegCoefficients.h"

#include <cstdlib>
#include <jerror.h>

namespace
{
// Block rows taken at a time: a band of an 8192-pixel-wide component is 2 MiB.
const std::size_t bandRows_c = 16;
} // namespace

void JpegCoefficients::Free::operator()(JBLOCK* blocks_p) const
{
    std::free(blocks_p);
}

JpegCoefficients::JpegCoefficients() : realize_m(nullptr) {}

JpegCoefficients::~JpegCoefficients() = default;

void JpegCoefficients::Serve(j_common_ptr info_p)
{
    info_p->client_data = this;
    realize_m = info_p->mem->realize_virt_arrays;
    info_p->mem->request_virt_barray = &Request;
    info_p->mem->realize_virt_arrays = &Realize;
    info_p->mem->access_virt_barray = &Access;
}

void JpegCoefficients::Clear()
{
    arrays_m.clear();
}

// The arrays libjpeg asks for are handed out as its opaque array type, never looked into but
// here. Every block starts at zero, as a progressive file's must.
jvirt_barray_ptr JpegCoefficients::Request(j_common_ptr info_p, int, boolean,
                                           JDIMENSION blocksPerRow_p, JDIMENSION rows_p, JDIMENSION)
{
    JpegCoefficients* self_l = static_cast<JpegCoefficients*>(info_p->client_data);
    std::unique_ptr<Array> array_l(new Array());
    array_l->blocksPerRow_m = blocksPerRow_p;
    array_l->rows_m.assign(rows_p, nullptr);
    array_l->bands_m.resize((rows_p + bandRows_c - 1) / bandRows_c);
    self_l->arrays_m.push_back(std::move(array_l));
    return reinterpret_cast<jvirt_barray_ptr>(self_l->arrays_m.back().get());
}

// libjpeg still realises the arrays of samples it may have asked for; those of blocks are held
// as they are reached.
void JpegCoefficients::Realize(j_common_ptr info_p)
{
    (*static_cast<JpegCoefficients*>(info_p->client_data)->realize_m)(info_p);
}

JBLOCKARRAY JpegCoefficients::Access(j_common_ptr info_p, jvirt_barray_ptr array_p,
                                     JDIMENSION first_p, JDIMENSION count_p, boolean)
{
    Array& array_l = *reinterpret_cast<Array*>(array_p);
    std::size_t end_l = static_cast<std::size_t>(first_p) + count_p;
    if (end_l > array_l.rows_m.size())
    {
        ERREXIT(info_p, JERR_BAD_VIRTUAL_ACCESS);
    }
    for (std::size_t band_l = first_p / bandRows_c; band_l * bandRows_c < end_l; ++band_l)
    {
        if (!HoldBand(array_l, band_l))
        {
            ERREXIT1(info_p, JERR_OUT_OF_MEMORY, 10);
        }
    }
    return array_l.rows_m.data() + first_p;
}

bool JpegCoefficients::HoldBand(Array& array_p, std::size_t band_p)
{
    if (array_p.bands_m[band_p])
    {
        return true;
    }
    std::size_t first_l = band_p * bandRows_c;
    std::size_t rows_l = std::min(bandRows_c, array_p.rows_m.size() - first_l);
    JBLOCK* blocks_l =
        static_cast<JBLOCK*>(std::calloc(rows_l * array_p.blocksPerRow_m, sizeof(JBLOCK)));
    if (blocks_l == nullptr)
    {
        return false;
    }
    array_p.bands_m[band_p].reset(blocks_l);
    for (std::size_t row_l = 0; row_l < rows_l; ++row_l)
    {
        array_p.rows_m[first_l + row_l] = blocks_l + row_l * array_p.blocksPerRow_m;
    }
    return true;
}
