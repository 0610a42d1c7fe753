// What sounds leave on glibc's heap and hold there: leaks of refused files, the samples of
// streams and of shared sounds. Linux's alone; the behaviour beside each measure is tested on
// every platform (SoundDamageTest, SoundStreamTest, SoundShareTest).
#include "DamagedSoundFiles.h"
#include "FrameLoop.h"
#include "LeakCheck.h"
#include "Sound.h"
#include "SoundFiles.h"
#include "SoundManager.h"
#include "WaveOutputTest.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Below the 5,784 bytes that libsndfile 1.2.0 keeps from every failed Ogg Vorbis open.
constexpr long long slack_c = 4096;

long long HeapInUse()
{
    return static_cast<long long>(mallinfo2().uordblks);
}

class DamagedSoundHeapTest : public DamagedSoundFiles
{
};

TEST_F(DamagedSoundHeapTest, ARefusedDamagedFileLeavesNothingBehind)
{
    std::vector<DamagedFile> files_l = DamagedFiles();
    files_l.push_back(CutMp3());
    Sound sound_l(1);
    ASSERT_TRUE(sound_l.LoadSound("good.wav")) << sound_l.GetLoadError();
    for (const DamagedFile& file_l : files_l)
    {
        SCOPED_TRACE(file_l.name_m);
        std::string name_l = file_l.make_m();
        // Once before the check: what a library sets up the first time it runs stays for good.
        sound_l.LoadSound(name_l);
        LeakCheck leaks_l;
        EXPECT_FALSE(sound_l.LoadSound(name_l));
        EXPECT_EQ(leaks_l.Found(slack_c), "");
    }
}

TEST_F(DamagedSoundHeapTest, LoadingTheSameDamagedOggAHundredTimesLeavesNothingBehind)
{
    Sound sound_l(1);
    for (const DamagedFile& file_l : DamagedOggFiles())
    {
        SCOPED_TRACE(file_l.name_m);
        std::string name_l = file_l.make_m();
        sound_l.LoadSound(name_l);
        LeakCheck leaks_l;
        int refused_l = 0;
        for (int load_l = 0; load_l < 100; ++load_l)
        {
            refused_l += sound_l.LoadSound(name_l) ? 0 : 1;
        }
        EXPECT_EQ(refused_l, 100);
        EXPECT_EQ(leaks_l.Found(slack_c), "");
    }
}

class SoundHeapTest : public WaveOutputTest
{
};

// Ten minutes of stereo would be 105 MB of samples; the stream itself holds less than a second
// of them (SoundStreamTest), and the heap shows that nothing else keeps them either. The
// sanitizer's allocator keeps its blocks outside glibc's heap.
TEST_F(SoundHeapTest, ATenMinuteStreamGrowsTheHeapByLessThanAMebibyte)
{
#if defined(__SANITIZE_ADDRESS__)
    manager_m->DestroySoundManager();
    GTEST_SKIP() << "the sanitizer's allocator is not glibc's heap";
#else
    const long long heapBefore_l = HeapInUse();
    Sound music_l(1);
    ASSERT_TRUE(music_l.StreamSound(ORRIVANE_TEN_MINUTES_OGG)) << music_l.GetLoadError();
    manager_m->InitializeSound(&music_l);
    manager_m->AssignSource(&music_l, true);
    manager_m->Play(&music_l);
    std::size_t most_l = 0;
    long long heapMost_l = heapBefore_l;
    RunSoundFrames(manager_m, 2.0, [&] {
        most_l = std::max(most_l, music_l.GetSampleBytes());
        heapMost_l = std::max(heapMost_l, HeapInUse());
    });
    EXPECT_GT(most_l, 0u) << "the stream played";
    EXPECT_LT(heapMost_l - heapBefore_l, 1 << 20) << "the decoder and OpenAL included";
    manager_m->DestorySound(&music_l);
    manager_m->DestroySoundManager();
#endif
}

// The samples are kept once, however many sounds play them.
TEST_F(SoundHeapTest, SharingKeepsNoSecondCopyOfTheSamples)
{
    Sound effect_l(1);
    ASSERT_TRUE(effect_l.LoadSound(WriteMonoTone("effect.wav", 5.0, 0.5f)));
    ASSERT_EQ(effect_l.GetSampleBytes(), 2u * 220500 * sizeof(short));
    std::vector<std::unique_ptr<Sound>> voices_l;
    const long long heapBefore_l = HeapInUse();
    for (int id_l = 2; id_l < 12; ++id_l)
    {
        voices_l.push_back(std::make_unique<Sound>(id_l));
        ASSERT_TRUE(voices_l.back()->ShareSoundOf(&effect_l));
    }
#if !defined(__SANITIZE_ADDRESS__)
    // Ten copies would take 4.4 MB.
    EXPECT_LT(HeapInUse() - heapBefore_l, 16384);
#else
    (void)heapBefore_l;
#endif
    int buffers_l = 0;
    for (auto& voice_l : voices_l)
    {
        buffers_l += voice_l->GetSoundBuffer() == effect_l.GetSoundBuffer() ? 1 : 0;
    }
    EXPECT_EQ(buffers_l, 10);
    manager_m->DestroySoundManager();
}
} // namespace
