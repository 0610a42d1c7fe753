// The files under fuzz/regressions/<loader>/, each of which once crashed or hung a loader or
// was taken when it should not have been: loaded through the public loader in a child
// process, each must load or be refused with a reason, within ten seconds, and the child must
// end normally. A font that loads draws text, each string drawn or refused with a reason. A
// sound is streamed too and played to its end through the sound manager's per-frame update:
// refused or stopped with one report entry when the load refuses it, heard to its end when the
// load takes it.
#include "FontQRV.h"
#include "LoaderContext.h"
#include "ScratchFile.h"
#include "Session.h"
#include "Sound.h"
#include "StreamPlay.h"
#include "TextureQRV.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <exception>
#include <filesystem>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
const int limitSeconds_c = 10;

struct KeptFile
{
    std::string loader;
    std::string file;
};

// GoogleTest finds this by argument-dependent lookup and shows the file's name in its messages
// instead of the struct's raw bytes.
void PrintTo(const KeptFile& kept_p, std::ostream* out_p)
{
    *out_p << kept_p.file;
}

std::vector<KeptFile> KeptFiles()
{
    std::vector<KeptFile> kept_l;
    for (const char* loader_l : {"textures", "sounds", "recordings", "fonts"})
    {
        std::error_code error_l;
        std::filesystem::path folder_l =
            std::filesystem::path(ORRIVANE_FUZZ_REGRESSIONS) / loader_l;
        for (const auto& entry_l : std::filesystem::directory_iterator(folder_l, error_l))
        {
            if (entry_l.is_regular_file())
            {
                kept_l.push_back(KeptFile{loader_l, entry_l.path().string()});
            }
        }
    }
    std::sort(kept_l.begin(), kept_l.end(),
              [](const KeptFile& a_p, const KeptFile& b_p) { return a_p.file < b_p.file; });
    return kept_l;
}

std::string LoadFontInThisProcess(const KeptFile& kept_p)
{
    std::string error_l;
    if (!LoaderContext::OpenGraphics(error_l))
    {
        return "X" + error_l;
    }
    FontQRV font_l;
    if (!font_l.LoadFont(kept_p.file, 20))
    {
        return "R" + font_l.GetLoadError();
    }
    for (const char* text_l : {"Score 0123456789", "\u03A9\u03BC\u03AD\u03B3\u03B1",
                               "\u0633\u0644\u0627\u0645", "e\u0301"})
    {
        TextureQRV texture_l;
        if (!texture_l.LoadText(&font_l, text_l) && texture_l.GetLoadError().empty())
        {
            return std::string("R");
        }
    }
    return "L";
}

// What the child tells: 'L' for loaded, 'R' and the reason, or 'X' and why it could not try.
std::string LoadInThisProcess(const KeptFile& kept_p)
{
    std::string error_l;
    if (kept_p.loader == "textures")
    {
        if (!LoaderContext::OpenGraphics(error_l))
        {
            return "X" + error_l;
        }
        TextureQRV texture_l;
        return texture_l.LoadTexture(kept_p.file) ? "L" : "R" + texture_l.GetLoadError();
    }
    if (kept_p.loader == "sounds")
    {
        if (!LoaderContext::OpenSound(error_l))
        {
            return "X" + error_l;
        }
        Sound sound_l(1);
        const bool loaded_l = sound_l.LoadSound(kept_p.file);
        StreamOutcome stream_l = StreamPlay::Play(kept_p.file, limitSeconds_c / 2.0);
        if (!StreamPlay::Agrees(stream_l, loaded_l))
        {
            return "S" + std::string(loaded_l ? "loaded" : "refused by LoadSound") +
                   ", its stream " +
                   (stream_l.kind == StreamOutcome::Refused
                        ? "refused without a reason"
                        : "told " + std::to_string(stream_l.entries) + " report entries");
        }
        return loaded_l ? "L" : "R" + sound_l.GetLoadError();
    }
    if (kept_p.loader == "fonts")
    {
        return LoadFontInThisProcess(kept_p);
    }
    OrrivaneTestKit::Session session_l;
    return session_l.Load(kept_p.file, error_l) ? "L" : "R" + error_l;
}

