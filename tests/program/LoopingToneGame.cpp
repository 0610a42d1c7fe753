// A game that loops the tone in tone.wav from its start until it ends, and then prints how many
// frames it ran and the longest time between two of them. Its frames rest 5 ms each, as a game
// waiting for the display's refresh would, so that the sound server is not kept from running.
#include "QRV.h"
#include "Sound.h"
#include "SoundManager.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace
{
Sound tone_s(1);
long frames_s = 0;
double longestFrame_s = 0.0;
std::chrono::steady_clock::time_point lastFrame_s;
} // namespace

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE, LPSTR, int)
{
    QRV::qrv_i()->LoadQRV(hInstance);
    std::printf("frames %ld, longest %.3f s\n", frames_s, longestFrame_s);
    return 0;
}

void QRV::Initialize()
{
    if (!tone_s.LoadSound("tone.wav"))
    {
        std::printf("tone.wav: %s\n", tone_s.GetLoadError().c_str());
    }
    SoundManager::soundManager_i()->InitializeSound(&tone_s);
    SoundManager::soundManager_i()->AssignSource(&tone_s, true);
    SoundManager::soundManager_i()->Play(&tone_s);
}

void QRV::Update(TimeQRV*, InputEngine*) {}

void QRV::IndepedentUpdate(TimeQRV*, InputEngine*)
{
    auto now_l = std::chrono::steady_clock::now();
    if (frames_s++ > 0)
    {
        std::chrono::duration<double> gap_l = now_l - lastFrame_s;
        longestFrame_s = gap_l.count() > longestFrame_s ? gap_l.count() : longestFrame_s;
    }
    lastFrame_s = now_l;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void QRV::Destroy()
{
    SoundManager::soundManager_i()->Stop(&tone_s);
    SoundManager::soundManager_i()->DestorySound(&tone_s);
}
