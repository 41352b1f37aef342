#pragma once

// What differs between the platforms the console program runs on; the build
// picks the one implementation file of the platform it builds for
// (platform_linux.cpp, platform_windows.cpp).

#include <filesystem>
#include <string>
#include <vector>

namespace cli::platform {

// Sets up the standard streams: bytes in and out as they are (no line-end
// translation: a CSV written carries its own CRLF), and a console that
// shows the UTF-8 written to it.
void PrepareConsole();

// The program's arguments after its name, each as UTF-8.
std::vector<std::string> Arguments(int argc, char** argv);

// The program's file name, without its folder, as UTF-8.
std::string ProgramFileName(int argc, char** argv);

// Whether the user's language is Chinese: its messages are then in Chinese.
bool ChineseUser();

// The path named by a UTF-8 text, as the platform names files.
std::filesystem::path PathOf(const std::string& utf8);

}  // namespace cli::platform
