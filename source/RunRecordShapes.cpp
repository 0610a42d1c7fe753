#include "RunRecordShapes.h"

RunRecordShapes::RunRecordShapes(std::size_t reserve_p)
{
    for (std::vector<std::uint8_t>& shape_l : shapes_m)
    {
        shape_l.reserve(reserve_p);
    }
}

int RunRecordShapes::Find(const std::vector<std::uint8_t>& quiet_p) const
{
    for (std::size_t index_l = 0; index_l < held_m; ++index_l)
    {
        if (Shape(index_l) == quiet_p)
        {
            return static_cast<int>(index_l);
        }
    }
    return -1;
}

void RunRecordShapes::Enter(std::vector<std::uint8_t>& quiet_p)
{
    int found_l = Find(quiet_p);
    std::size_t index_l = 0;
    if (found_l >= 0)
    {
        index_l = static_cast<std::size_t>(found_l);
    }
    else
    {
        held_m += held_m < count_c ? 1 : 0;
        index_l = held_m - 1;
        shapes_m[order_m[index_l]].swap(quiet_p);
    }
    std::uint8_t moved_l = order_m[index_l];
    for (; index_l > 0; --index_l)
    {
        order_m[index_l] = order_m[index_l - 1];
    }
    order_m[0] = moved_l;
}
