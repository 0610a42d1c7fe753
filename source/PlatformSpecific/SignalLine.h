// A line of text made on the stack in a fatal-signal or fault handler: no allocation and no
// lock, so that it may be made where almost nothing else may. It is made whole before it is
// written, so that nothing else on stderr splits it; the platform's handler writes it.
#ifndef ORRIVANE_SIGNALLINE_H
#define ORRIVANE_SIGNALLINE_H

#include <cstddef>

class SignalLine
{
public:
    // Room for two file names of the longest a recording is named by, and the words around.
    static const std::size_t capacity_c = 2 * 4096 + 256;

    // What does not fit is left out.
    void Put(const char* text_p)
    {
        for (; *text_p != '\0' && length_m < capacity_c; ++text_p)
        {
            text_m[length_m++] = *text_p;
        }
    }
    void PutNumber(unsigned long long number_p)
    {
        char digits_l[24];
        char* at_l = digits_l + sizeof digits_l;
        *--at_l = '\0';
        do
        {
            *--at_l = static_cast<char>('0' + number_p % 10);
            number_p /= 10;
        } while (number_p != 0);
        Put(at_l);
    }
    // "Orrivane: the game ended with signal 11 (Segmentation fault) in frame 1234; its run is
    // recorded in bug.orv: run it again with ORRIVANE_REPLAY=bug.orv", without the line end.
    void PutRunEnded(int signal_p, const char* name_p, unsigned long long frame_p,
                     const char* file_p)
    {
        Put("Orrivane: the game ended with signal ");
        PutNumber(static_cast<unsigned long long>(signal_p));
        Put(" (");
        Put(name_p);
        Put(") in frame ");
        PutNumber(frame_p);
        Put("; its run is recorded in ");
        Put(file_p);
        Put(": run it again with ORRIVANE_REPLAY=");
        Put(file_p);
    }
    const char* Text() const { return text_m; }
    std::size_t Length() const { return length_m; }

private:
    char text_m[capacity_c];
    std::size_t length_m = 0;
};

#endif
