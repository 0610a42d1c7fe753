// OpenAL's wave backend writing into a named pipe that the test reads, so that a test can take
// the device away and give it back. While the pipe is read, the device plays into it; once the
// reading end is closed, the device's next write fails and OpenAL reports it disconnected; an
// attempt to open a device then waits until the pipe is read again. What each connection
// carried is kept apart.
#ifndef ORRIVANE_TESTS_WAVEPIPE_H
#define ORRIVANE_TESTS_WAVEPIPE_H

#include "RenderedSound.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class WavePipe
{
public:
    explicit WavePipe(const std::string& path_p);
    ~WavePipe();

    // Opens the reading end and reads what comes as one connection.
    void Connect();
    void Disconnect();
    int Connections();
    // What the connection carried, as the backend writes it: 32-bit float stereo at 44.1 kHz.
    RenderedSound Connection(int index_p, double windowSeconds_p = 0.01);

private:
    WavePipe(const WavePipe&);
    WavePipe& operator=(const WavePipe&);

    void Read(int descriptor_p);

    std::string path_m;
    int descriptor_m;
    std::thread reader_m;
    std::atomic<bool> stop_m;
    std::mutex mutex_m;
    std::vector<std::string> connections_m;
};

#endif
