// Gives the uninstaller proper (Uninstall.dat) its own version information:
// makensis writes it with the installer's, so that Task Manager and the
// file's properties would call the process that uninstalls "... Setup".
// Run on the build machine by makensis, on the uninstaller it has just
// written (!uninstfinalize in installer.nsi.in):
//   uninstaller_version UNINSTALLER RES
// replaces every version resource (RT_VERSION) of UNINSTALLER by those of
// RES, the resource file windres compiles from Uninstall.dat's script; its
// other resources (the icon, the dialogs, the manifest) stay as they are.
//
// The resource section is rebuilt in place: NSIS's stub has it last, so it
// may grow, and NSIS's data, appended to the executable at a multiple of
// 512 bytes, follows it there. That data ends in a CRC-32 of every byte of
// the file from the 512th up to the CRC, which the uninstaller checks when
// it starts, so it is stamped anew.
// Exit status 0; 1, with a message, when a file is not what this expects
// (not a 64-bit executable with its resource section last, nor followed by
// NSIS's data, or RES holds no version resource) or cannot be read or
// written.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using TBytes = std::vector<std::uint8_t>;

constexpr std::uint16_t kVersionType = 16;  // RT_VERSION
constexpr std::size_t kNsisBlock = 512;     // NSIS's data starts at a multiple of this, its CRC after the first
constexpr std::uint32_t kNsisNoCrc = 4;     // FH_FLAGS_NO_CRC of its first header's flags

std::uint32_t Read(const TBytes& bytes, std::size_t at, int size)
{
    if (at + size > bytes.size())
        throw std::runtime_error("truncated");
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | bytes[at + i];
    return value;
}

void Write(TBytes& bytes, std::size_t at, int size, std::uint32_t value)
{
    for (int i = 0; i < size; ++i, value >>= 8)
        bytes[at + i] = static_cast<std::uint8_t>(value);
}

std::size_t AlignUp(std::size_t n, std::size_t alignment)
{
    return (n + alignment - 1) / alignment * alignment;
}

// A resource directory's entry names a child by number or by a string.
struct TKey {
    bool named = false;
    std::uint32_t id = 0;
    std::u16string name;
};

struct TNode;
struct TEntry {
    TKey key;
    std::vector<TNode> child;  // one node: a directory or a leaf
};

// A directory of entries (named ones first, then numbered, as Windows
// looks them up), or a leaf: data with its code page.
struct TNode {
    bool leaf = false;
    std::uint32_t characteristics = 0, timeDateStamp = 0, version = 0;
    std::vector<TEntry> entries;
    std::uint32_t codePage = 0;
    TBytes data;
};

// The resource section of a PE file: where its bytes are, at which RVA.
struct TSection {
    std::size_t header = 0;  // of the section, in the section table
    std::size_t raw = 0, rawSize = 0;
    std::uint32_t rva = 0;
};

TNode ParseDirectory(const TBytes& file, const TSection& section, std::size_t offset, int depth)
{
    if (depth > 3)
        throw std::runtime_error("resource tree deeper than type, name and language");
    const std::size_t at = section.raw + offset;
    TNode node;
    node.characteristics = Read(file, at, 4);
    node.timeDateStamp = Read(file, at + 4, 4);
    node.version = Read(file, at + 8, 4);
    const std::size_t count = Read(file, at + 12, 2) + Read(file, at + 14, 2);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t name = Read(file, at + 16 + 8 * i, 4);
        const std::uint32_t target = Read(file, at + 20 + 8 * i, 4);
        TEntry entry;
        if (name & 0x80000000u) {
            const std::size_t string = section.raw + (name & 0x7fffffffu);
            entry.key.named = true;
            for (std::uint32_t c = 0, n = Read(file, string, 2); c < n; ++c)
                entry.key.name.push_back(static_cast<char16_t>(Read(file, string + 2 + 2 * c, 2)));
        } else {
            entry.key.id = name;
        }
        if (target & 0x80000000u) {
            entry.child.push_back(ParseDirectory(file, section, target & 0x7fffffffu, depth + 1));
        } else {
            const std::size_t data = section.raw + target;
            const std::uint32_t rva = Read(file, data, 4), size = Read(file, data + 4, 4);
            if (rva < section.rva || rva - section.rva + size > section.rawSize)
                throw std::runtime_error("resource data outside the resource section");
            TNode leaf;
            leaf.leaf = true;
            leaf.codePage = Read(file, data + 8, 4);
            const auto begin = file.begin() + static_cast<std::ptrdiff_t>(section.raw + (rva - section.rva));
            leaf.data.assign(begin, begin + size);
            entry.child.push_back(std::move(leaf));
        }
        node.entries.push_back(std::move(entry));
    }
    return node;
}

