#pragma once

// The console program's files: a schedule read whole, and an output file
// written whole or not at all.

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

namespace cli {

// The bytes of the file at `path`, or of standard input for "-"; none when
// it cannot be read (missing, a folder, no permission, a read error).
std::optional<std::string> ReadInput(const std::string& path);

// A file that replaces the one at its path only once it is complete: it is
// written into a temporary file beside it (the same folder, so the same
// file system), which Commit renames over it. Until then, and if anything
// fails, the file there stays as it was, and the temporary goes.
class TReplacingFile {
public:
    explicit TReplacingFile(const std::string& path);
    TReplacingFile(const TReplacingFile&) = delete;
    TReplacingFile& operator=(const TReplacingFile&) = delete;
    ~TReplacingFile();

    bool opened() const { return stream_.is_open(); }
    std::ostream& stream() { return stream_; }
    // Closes and renames; false when a write, the close or the rename failed.
    bool Commit();

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::ofstream stream_;
    bool committed_ = false;
};

}  // namespace cli
