// The resources of DuctCalc.exe and of its installer as Windows reads them
// (run under Wine): every field of the version information, and the
// application manifest that tells Windows how to run it: the program as
// the user who starts it, the installer with an administrator's rights
// when the user is one, else as the user (for the user alone).
// Usage: resource_test program PATH-TO-DuctCalc.exe
//        resource_test installer PATH-TO-INSTALLER

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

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

int failures = 0;

void Check(bool ok, const std::string& what)
{
    std::printf("%s: %s\n", ok ? "PASS" : "FAIL", what.c_str());
    failures += ok ? 0 : 1;
}

}  // namespace

struct TField {
    const char* field;
    std::string value;
};

int main(int argc, char** argv)
{
    const std::string kind = argc > 1 ? argv[1] : "";
    const bool installer = kind == "installer";
    if (argc != 3 || !(installer || kind == "program")) {
        std::fprintf(stderr, "usage: resource_test program|installer EXE\n");
        return 2;
    }
    const std::wstring exe = Wide(argv[2]);

    // The version information.
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
    std::vector<char> info(size);
    Check(size > 0 && GetFileVersionInfoW(exe.c_str(), 0, size, info.data()), "a version resource");
    if (size == 0)
        return 1;
    std::vector<TField> fields = {
        {"CompanyName", DUCT_VENDOR},
        {"FileVersion", DUCT_VERSION},
        {"LegalCopyright", DUCT_COPYRIGHT},
        {"ProductName", DUCT_PRODUCT_NAME},
        {"ProductVersion", DUCT_VERSION},
    };
    if (installer) {
        fields.push_back({"FileDescription", DUCT_PRODUCT_NAME " 安装程序"});
    } else {
        fields.push_back({"FileDescription", DUCT_PRODUCT_NAME});
        fields.push_back({"InternalName", "DuctCalc"});
        fields.push_back({"OriginalFilename", "DuctCalc.exe"});
    }
    // The one block of strings, in Chinese (PRC), named by its language and
    // code page as the translation table gives them.
    struct TTranslation {
        WORD language;
        WORD codePage;
    }* translation = nullptr;
    UINT translationLength = 0;
    Check(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translation),
                         &translationLength) &&
              translationLength >= sizeof *translation && translation->language == 0x0804,
          "the strings are in Chinese (PRC)");
    if (!translation)
        return 1;
    wchar_t block[32];
    std::swprintf(block, 32, L"\\StringFileInfo\\%04x%04x\\", translation->language, translation->codePage);
    for (const TField& row : fields) {
        const std::wstring key = block + Wide(row.field);
        wchar_t* value = nullptr;
        UINT length = 0;
        const bool found = VerQueryValueW(info.data(), key.c_str(), reinterpret_cast<void**>(&value), &length);
        const std::string got = found && value ? Narrow(value) : std::string("(none)");
        Check(got == row.value, std::string(row.field) + " is '" + got + "', expected '" + row.value + "'");
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedLength = 0;
    Check(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedLength) && fixed &&
              fixed->dwFileVersionMS == MAKELONG(DUCT_VERSION_MINOR, DUCT_VERSION_MAJOR) &&
              fixed->dwProductVersionMS == MAKELONG(DUCT_VERSION_MINOR, DUCT_VERSION_MAJOR),
          "the fixed file and product versions are " DUCT_VERSION);

    // The manifest: resource 1 of type RT_MANIFEST, the process's own.
    HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    HRSRC resource = module ? FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)) : nullptr;
    Check(resource != nullptr, "an application manifest");
    if (!resource)
        return 1;
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    const std::string manifest(data, SizeofResource(module, resource));
    const std::vector<const char*> manifestParts =
        installer ? std::vector<const char*>{"level=\"highestAvailable\"", "uiAccess=\"false\""}
                  : std::vector<const char*>{
                        "level=\"asInvoker\"",
                        "uiAccess=\"false\"",
                        "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>",  // Windows 10 and 11
                        ">PerMonitorV2</dpiAwareness>",
                        ">true/pm</dpiAware>",
                    };
    for (const char* part : manifestParts)
        Check(manifest.find(part) != std::string::npos, std::string("the manifest has ") + part);
    FreeLibrary(module);
    return failures == 0 ? 0 : 1;
}
