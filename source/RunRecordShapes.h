// The last few distinct quiet parts of a recording's frame records (a frame's readings but
// its messages and checks), most recent first: a run record's frames each name one. Writer
// and reader keep it by the same rule, so an index means the same bytes to both.
#ifndef ORRIVANE_RUNRECORDSHAPES_H
#define ORRIVANE_RUNRECORDSHAPES_H

#include <cstddef>
#include <cstdint>
#include <vector>

class RunRecordShapes
{
public:
    static const std::size_t count_c = 4;

    // Each shape's room reserved, so that keeping shapes of that size takes no allocation.
    explicit RunRecordShapes(std::size_t reserve_p = 0);
    // The index of the shape that is these bytes, or -1.
    int Find(const std::vector<std::uint8_t>& quiet_p) const;
    // A frame record's quiet part, made the most recent: moved to the front when held, else
    // in place of the least recent. Its bytes are taken by swapping; quiet_p is left with
    // some other buffer's.
    void Enter(std::vector<std::uint8_t>& quiet_p);
    std::size_t Held() const { return held_m; }
    const std::vector<std::uint8_t>& Shape(std::size_t index_p) const
    {
        return shapes_m[order_m[index_p]];
    }

private:
    std::vector<std::uint8_t> shapes_m[count_c];
    // Which of shapes_m each index names.
    std::uint8_t order_m[count_c] = {0, 1, 2, 3};
    std::size_t held_m = 0;
};

#endif
