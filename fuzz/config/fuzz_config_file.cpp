// Any bytes as a configuration file: the loader never crashes, a failed load
// leaves the store as it was, and a successful one takes exactly the file's image.
#include "ConfigFile.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace {

// One scratch file for the whole run, removed from its folder as soon as it
// is made: the loader reaches it through the process's descriptor, and nothing
// is left in /tmp however the run ends.
struct ScratchFile {
    int fd = -1;
    std::string path;
    ScratchFile()
    {
        char name[] = "/tmp/krv-fuzz-cnt-XXXXXX";
        fd = mkstemp(name);
        if (fd < 0)
            return;
        unlink(name);
        path = "/proc/self/fd/" + std::to_string(fd);
    }
    bool Fill(const std::uint8_t* data, std::size_t size) const
    {
        if (fd < 0 || ftruncate(fd, 0) != 0)
            return false;
        std::size_t done = 0;
        while (done < size) {
            const ssize_t n = pwrite(fd, data + done, size - done, off_t(done));
            if (n <= 0)
                return false;
            done += std::size_t(n);
        }
        return true;
    }
};

const ScratchFile& Scratch()
{
    static const ScratchFile file;
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace krv;
    if (!Scratch().Fill(data, size))
        std::abort(); // the loader would be tested on the wrong bytes

    ConfigStore store;
    store.MainImage[77] = 0xA5;
    const ConfigStore before = store;
    const int result = LoadConfigFile(store, Scratch().path);
    if (result < LoadOk || result > LoadVersionMismatch)
        std::abort();
    if (result != LoadOk) {
        if (!(store == before))
            std::abort();
        return 0;
    }
    if (size < kConfigFileSize || std::memcmp(store.MainImage.data(), data + kConfigHeaderSize, kMainImageSize) != 0)
        std::abort();
    // The in-memory parser agrees with the file loader.
    MainImageBytes image{};
    if (ParseConfigFile(std::span(data, size), image) != LoadOk || image != store.MainImage)
        std::abort();
    return 0;
}
