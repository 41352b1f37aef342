// Uninstall.exe: what Add/Remove Programs and the Start menu run to remove
// the installed program, with the uninstaller's options (/AllUsers or
// /CurrentUser, /S).
//
// The uninstaller proper (the installer's, DUCT_UNINSTALLER_DATA beside
// this) keeps its own file open while it runs, so it can remove neither
// that file nor the folder, and a caller waiting for it would return before
// they go. This runs it in the folder and waits for it; when it has removed
// everything else, this removes its file and the folder, moving itself out
// of the way first: Windows lets a running program's file be moved (on the
// same drive), not removed. Then the folders above it that the installs
// created go too, those that are empty, as the list of what the installs
// put in the folder (DUCT_INSTALLED_LIST, read before the uninstaller
// removes it) names them: "..", "..\..", and so on. So when this returns,
// with the uninstaller's exit status, everything is gone but this file, in
// the temporary folder, which Windows removes when it next starts if an
// administrator ran this.
// Exit status: the uninstaller's; 2 if its file could not be removed, or it
// could not be started, or there is no temporary folder to work from;
// 3010 (Windows' "restart to complete") if this could not move itself, so
// that this file and the folders go when Windows next starts.

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr DWORD kStatusNotRemoved = 2;
constexpr DWORD kStatusRestartToComplete = ERROR_SUCCESS_REBOOT_REQUIRED;
constexpr LONGLONG kListMostBytes = 1 << 24;  // of the list of what the installs put here: far more than it holds

// The arguments of this process's command line: all after the program's
// name, quoted or not.
std::wstring Arguments()
{
    const wchar_t* line = GetCommandLineW();
    if (*line == L'"') {
        for (++line; *line && *line != L'"'; ++line) {
        }
        if (*line)
            ++line;
    } else {
        while (*line && *line != L' ' && *line != L'\t')
            ++line;
    }
    while (*line == L' ' || *line == L'\t')
        ++line;
    return line;
}

std::wstring ModulePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// How many folders above FOLDER the installs created: the most of the
// list's lines that name one ("..", "..\..", ...), whose ".." each goes one
// folder up; 0 without a list.
int CreatedFoldersAbove(const std::wstring& folder)
{
    const HANDLE file = CreateFileW((folder + L"\\" DUCT_INSTALLED_LIST).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 0;
    std::wstring text;
    LARGE_INTEGER size{};
    DWORD read = 0;
    if (GetFileSizeEx(file, &size) && size.QuadPart < kListMostBytes) {
        text.resize(static_cast<std::size_t>(size.QuadPart) / sizeof(wchar_t));
        ReadFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &read, nullptr);
        text.resize(read / sizeof(wchar_t));
    }
    CloseHandle(file);
    if (text.starts_with(L'\xfeff'))  // the byte-order mark
        text.erase(0, 1);

    int most = 0;
    for (std::wstring_view rest = text; !rest.empty();) {
        const std::size_t end = rest.find(L'\n');
        std::wstring_view line = rest.substr(0, end);
        rest.remove_prefix(end == rest.npos ? rest.size() : end + 1);
        if (line.ends_with(L'\r'))
            line.remove_suffix(1);
        for (int up = 1; line.starts_with(L".."); ++up) {
            line.remove_prefix(2);
            if (line.empty())
                most = up > most ? up : most;
            else if (line.front() != L'\\')
                break;
            else
                line.remove_prefix(1);
        }
    }
    return most;
}

// The COUNT folders above FOLDER, from the nearest.
std::vector<std::wstring> FoldersAbove(std::wstring folder, int count)
{
    std::vector<std::wstring> above;
    for (; count > 0 && folder.find(L'\\') != folder.npos; --count) {
        folder.resize(folder.find_last_of(L'\\'));
        above.push_back(folder);
    }
    return above;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    const std::wstring self = ModulePath();
    const std::wstring folder = self.substr(0, self.find_last_of(L'\\'));
    wchar_t temp[MAX_PATH + 1] = L"";
    if (!GetTempPathW(MAX_PATH + 1, temp))
        return kStatusNotRemoved;
    // No one's working folder can be removed, and the Start menu starts this
    // in the program's.
    SetCurrentDirectoryW(temp);
    const std::vector<std::wstring> created = FoldersAbove(folder, CreatedFoldersAbove(folder));

    // The uninstaller in place (_?=, NSIS's last option), in the program's
    // folder.
    const std::wstring uninstaller = folder + L"\\" DUCT_UNINSTALLER_DATA;
    std::wstring command = L"\"" + uninstaller + L"\" " + Arguments() + L" _?=" + folder;
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(uninstaller.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, temp, &startup,
                        &process))
        return kStatusNotRemoved;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = kStatusNotRemoved;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    if (status != 0)
        return static_cast<int>(status);  // it has left everything as it was

    if (!DeleteFileW(uninstaller.c_str()))
        return kStatusNotRemoved;
    wchar_t moved[MAX_PATH] = L"";
    if (GetTempFileNameW(temp, L"duc", 0, moved) && MoveFileExW(self.c_str(), moved, MOVEFILE_REPLACE_EXISTING)) {
        RemoveDirectoryW(folder.c_str());
        for (const std::wstring& above : created)
            if (!RemoveDirectoryW(above.c_str()))
                break;
        MoveFileExW(moved, nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);  // allowed to administrators only
        return 0;
    }
    if (*moved)
        DeleteFileW(moved);
    MoveFileExW(self.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    MoveFileExW(folder.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    for (const std::wstring& above : created)
        MoveFileExW(above.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
    return static_cast<int>(kStatusRestartToComplete);
}
