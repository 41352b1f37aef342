#include "cli/platform.h"

#include <array>
#include <cstdlib>
#include <string_view>

namespace cli::platform {

void PrepareConsole() {}

std::vector<std::string> Arguments(int argc, char** argv)
{
    return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

std::string ProgramFileName(int argc, char** argv)
{
    if (argc < 1)
        return {};
    const std::string_view path = argv[0];
    return std::string(path.substr(path.find_last_of('/') + 1));
}

bool ChineseUser()
{
    // The locale of messages, by POSIX's precedence: the first one set.
    for (const char* name : std::array{"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != '\0')
            return std::string_view(value).starts_with("zh");
    }
    return false;
}

// A file name on Linux is bytes, UTF-8 or not: taken as it is.
std::filesystem::path PathOf(const std::string& utf8) { return utf8; }

}  // namespace cli::platform
