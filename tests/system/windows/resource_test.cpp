// The resources of DuctCalc.exe, of the console program, of the installer
// and of its uninstaller as Windows reads them (run under Wine): every
// field of the version information, in Chinese (PRC) and in English (US),
// each file with its own description and names, and the application
// manifest that tells Windows how to run it: the programs as the user who
// starts them, the installer and uninstaller with an administrator's
// rights when the user is one, else as the user (for the user alone).
// Usage: resource_test program PATH-TO-DuctCalc.exe
//        resource_test console PATH-TO-ductcalc-cli.exe
//        resource_test installer PATH-TO-INSTALLER
//        resource_test uninstaller PATH-TO-Uninstall.exe

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <map>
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

// One block of strings: the version resource that holds it, and the path
// of the block in it.
struct TBlock {
    std::vector<char> info;
    std::wstring path;

    std::string Value(const char* field) const
    {
        wchar_t* value = nullptr;
        UINT length = 0;
        const bool found = VerQueryValueW(info.data(), (path + Wide(field)).c_str(), reinterpret_cast<void**>(&value),
                                          &length);
        return found && value ? Narrow(value) : std::string("(none)");
    }
};

// Every block of strings of every version resource, by the language its
// translation table gives it: NSIS writes one resource for each language,
// the resource compiler one with a block for each.
std::map<WORD, TBlock> BlocksByLanguage(HMODULE module)
{
    std::vector<WORD> resourceLanguages;
    EnumResourceLanguagesW(
        module, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1),
        [](HMODULE, LPCWSTR, LPCWSTR, WORD language, LONG_PTR list) {
            reinterpret_cast<std::vector<WORD>*>(list)->push_back(language);
            return TRUE;
        },
        reinterpret_cast<LONG_PTR>(&resourceLanguages));
    std::map<WORD, TBlock> blocks;
    for (WORD resourceLanguage : resourceLanguages) {
        const HRSRC resource = FindResourceExW(module, MAKEINTRESOURCEW(16), MAKEINTRESOURCEW(1), resourceLanguage);
        const char* data = static_cast<const char*>(LockResource(LoadResource(module, resource)));
        const std::vector<char> info(data, data + SizeofResource(module, resource));
        struct TTranslation {
            WORD language;
            WORD codePage;
        }* translations = nullptr;
        UINT length = 0;
        VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations), &length);
        for (UINT i = 0; translations && i < length / sizeof *translations; ++i) {
            wchar_t path[40];
            std::swprintf(path, 40, L"\\StringFileInfo\\%04x%04x\\", translations[i].language,
                          translations[i].codePage);
            TBlock block{info, path};
            if (block.Value("CompanyName") != "(none)")  // the block is in this resource
                blocks[translations[i].language] = block;
        }
    }
    return blocks;
}

}  // namespace

struct TField {
    const char* field;
    std::string value;
};

// The strings of one language: its translation (language, code page) and
// the fields that differ by file and language.
struct TLanguage {
    WORD language;
    const char* name;
    std::string product;
    std::string description;
};

int main(int argc, char** argv)
{
    const std::string kind = argc > 1 ? argv[1] : "";
    const bool program = kind == "program";
    const bool console = kind == "console";
    if (argc != 3 || !(program || console || kind == "installer" || kind == "uninstaller")) {
        std::fprintf(stderr, "usage: resource_test program|console|installer|uninstaller EXE\n");
        return 2;
    }
    const std::wstring exe = Wide(argv[2]);
    // The name it is shipped under, which its version information gives.
    std::string fileName = argv[2];
    fileName = fileName.substr(fileName.find_last_of("/\\") + 1);
    const std::string internalName = fileName.substr(0, fileName.rfind('.'));

    // The version information.
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(exe.c_str(), &handle);
    std::vector<char> info(size);
    Check(size > 0 && GetFileVersionInfoW(exe.c_str(), 0, size, info.data()), "a version resource");
    if (size == 0)
        return 1;
    const std::vector<TLanguage> languages = {
        {0x0804, "Chinese (PRC)", DUCT_PRODUCT_NAME,
         program                  ? DUCT_PRODUCT_NAME
         : console                ? DUCT_CLI_DESCRIPTION
         : kind == "installer" ? DUCT_PRODUCT_NAME " 安装程序"
                                  : DUCT_PRODUCT_NAME " 卸载程序"},
        {0x0409, "English (US)", DUCT_PRODUCT_NAME_LATIN,
         program                  ? DUCT_PRODUCT_NAME_LATIN
         : console                ? DUCT_CLI_DESCRIPTION_LATIN
         : kind == "installer" ? DUCT_PRODUCT_NAME_LATIN " Setup"
                                  : DUCT_PRODUCT_NAME_LATIN " Uninstall"},
    };
    const HMODULE module = LoadLibraryExW(exe.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    Check(module != nullptr, "the file loads as data");
    if (!module)
        return 1;
    const std::map<WORD, TBlock> blocks = BlocksByLanguage(module);
    Check(blocks.size() == languages.size(),
          "strings in " + std::to_string(languages.size()) + " languages, not " + std::to_string(blocks.size()));
    for (const TLanguage& language : languages) {
        const auto block = blocks.find(language.language);
        Check(block != blocks.end(), std::string("strings in ") + language.name);
        if (block == blocks.end())
            continue;
        const std::vector<TField> fields = {
            {"CompanyName", DUCT_VENDOR},
            {"FileDescription", language.description},
            {"FileVersion", DUCT_VERSION},
            {"InternalName", internalName},
            {"LegalCopyright", DUCT_COPYRIGHT},
            {"OriginalFilename", fileName},
            {"ProductName", language.product},
            {"ProductVersion", DUCT_VERSION},
        };
        for (const TField& row : fields) {
            const std::string got = block->second.Value(row.field);
            Check(got == row.value, std::string(language.name) + " " + row.field + " is '" + got + "', expected '" +
                                        row.value + "'");
        }
    }
    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT fixedLength = 0;
    Check(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &fixedLength) && fixed &&
              fixed->dwFileVersionMS == MAKELONG(DUCT_VERSION_MINOR, DUCT_VERSION_MAJOR) &&
              fixed->dwProductVersionMS == MAKELONG(DUCT_VERSION_MINOR, DUCT_VERSION_MAJOR),
          "the fixed file and product versions are " DUCT_VERSION);

    // The manifest: resource 1 of type RT_MANIFEST, the process's own.
    HRSRC resource = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    Check(resource != nullptr, "an application manifest");
    if (!resource)
        return 1;
    const char* data = static_cast<const char*>(LockResource(LoadResource(module, resource)));
    const std::string manifest(data, SizeofResource(module, resource));
    const std::vector<const char*> manifestParts =
        console  ? std::vector<const char*>{"level=\"asInvoker\"", "uiAccess=\"false\"",
                                            "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}
        : !program ? std::vector<const char*>{"level=\"highestAvailable\"", "uiAccess=\"false\""}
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
