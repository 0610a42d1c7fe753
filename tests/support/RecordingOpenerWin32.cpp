#include "RecordingOpener.h"

#include <cstdlib>
#include <random>
#include <windows.h>

namespace
{
const char* const recordVariable_c = "ORRIVANE_OPENER_RECORD";
const wchar_t* const kind_c = L"Orrivane.TestReport";

void SetDefaultValue(const std::wstring& key_p, const std::wstring& value_p)
{
    HKEY key_l = nullptr;
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, key_p.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                        &key_l, nullptr) != ERROR_SUCCESS)
    {
        std::abort();
    }
    RegSetValueExW(key_l, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value_p.c_str()),
                   static_cast<DWORD>((value_p.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key_l);
}

// The recorder beside the test program: record-opened-file.exe.
std::wstring RecorderPath()
{
    wchar_t program_l[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, program_l, MAX_PATH);
    return (std::filesystem::path(program_l).parent_path() / "record-opened-file.exe").wstring();
}
} // namespace

// Pages are opened by the class registered for .html, the same for every test of the tests'
// Wine prefix (so tests side by side never undo each other's); the recorder writes to the
// record the environment names, which the shell hands on, and to nothing without one. No
// dialog is involved: the report's Show asks the shell for none.
RecordingOpener::RecordingOpener(const std::string& extraScript_p)
{
    (void)extraScript_p;
    std::random_device random_l;
    for (int attempt_l = 0; attempt_l < 100 && directory_m.empty(); ++attempt_l)
    {
        std::filesystem::path candidate_l = std::filesystem::temp_directory_path() /
                                            ("orrivane-opener-" + std::to_string(random_l()));
        std::error_code error_l;
        if (std::filesystem::create_directory(candidate_l, error_l))
        {
            directory_m = candidate_l;
        }
    }
    if (directory_m.empty())
    {
        std::abort();
    }
    record_m = directory_m / "calls";
    SetDefaultValue(L".html", kind_c);
    SetDefaultValue(std::wstring(kind_c) + L"\\shell\\open\\command",
                    L"\"" + RecorderPath() + L"\" \"%1\"");
    const char* previous_l = std::getenv(recordVariable_c);
    previousValue_m = previous_l != nullptr ? previous_l : "";
    SetEnvironmentVariableA(recordVariable_c, record_m.string().c_str());
}

RecordingOpener::~RecordingOpener()
{
    SetEnvironmentVariableA(recordVariable_c,
                            previousValue_m.empty() ? nullptr : previousValue_m.c_str());
    std::error_code ignored_l;
    std::filesystem::remove_all(directory_m, ignored_l);
}
