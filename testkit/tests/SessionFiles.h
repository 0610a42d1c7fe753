// What the session-file tests share: a small session a real run could have recorded, and
// files of each test's own.
#ifndef ORRIVANE_TESTKIT_TESTS_SESSIONFILES_H
#define ORRIVANE_TESTKIT_TESTS_SESSIONFILES_H

#include "OrrivaneTestKit.h"

#include <cstdint>
#include <string>
#include <vector>

namespace SessionFiles
{
// Three frames, Right held from the first to the last.
OrrivaneTestKit::Session SmallSession();
void Write(const std::string& file_p, const std::vector<std::uint8_t>& bytes_p);
// Tests run side by side: each has files of its own, named after the test.
std::string FileOf(const std::string& name_p);
} // namespace SessionFiles

#endif
