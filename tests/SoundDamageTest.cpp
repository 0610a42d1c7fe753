#include "DamagedSoundFiles.h"
#include "Sound.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Whether the parts appear in the text one after another.
bool HasInOrder(const std::string& text_p, const std::vector<std::string>& parts_p)
{
    // Each search starts where the last match ended, so parts found in the wrong order fail, while
    // any text may stand between them. An empty list of parts gives true.
    std::size_t at_l = 0;
    for (const std::string& part_l : parts_p)
    {
        at_l = text_p.find(part_l, at_l);
        if (at_l == std::string::npos)
        {
            return false;
        }
        // Stepping over the whole match keeps one piece of text from counting for two parts.
        at_l += part_l.size();
    }
    return true;
}

class SoundDamageTest : public DamagedSoundFiles
{
protected:
    // Each file refused with its reason, the samples loaded before kept.
    static void ExpectRefused(const std::vector<DamagedFile>& files_p)
    {
        Sound sound_l(1);
        ASSERT_TRUE(sound_l.LoadSound("good.wav")) << sound_l.GetLoadError();
        const unsigned int buffer_l = sound_l.GetSoundBuffer();
        for (const DamagedFile& file_l : files_p)
        {
            SCOPED_TRACE(file_l.name_m);
            EXPECT_FALSE(sound_l.LoadSound(file_l.make_m()));
            EXPECT_TRUE(HasInOrder(sound_l.GetLoadError(), file_l.reason_m))
                << sound_l.GetLoadError();
            EXPECT_EQ(sound_l.GetSoundBuffer(), buffer_l);
        }
    }
};

// What the refusals leave on the heap is measured in SoundHeapTest.
TEST_F(SoundDamageTest, ADamagedFileIsRefusedWithAReasonNamingItAndItsFaultAndKeepsTheSamplesHeld)
{
    ExpectRefused(DamagedFiles());
}

TEST_F(SoundDamageTest, ACutMp3IsRefusedWithAReasonNamingItAndItsFault)
{
    ExpectRefused({CutMp3()});
}
} // namespace
