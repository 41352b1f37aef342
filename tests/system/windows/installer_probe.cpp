// What the package test asks Windows about the installer and uninstaller
// (run under Wine):
//   installer_probe uninstall HKLM|HKCU
//       runs the Add/Remove entry's QuietUninstallString as a deployment
//       tool does, and exits with its exit status;
//   installer_probe value HKLM|HKCU NAME
//       prints the Add/Remove entry's value NAME (a string, or a number in
//       decimal) in UTF-8, whatever the code page; exit status 1 if there
//       is no such value;
//   installer_probe run COMMAND
//       runs the command line COMMAND exactly as it is written (a
//       deployment script's /D= is not quoted, blanks and all), and exits
//       with its exit status;
//   installer_probe texts TITLE
//       prints the texts of the visible controls of the visible top-level
//       window whose title starts with TITLE (a page may add to it), one a
//       line, exit status 1 if there is no such window;
//   installer_probe click TITLE TEXT
//       clicks the button captioned TEXT in that window;
//   installer_probe hold FILE
//       opens FILE as a program reading it does, letting others read it
//       but neither write nor remove it, prints "held" once it has, and
//       keeps it open until it is ended.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\DuctCalc";

std::string Narrow(const std::wstring& text)
{
    const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(n > 0 ? n - 1 : 0, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, out.data(), n, nullptr, nullptr);
    return out;
}

std::wstring TextOf(HWND window)
{
    std::wstring text(GetWindowTextLengthW(window) + 1, L'\0');
    text.resize(GetWindowTextW(window, text.data(), static_cast<int>(text.size())));
    return text;
}

int Run(std::wstring command)
{
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::fprintf(stderr, "installer_probe: cannot run %s\n", Narrow(command).c_str());
        return 101;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(status);
}

HKEY Hive(const std::wstring& root)
{
    return root == L"HKLM" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
}

int Uninstall(const std::wstring& root)
{
    wchar_t command[2048];
    DWORD size = sizeof command;
    if (RegGetValueW(Hive(root), kUninstallKey, L"QuietUninstallString", RRF_RT_REG_SZ, nullptr, command, &size) !=
        ERROR_SUCCESS) {
        std::fprintf(stderr, "installer_probe: no QuietUninstallString\n");
        return 100;
    }
    return Run(command);
}

int PrintValue(const std::wstring& root, const std::wstring& name)
{
    wchar_t text[2048];
    DWORD size = sizeof text;
    if (RegGetValueW(Hive(root), kUninstallKey, name.c_str(), RRF_RT_REG_SZ, nullptr, text, &size) == ERROR_SUCCESS) {
        std::printf("%s\n", Narrow(text).c_str());
        return 0;
    }
    DWORD number = 0;
    size = sizeof number;
    if (RegGetValueW(Hive(root), kUninstallKey, name.c_str(), RRF_RT_REG_DWORD, nullptr, &number, &size) ==
        ERROR_SUCCESS) {
        std::printf("%lu\n", static_cast<unsigned long>(number));
        return 0;
    }
    return 1;
}

HWND TopLevelWindow(const std::wstring& title)
{
    struct TSearch {
        const std::wstring& title;
        HWND found;
    } search{title, nullptr};
    EnumWindows(
        [](HWND window, LPARAM data) {
            auto* s = reinterpret_cast<TSearch*>(data);
            if (IsWindowVisible(window) && TextOf(window).starts_with(s->title)) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> Controls(HWND window)
{
    std::vector<HWND> controls;
    EnumChildWindows(
        window,
        [](HWND child, LPARAM list) {
            if (IsWindowVisible(child))
                reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    return controls;
}

int Hold(const std::wstring& path)
{
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "installer_probe: cannot open %s\n", Narrow(path).c_str());
        return 1;
    }
    std::printf("held\n");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}

}  // namespace

int main()
{
    // The arguments as Windows has them, whatever the code page.
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const std::wstring verb = argc > 1 ? argv[1] : L"";
    if (verb == L"uninstall" && argc == 3)
        return Uninstall(argv[2]);
    if (verb == L"value" && argc == 4)
        return PrintValue(argv[2], argv[3]);
    if (verb == L"run" && argc == 3)
        return Run(argv[2]);
    if (verb == L"hold" && argc == 3)
        return Hold(argv[2]);
    if ((verb == L"texts" && argc == 3) || (verb == L"click" && argc == 4)) {
        const HWND window = TopLevelWindow(argv[2]);
        if (!window)
            return 1;
        for (HWND control : Controls(window)) {
            const std::wstring text = TextOf(control);
            if (verb == L"texts" && !text.empty())
                std::printf("%s\n", Narrow(text).c_str());
            if (verb == L"click" && text == argv[3]) {
                PostMessageW(control, BM_CLICK, 0, 0);
                return 0;
            }
        }
        return verb == L"texts" ? 0 : 1;
    }
    std::fprintf(stderr, "usage: installer_probe uninstall HKLM|HKCU | value HKLM|HKCU NAME | run COMMAND | texts TITLE | "
                         "click TITLE TEXT | hold FILE\n");
    return 2;
}