// The version resources of a .res file, as the subtree of their type: by
// name, then by language.
TNode VersionResources(const TBytes& res)
{
    TNode names;
    std::size_t at = 0;
    while (at + 8 <= res.size()) {
        const std::uint32_t dataSize = Read(res, at, 4), headerSize = Read(res, at + 4, 4);
        std::size_t p = at + 8;
        const auto key = [&] {
            TKey k;
            if (Read(res, p, 2) == 0xffff) {
                k.id = Read(res, p + 2, 2);
                p += 4;
            } else {
                k.named = true;
                for (; Read(res, p, 2) != 0; p += 2)
                    k.name.push_back(static_cast<char16_t>(Read(res, p, 2)));
                p += 2;
            }
            return k;
        };
        const TKey type = key();
        const TKey name = key();
        p = AlignUp(p, 4);
        const std::uint32_t language = Read(res, p + 6, 2);
        if (!type.named && type.id == kVersionType && dataSize > 0) {
            if (name.named)
                throw std::runtime_error("a version resource named by a string");
            auto found = std::find_if(names.entries.begin(), names.entries.end(),
                                      [&](const TEntry& e) { return e.key.id == name.id; });
            if (found == names.entries.end()) {
                names.entries.push_back({name, {TNode{}}});
                found = names.entries.end() - 1;
            }
            TNode leaf;
            leaf.leaf = true;
            const auto begin = res.begin() + static_cast<std::ptrdiff_t>(at + headerSize);
            if (at + headerSize + dataSize > res.size())
                throw std::runtime_error("truncated");
            leaf.data.assign(begin, begin + dataSize);
            found->child[0].entries.push_back({TKey{false, language, {}}, {std::move(leaf)}});
        }
        at = AlignUp(at + headerSize + dataSize, 4);
    }
    if (names.entries.empty())
        throw std::runtime_error("no version resource");
    const auto byId = [](const TEntry& a, const TEntry& b) { return a.key.id < b.key.id; };
    std::sort(names.entries.begin(), names.entries.end(), byId);
    for (TEntry& name : names.entries)
        std::sort(name.child[0].entries.begin(), name.child[0].entries.end(), byId);
    return names;
}

// The section's bytes for TREE, at RVA: every directory, then the names,
// then the data entries, then the data, each aligned as Windows reads it.
TBytes Serialize(const TNode& tree, std::uint32_t rva)
{
    std::vector<const TNode*> directories{&tree}, leaves;
    std::vector<const TKey*> names;
    for (std::size_t i = 0; i < directories.size(); ++i)
        for (const TEntry& entry : directories[i]->entries) {
            (entry.child[0].leaf ? leaves : directories).push_back(&entry.child[0]);
            if (entry.key.named)
                names.push_back(&entry.key);
        }
    std::size_t size = 0;
    std::vector<std::size_t> directoryAt, nameAt, leafAt, dataAt;
    for (const TNode* directory : directories) {
        directoryAt.push_back(size);
        size += 16 + 8 * directory->entries.size();
    }
    for (const TKey* name : names) {
        nameAt.push_back(size);
        size += 2 + 2 * name->name.size();
    }
    size = AlignUp(size, 4);
    for (std::size_t i = 0; i < leaves.size(); ++i, size += 16)
        leafAt.push_back(size);
    for (const TNode* leaf : leaves) {
        size = AlignUp(size, 8);
        dataAt.push_back(size);
        size += leaf->data.size();
    }
    TBytes out(AlignUp(size, 8), 0);

    const auto indexOf = [](const auto& list, const auto* item) {
        return static_cast<std::size_t>(std::find(list.begin(), list.end(), item) - list.begin());
    };
    for (std::size_t d = 0; d < directories.size(); ++d) {
        const TNode& directory = *directories[d];
        const std::size_t at = directoryAt[d];
        Write(out, at, 4, directory.characteristics);
        Write(out, at + 4, 4, directory.timeDateStamp);
        Write(out, at + 8, 4, directory.version);
        const auto named = std::count_if(directory.entries.begin(), directory.entries.end(),
                                         [](const TEntry& e) { return e.key.named; });
        Write(out, at + 12, 2, static_cast<std::uint32_t>(named));
        Write(out, at + 14, 2, static_cast<std::uint32_t>(directory.entries.size() - named));
        for (std::size_t i = 0; i < directory.entries.size(); ++i) {
            const TEntry& entry = directory.entries[i];
            const TNode* child = &entry.child[0];
            Write(out, at + 16 + 8 * i, 4,
                  entry.key.named ? 0x80000000u | static_cast<std::uint32_t>(nameAt[indexOf(names, &entry.key)])
                                  : entry.key.id);
            Write(out, at + 20 + 8 * i, 4,
                  child->leaf ? static_cast<std::uint32_t>(leafAt[indexOf(leaves, child)])
                              : 0x80000000u | static_cast<std::uint32_t>(directoryAt[indexOf(directories, child)]));
        }
    }
    for (std::size_t n = 0; n < names.size(); ++n) {
        Write(out, nameAt[n], 2, static_cast<std::uint32_t>(names[n]->name.size()));
        for (std::size_t c = 0; c < names[n]->name.size(); ++c)
            Write(out, nameAt[n] + 2 + 2 * c, 2, names[n]->name[c]);
    }
    for (std::size_t l = 0; l < leaves.size(); ++l) {
        Write(out, leafAt[l], 4, rva + static_cast<std::uint32_t>(dataAt[l]));
        Write(out, leafAt[l] + 4, 4, static_cast<std::uint32_t>(leaves[l]->data.size()));
        Write(out, leafAt[l] + 8, 4, leaves[l]->codePage);
        std::copy(leaves[l]->data.begin(), leaves[l]->data.end(), out.begin() + static_cast<std::ptrdiff_t>(dataAt[l]));
    }
    return out;
}

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size)
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

