/*
 * ReadInput gathers a whole input, from standard input for "-" or else from the named file, and
 * gives none on any failure it detects. TReplacingFile opens a randomly named hidden file beside
 * its target when it is built. The caller checks opened and writes through stream, then Commit
 * closes the file and renames it over the target. The destructor removes the temporary unless a
 * commit succeeded.
 */
#include "cli/files.h"

#include "cli/platform.h"

#include <cstdio>
#include <random>
#include <system_error>

namespace cli {

std::optional<std::string> ReadInput(const std::string& path)
{
    std::string bytes;
    char buffer[1 << 16];
    if (path == "-") {
        std::size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0)
            bytes.append(buffer, count);
        if (std::ferror(stdin))
            return std::nullopt;
        return bytes;
    }
    const std::filesystem::path file = platform::PathOf(path);
    std::error_code error;
    if (std::filesystem::is_directory(file, error))
        return std::nullopt;
    std::ifstream stream(file, std::ios::binary);
    if (!stream)
        return std::nullopt;
    // A read that reaches the end fails yet still sets gcount, so the tail is kept: a 70000-byte
    // file gives 65536 bytes, then 4464.
    while (stream.read(buffer, sizeof buffer) || stream.gcount() > 0)
        bytes.append(buffer, static_cast<std::size_t>(stream.gcount()));
    if (stream.bad())
        return std::nullopt;
    return bytes;
}

TReplacingFile::TReplacingFile(const std::string& path) : target_(platform::PathOf(path))
{
    // A name of its own beside the target, hidden where a leading dot hides.
    if (!target_.has_filename())
        return;
    std::random_device random;
    std::filesystem::path name = ".";
    name += target_.filename();
    // For "out.csv" the name becomes ".out.csv.", then two random_device draws joined by a dot,
    // then ".tmp".
    for (const std::string& part :
         {std::string("."), std::to_string(random()), std::to_string(random()), std::string(".tmp")})
        name += part;
    temporary_ = target_.parent_path() / name;
    stream_.open(temporary_, std::ios::binary | std::ios::trunc);
}

TReplacingFile::~TReplacingFile()
{
    if (committed_ || temporary_.empty())
        return;
    if (stream_.is_open())
        stream_.close();
    std::error_code ignored;
    std::filesystem::remove(temporary_, ignored);
}

bool TReplacingFile::Commit()
{
    stream_.close();
    // fail also reports an earlier failed write, because the stream's error flags persist through
    // close.
    if (stream_.fail())
        return false;
    std::error_code error;
    std::filesystem::rename(temporary_, target_, error);
    committed_ = !error;
    return committed_;
}

}  // namespace cli
