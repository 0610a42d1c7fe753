#include "SessionFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

OrrivaneTestKit::Session SessionFiles::SmallSession()
{
    OrrivaneTestKit::Session session_l;
    session_l.nextTick_m = 4000;
    session_l.frames_m = 3;
    session_l.tickReadings_m = {4001, 4002, 4035, 4070};
    session_l.programClockReadings_m = {10, 45, 80};
    session_l.messages_m = {{0, WM_KEYDOWN, KeysAndButtons::RIGHTARROW_KEYBOARD, 1},
                            {2, WM_KEYUP, KeysAndButtons::RIGHTARROW_KEYBOARD, 0xC0000001}};
    return session_l;
}

void SessionFiles::Write(const std::string& file_p, const std::vector<std::uint8_t>& bytes_p)
{
    std::ofstream out_l(file_p, std::ios::binary | std::ios::trunc);
    out_l.write(reinterpret_cast<const char*>(bytes_p.data()),
                static_cast<std::streamsize>(bytes_p.size()));
}

std::string SessionFiles::FileOf(const std::string& name_p)
{
    std::string test_l = testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test_l.begin(), test_l.end(), '/', '-');
    return testing::TempDir() + test_l + "-" + name_p;
}
