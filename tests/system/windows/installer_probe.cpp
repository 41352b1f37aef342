// What the package test asks Windows about the installer and uninstaller
// (run under Wine):
//   installer_probe uninstall HKLM|HKCU
//       runs the Add/Remove entry's QuietUninstallString as a deployment
//       tool does, and exits with its exit status;
//   installer_probe texts TITLE
//       prints the texts of the visible controls of the top-level window
//       titled TITLE, one a line, exit status 1 if there is no such window;
//   installer_probe click TITLE TEXT
//       clicks the button captioned TEXT in the window titled TITLE.

#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const wchar_t kUninstallKey[] = L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\DuctCalc";

std::wstring Wide(const char* utf8)
{
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    std::wstring text(n > 0 ? n - 1 : 0, L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8, -1, text.data(), n);
    return text;
}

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

int Uninstall(const std::wstring& root)
{
    const HKEY hive = root == L"HKLM" ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
    wchar_t command[2048];
    DWORD size = sizeof command;
    if (RegGetValueW(hive, kUninstallKey, L"QuietUninstallString", RRF_RT_REG_SZ, nullptr, command, &size) !=
        ERROR_SUCCESS) {
        std::fprintf(stderr, "installer_probe: no QuietUninstallString\n");
        return 100;
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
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

}  // namespace

int main(int argc, char** argv)
{
    const std::string verb = argc > 1 ? argv[1] : "";
    if (verb == "uninstall" && argc == 3)
        return Uninstall(Wide(argv[2]));
    if ((verb == "texts" && argc == 3) || (verb == "click" && argc == 4)) {
        const HWND window = FindWindowW(nullptr, Wide(argv[2]).c_str());
        if (!window || !IsWindowVisible(window))
            return 1;
        for (HWND control : Controls(window)) {
            const std::wstring text = TextOf(control);
            if (verb == "texts" && !text.empty())
                std::printf("%s\n", Narrow(text).c_str());
            if (verb == "click" && text == Wide(argv[3])) {
                PostMessageW(control, BM_CLICK, 0, 0);
                return 0;
            }
        }
        return verb == "texts" ? 0 : 1;
    }
    std::fprintf(stderr, "usage: installer_probe uninstall HKLM|HKCU | texts TITLE | click TITLE TEXT\n");
    return 2;
}