class KeptFileTest : public testing::TestWithParam<KeptFile>
{
};

TEST_P(KeptFileTest, LoadsOrIsRefusedWithAReasonWithinTheLimit)
{
    int pipe_l[2];
    ASSERT_EQ(pipe(pipe_l), 0);
    pid_t child_l = fork();
    ASSERT_GE(child_l, 0);
    if (child_l == 0)
    {
        close(pipe_l[0]);
        std::string answer_l;
        // What escapes a loader ends a game as a crash does; here it is told, not caught by
        // the test framework in the child.
        try
        {
            answer_l = LoadInThisProcess(GetParam());
        }
        catch (const std::exception& exception_l)
        {
            answer_l = std::string("T") + exception_l.what();
        }
        catch (...)
        {
            answer_l = "T";
        }
        ssize_t written_l = write(pipe_l[1], answer_l.data(), answer_l.size());
        ScratchFile::RemoveAll();
        _exit(written_l == static_cast<ssize_t>(answer_l.size()) ? 0 : 3);
    }
    close(pipe_l[1]);
    std::string answer_l;
    auto deadline_l = std::chrono::steady_clock::now() + std::chrono::seconds(limitSeconds_c);
    bool open_l = true;
    while (open_l && std::chrono::steady_clock::now() < deadline_l)
    {
        pollfd poll_l{pipe_l[0], POLLIN, 0};
        if (poll(&poll_l, 1, 50) > 0)
        {
            char buffer_l[512];
            ssize_t got_l = read(pipe_l[0], buffer_l, sizeof buffer_l);
            open_l = got_l > 0;
            answer_l.append(buffer_l, got_l > 0 ? static_cast<std::size_t>(got_l) : 0);
        }
    }
    close(pipe_l[0]);
    if (open_l)
    {
        kill(child_l, SIGKILL);
    }
    int status_l = 0;
    waitpid(child_l, &status_l, 0);
    ASSERT_FALSE(open_l) << GetParam().file << " was still loading after " << limitSeconds_c
                         << " s";
    ASSERT_TRUE(WIFEXITED(status_l) && WEXITSTATUS(status_l) == 0)
        << "the " << GetParam().loader << " loader crashed on " << GetParam().file
        << (WIFSIGNALED(status_l) ? " with signal " + std::to_string(WTERMSIG(status_l))
                                  : " with exit status " + std::to_string(WEXITSTATUS(status_l)))
        << " (its report is above)";
    ASSERT_FALSE(answer_l.empty());
    ASSERT_NE(answer_l[0], 'X') << answer_l.substr(1);
    ASSERT_NE(answer_l[0], 'S') << GetParam().file << " was " << answer_l.substr(1);
    ASSERT_NE(answer_l[0], 'T') << "the " << GetParam().loader << " loader threw on "
                                << GetParam().file << ": " << answer_l.substr(1);
    EXPECT_TRUE(answer_l == "L" || (answer_l[0] == 'R' && answer_l.size() > 1))
        << GetParam().file << " was refused without a reason";
}

INSTANTIATE_TEST_SUITE_P(Kept, KeptFileTest, testing::ValuesIn(KeptFiles()),
                         [](const testing::TestParamInfo<KeptFile>& info_p) {
                             // GoogleTest takes only letters, digits and underscores in a name:
                             // 'a-1.png' under textures becomes 'textures_a_1_png'.
                             std::string name_l =
                                 info_p.param.loader + "_" +
                                 std::filesystem::path(info_p.param.file).filename().string();
                             for (char& character_l : name_l)
                             {
                                 // isalnum is undefined for negative values other than EOF, which
                                 // a plain char may hold, hence the cast.
                                 character_l = std::isalnum(static_cast<unsigned char>(character_l))
                                                   ? character_l
                                                   : '_';
                             }
                             return name_l;
                         });
} // namespace
