#include "WavePipe.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

WavePipe::WavePipe(const std::string& path_p) : path_m(path_p), descriptor_m(-1), stop_m(false)
{
    // A write to a pipe nobody reads must fail, not end the test's process.
    std::signal(SIGPIPE, SIG_IGN);
    if (mkfifo(path_m.c_str(), 0600) != 0)
    {
        ADD_FAILURE() << "mkfifo " << path_m << ": " << std::strerror(errno);
    }
}

WavePipe::~WavePipe()
{
    Disconnect();
}

// Opened without waiting for a writer: the device's open waits for this end instead.
void WavePipe::Connect()
{
    Disconnect();
    descriptor_m = open(path_m.c_str(), O_RDONLY | O_NONBLOCK);
    if (descriptor_m < 0)
    {
        ADD_FAILURE() << "open " << path_m << ": " << std::strerror(errno);
        return;
    }
    {
        std::lock_guard<std::mutex> lock_l(mutex_m);
        connections_m.emplace_back();
    }
    stop_m = false;
    reader_m = std::thread(&WavePipe::Read, this, descriptor_m);
}

void WavePipe::Disconnect()
{
    if (descriptor_m < 0)
    {
        return;
    }
    stop_m = true;
    reader_m.join();
    close(descriptor_m);
    descriptor_m = -1;
}

void WavePipe::Read(int descriptor_p)
{
    char chunk_l[65536];
    while (!stop_m)
    {
        pollfd poll_l{descriptor_p, POLLIN, 0};
        if (poll(&poll_l, 1, 5) <= 0 || (poll_l.revents & POLLIN) == 0)
        {
            // Before a writer comes, and after it has gone, there is nothing to read.
            if (poll_l.revents & POLLHUP)
            {
                usleep(5000);
            }
            continue;
        }
        ssize_t got_l = read(descriptor_p, chunk_l, sizeof chunk_l);
        if (got_l > 0)
        {
            std::lock_guard<std::mutex> lock_l(mutex_m);
            connections_m.back().append(chunk_l, static_cast<std::size_t>(got_l));
        }
    }
}

int WavePipe::Connections()
{
    std::lock_guard<std::mutex> lock_l(mutex_m);
    return static_cast<int>(connections_m.size());
}

// The samples begin after the header's data chunk name and its length.
RenderedSound WavePipe::Connection(int index_p, double windowSeconds_p)
{
    std::string bytes_l;
    {
        std::lock_guard<std::mutex> lock_l(mutex_m);
        bytes_l = connections_m.at(static_cast<std::size_t>(index_p));
    }
    std::size_t data_l = bytes_l.find("data");
    std::vector<float> samples_l;
    if (data_l != std::string::npos && data_l < 256)
    {
        std::size_t first_l = data_l + 8;
        std::size_t count_l = (bytes_l.size() - std::min(bytes_l.size(), first_l)) / sizeof(float);
        count_l -= count_l % 2;
        samples_l.resize(count_l);
        std::memcpy(samples_l.data(), bytes_l.data() + first_l, count_l * sizeof(float));
    }
    return RenderedSound(samples_l, 2, 44100, windowSeconds_p);
}
