#include "TestFrames.h"

#include "TextureQRV.h"

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

void WriteTexturePng(const std::string& file_p, int width_p, int height_p,
                     const std::vector<std::uint32_t>& rgbaTexels_p)
{
    std::string error_l;
    if (!Frame::FromRgba(width_p, height_p, rgbaTexels_p).SavePng(file_p, error_l))
    {
        throw std::runtime_error(error_l);
    }
}

std::string ReadBytes(const std::string& file_p)
{
    std::ifstream in_l(file_p, std::ios_base::binary);
    return std::string(std::istreambuf_iterator<char>(in_l), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& file_p, const std::string& bytes_p)
{
    std::ofstream(file_p, std::ios_base::binary) << bytes_p;
}

std::vector<std::uint8_t> Texels(TextureQRV& texture_p)
{
    std::vector<std::uint8_t> texels_l(static_cast<std::size_t>(texture_p.GetWidth()) *
                                       texture_p.GetHeight() * 4);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_p.GetLoadedTextureID()));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels_l.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return texels_l;
}

void KeepFramesOfAFailure(const Frame& expected_p, const Frame& actual_p)
{
    const ::testing::TestInfo* test_l = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name_l = std::string(test_l->test_suite_name()) + "." + test_l->name();
    // Parameterised tests have slashes in their names: "Views/Scene.Draws/0" becomes
    // "Views.Scene.Draws.0", one file name instead of a path through folders.
    std::replace(name_l.begin(), name_l.end(), '/', '.');
    const std::string expected_l = Frame::OutputFolder() + "/" + name_l + ".png";
    const std::string actual_l = expected_l + ".actual.png";
    // Asks about the test so far, so the comparisons must come before this call.
    if (!::testing::Test::HasFailure())
    {
        std::error_code ignored_l;
        std::filesystem::remove(expected_l, ignored_l);
        std::filesystem::remove(actual_l, ignored_l);
        return;
    }
    std::string error_l;
    if (!expected_p.SavePng(expected_l, error_l) || !actual_p.SavePng(actual_l, error_l))
    {
        ADD_FAILURE() << "the compared frames could not be saved: " << error_l;
        return;
    }
    ADD_FAILURE() << "the compared frames are saved: the expected one as " << expected_l
                  << ", the actual one as " << actual_l;
}
