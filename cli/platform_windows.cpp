#include "cli/platform.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>
#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

namespace cli::platform {

namespace {

std::string Utf8(const wchar_t* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8.data(), size, nullptr, nullptr);
    utf8.pop_back();  // the terminating NUL
    return utf8;
}

UINT consoleCodePage = 0;

}  // namespace

void PrepareConsole()
{
    for (FILE* stream : {stdin, stdout, stderr})
        _setmode(_fileno(stream), _O_BINARY);
    // The console's code page outlives the program: given back at its end.
    consoleCodePage = GetConsoleOutputCP();
    if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit([] { SetConsoleOutputCP(consoleCodePage); });
}

// main's own arguments are in the ANSI code page, which cannot hold every
// file name: the command line is read as Windows keeps it, in UTF-16.
std::vector<std::string> Arguments(int, char**)
{
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> utf8;
    for (int i = 1; i < count; ++i)
        utf8.push_back(Utf8(arguments[i]));
    LocalFree(arguments);
    return utf8;
}

std::string ProgramFileName(int, char**)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return Utf8(path.substr(path.find_last_of(L"\\/") + 1).c_str());
}

bool ChineseUser() { return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE; }

std::filesystem::path PathOf(const std::string& utf8)
{
    return std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size());
}

}  // namespace cli::platform