TBytes Load(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(std::string("cannot read ") + path);
    return TBytes(std::istreambuf_iterator<char>(in), {});
}

TBytes WithVersion(const TBytes& file, const TBytes& res)
{
    const std::size_t pe = Read(file, 0x3c, 4);
    if (Read(file, pe, 4) != 0x00004550 || Read(file, pe + 24, 2) != 0x20b)
        throw std::runtime_error("not a 64-bit Windows executable");
    const std::size_t sections = Read(file, pe + 6, 2);
    const std::size_t optional = pe + 24;
    const std::size_t table = optional + Read(file, pe + 20, 2);
    const std::size_t sectionAlignment = Read(file, optional + 32, 4), fileAlignment = Read(file, optional + 36, 4);
    const std::size_t resourceDirectory = optional + 112 + 2 * 8;
    const std::uint32_t resourceRva = Read(file, resourceDirectory, 4);

    TSection rsrc;
    std::size_t lastRaw = 0, lastRva = 0;
    for (std::size_t s = 0; s < sections; ++s) {
        const std::size_t header = table + 40 * s;
        const std::uint32_t rva = Read(file, header + 12, 4);
        if (rva == resourceRva)
            rsrc = {header, Read(file, header + 20, 4), Read(file, header + 16, 4), rva};
        lastRaw = std::max<std::size_t>(lastRaw, Read(file, header + 20, 4));
        lastRva = std::max<std::size_t>(lastRva, rva);
    }
    if (!rsrc.header || rsrc.raw != lastRaw || rsrc.rva != lastRva || rsrc.raw + rsrc.rawSize > file.size())
        throw std::runtime_error("the resource section is not the last");

    TNode tree = ParseDirectory(file, rsrc, 0, 1);
    TNode versions = VersionResources(res);
    const auto found = std::find_if(tree.entries.begin(), tree.entries.end(),
                                    [](const TEntry& e) { return !e.key.named && e.key.id >= kVersionType; });
    if (found != tree.entries.end() && found->key.id == kVersionType)
        found->child[0] = std::move(versions);
    else
        tree.entries.insert(found, {TKey{false, kVersionType, {}}, {std::move(versions)}});
    const TBytes section = Serialize(tree, rsrc.rva);
    const std::size_t rawSize = AlignUp(section.size(), fileAlignment);

    TBytes out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(rsrc.raw));
    out.insert(out.end(), section.begin(), section.end());
    out.resize(rsrc.raw + rawSize, 0);
    const std::size_t nsis = out.size();
    out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(rsrc.raw + rsrc.rawSize), file.end());

    Write(out, rsrc.header + 8, 4, static_cast<std::uint32_t>(section.size()));  // VirtualSize
    Write(out, rsrc.header + 16, 4, static_cast<std::uint32_t>(rawSize));
    Write(out, resourceDirectory + 4, 4, static_cast<std::uint32_t>(section.size()));
    Write(out, optional + 56, 4, static_cast<std::uint32_t>(AlignUp(rsrc.rva + section.size(), sectionAlignment)));
    Write(out, optional + 8, 4,  // SizeOfInitializedData
          static_cast<std::uint32_t>(Read(out, optional + 8, 4) + rawSize - rsrc.rawSize));
    // The PE checksum, which Windows checks only for drivers, NSIS leaves 0.

    // NSIS's first header: flags, 0xdeadbeef, "NullsoftInst", the length
    // of its header, and of all its data, the CRC included.
    static const std::uint8_t kSignature[16] = {0xef, 0xbe, 0xad, 0xde, 'N', 'u', 'l', 'l',
                                                's',  'o',  'f',  't',  'I', 'n', 's', 't'};
    if (nsis % kNsisBlock != 0 || out.size() < nsis + 28 ||
        !std::equal(std::begin(kSignature), std::end(kSignature), out.begin() + static_cast<std::ptrdiff_t>(nsis + 4)))
        throw std::runtime_error("no NSIS data after the resource section");
    if (!(Read(out, nsis, 4) & kNsisNoCrc)) {
        const std::size_t crc = nsis + Read(out, nsis + 24, 4) - 4;
        if (crc + 4 > out.size())
            throw std::runtime_error("NSIS's data is truncated");
        Write(out, crc, 4, Crc32(out.data() + kNsisBlock, crc - kNsisBlock));
    }
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: uninstaller_version UNINSTALLER RES\n");
        return 1;
    }
    try {
        const TBytes out = WithVersion(Load(argv[1]), Load(argv[2]));
        std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        if (!file.flush())
            throw std::runtime_error(std::string("cannot write ") + argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "uninstaller_version: %s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
