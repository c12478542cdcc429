#include "ConfigFile.h"

#include "AtomicFile.h"
#include "ConfigLog.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace krv {

const char* LoadResultMessage(int result)
{
    switch (result) {
    case LoadOk: return "";
    case LoadUnknownFormat: return "Неизвестный формат файла";
    case LoadVersionMismatch:
        return "Несоответствие версий! Файл не может быть использован для конфигурирования этого устройства.";
    default: return "Невозможно открыть файл";
    }
}

std::string ConfigFileHeader(std::span<const std::uint8_t> mainImage)
{
    std::string header(kConfigHeaderTemplate, kConfigHeaderSize);
    for (int i = 0; i < 5; ++i)
        header[29 + i] = char(mainImage[3 + i]);
    return header;
}

namespace {

// The header a file must carry to load: the template with the version of the
// default marker ("v.01.02", characters 2..6).
std::string ExpectedHeader()
{
    std::string header(kConfigHeaderTemplate, kConfigHeaderSize);
    header.replace(29, 5, std::string(kDefaultMarker + 2, 5));
    return header;
}

} // namespace

int ParseConfigFile(std::span<const std::uint8_t> file, MainImageBytes& image)
{
    if (file.size() < kConfigHeaderSize)
        return LoadUnknownFormat;
    const std::string_view header(reinterpret_cast<const char*>(file.data()), kConfigHeaderSize);
    if (header.substr(0, kConfigHeaderPrefixSize) != std::string_view(kConfigHeaderTemplate, kConfigHeaderPrefixSize))
        return LoadUnknownFormat;
    if (header != ExpectedHeader())
        return LoadVersionMismatch;
    if (file.size() < kConfigFileSize)
        return LoadUnknownFormat;
    const auto body = file.subspan(kConfigHeaderSize, kMainImageSize);
    if (ImageCheckByte(body) != file[kConfigHeaderSize + kMainImageSize])
        return LoadUnknownFormat;
    std::copy(body.begin(), body.end(), image.begin());
    return LoadOk;
}

int LoadConfigImage(MainImageBytes& image, const std::string& path)
{
    // Opened for reading and writing, as the controller's own tools do: a file
    // that cannot be opened so (missing, read-only, a folder, a FIFO or a
    // device) is refused at once. Only the bytes a valid file has are read;
    // anything after the check byte is ignored.
    const auto bytes = ReadRegularFile(path, kConfigFileSize, OpenFor::ReadingAndWriting);
    if (!bytes)
        return LoadCannotOpen;
    MainImageBytes scratch{};
    const int result = ParseConfigFile(*bytes, scratch);
    if (result == LoadOk)
        image = scratch;
    return result;
}

int LoadConfigFile(ConfigStore& store, const std::string& path) { return LoadConfigImage(store.MainImage, path); }

namespace {
int WriteImageFile(const std::string& header, std::span<const std::uint8_t> image, const std::string& path)
{
    const std::uint8_t check = ImageCheckByte(image);
    const std::span<const unsigned char> parts[] = {
        {reinterpret_cast<const unsigned char*>(header.data()), header.size()},
        image,
        {&check, 1},
    };
    return WriteFileAtomically(path, parts) ? 0 : 1;
}
} // namespace

int SaveConfigFile(ConfigStore& store, const std::string& path)
{
    const std::string header = ConfigFileHeader(store.MainImage);
    EmptyAdminPassword(store.MainImage);
    return WriteImageFile(header, store.MainImage, path);
}

int WriteConfigImage(std::span<const std::uint8_t> image, const std::string& path)
{
    return WriteImageFile(ExpectedHeader(), image.first(kMainImageSize), path);
}

namespace {
std::string AutosavePath(const std::string& folder)
{
    if (folder.empty())
        return kAutosaveFileName;
    return folder.back() == '/' ? folder + kAutosaveFileName : folder + "/" + kAutosaveFileName;
}
} // namespace

int LoadAutosave(ConfigStore& store, const std::string& folder, std::string* keptAs)
{
    const std::string path = AutosavePath(folder);
    const int result = LoadConfigFile(store, path);
    if (result != LoadOk)
        store.SetDefaultMainImage();
    // The file was read but holds no configuration: the exit save would write
    // over it, so it goes aside first.
    std::string kept;
    if (result == LoadUnknownFormat || result == LoadVersionMismatch) {
        qCWarning(lcConfig).noquote() << QString::fromStdString(path) << ":" << LoadResultMessage(result);
        kept = KeepDamagedFile(path, std::time(nullptr));
    }
    if (keptAs)
        *keptAs = kept;
    return result;
}

namespace {

// Renames `from` to `to` unless `to` exists. errno tells why it failed
// (EEXIST: the name is taken).
bool RenameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a second name, then the first one goes.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace

std::string KeepDamagedFile(const std::string& path, std::time_t when)
{
    std::tm local{};
    ::localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    const std::string base = path + ".damaged-" + stamp;
    for (int n = 1; n <= 1000; ++n) {
        const std::string target = n == 1 ? base : base + " (" + std::to_string(n) + ")";
        if (RenameNoReplace(path, target)) {
            qCWarning(lcConfig).noquote()
                << QString::fromStdString(path) << "kept as" << QString::fromStdString(target);
            return target;
        }
        if (errno != EEXIST) {
            qCWarning(lcConfig).noquote() << QString::fromStdString(path) << "could not be kept as"
                                          << QString::fromStdString(target) << ":" << std::strerror(errno);
            return {};
        }
    }
    qCWarning(lcConfig).noquote() << QString::fromStdString(path) << "could not be kept: every name is taken";
    return {};
}

std::string KeptAutosaveNote(const std::string& keptAs)
{
    return std::string("Файл ") + kAutosaveFileName + " не загружен и сохранён как " + keptAs;
}

int SaveAutosave(ConfigStore& store, const std::string& folder) { return SaveConfigFile(store, AutosavePath(folder)); }

} // namespace krv
