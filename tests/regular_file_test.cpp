// regular_file_test.cpp: files read whole, and everything that is not a regular file refused without waiting.
#include "sys/regular_file.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A fresh directory for one case, removed with what it holds.
struct ScratchDirectory {
    fs::path path;

    ScratchDirectory()
    {
        std::string name = (fs::temp_directory_path() / "tarvolo-file-XXXXXX").string();
        if (mkdtemp(name.data()))
            path = name;
    }
    ~ScratchDirectory()
    {
        if (!path.empty())
            fs::remove_all(path);
    }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;
};

void writeBytes(const fs::path& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Bytes countingBytes(size_t count)
{
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + i / 256);
    return bytes;
}

// A socket file stays behind when its socket is closed, as a server's would after a crash.
void makeSocket(const fs::path& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof address.sun_path);
    path.string().copy(address.sun_path, sizeof address.sun_path - 1);
    const int socketDescriptor = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(socketDescriptor, 0);
    EXPECT_EQ(bind(socketDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    close(socketDescriptor);
}

const Bytes someBytes = countingBytes(200'000);

TEST(RegularFile, ReadsARegularFileWholeWhateverItsBytes)
{
    const Bytes contents[] = {{}, {0}, {0xFF, 0, '\n', 'B', 'M'}, someBytes};
    for (const Bytes& expected : contents) {
        SCOPED_TRACE(expected.size());
        ScratchDirectory scratch;
        writeBytes(scratch.path / "file", expected);
        const FileBytes file = readRegularFile((scratch.path / "file").c_str());
        EXPECT_EQ(file.fault, "");
        EXPECT_EQ(file.bytes, expected);
    }
}

// The kernel's files give a size of 0 and hold more: the reading goes to the end, not to the size.
TEST(RegularFile, ReadsPastTheSizeAFileClaims)
{
    struct stat status {};
    ASSERT_EQ(stat("/proc/self/status", &status), 0);
    ASSERT_EQ(status.st_size, 0);
    const FileBytes file = readRegularFile("/proc/self/status");
    EXPECT_EQ(file.fault, "");
    ASSERT_GT(file.bytes.size(), 5u);
    EXPECT_EQ(std::string(file.bytes.begin(), file.bytes.begin() + 5), "Name:");
}

struct RefusedCase {
    const char* label;
    std::function<void(const fs::path&)> make;
    std::string fault;
    bool notOpened;
};

TEST(RegularFile, RefusesWhatIsNotARegularFileAndSaysWhy)
{
    const RefusedCase cases[] = {
        {"nothing there", [](const fs::path&) {}, "No such file or directory", true},
        {"a directory", [](const fs::path& path) { fs::create_directory(path); }, "not a regular file (a directory)",
         false},
        // Opened for reading without a writer, a named pipe would wait for one for ever.
        {"a named pipe", [](const fs::path& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
         "not a regular file (a named pipe)", false},
        {"a socket", makeSocket, "not a regular file (a socket)", false},
        {"a character device", [](const fs::path& path) { fs::create_symlink("/dev/null", path); },
         "not a regular file (a character device)", false},
        {"a symbolic link to nowhere", [](const fs::path& path) { fs::create_symlink("missing", path); },
         "No such file or directory", true},
        // A regular file by its mode whose every read fails: its first page is never mapped.
        {"a file that cannot be read", [](const fs::path& path) { fs::create_symlink("/proc/self/mem", path); },
         "Input/output error", false},
        {"a file larger than any asset",
         [](const fs::path& path) {
             writeBytes(path, {});
             fs::resize_file(path, maxRegularFileBytes + 1);
         },
         "the file is larger than 256 MiB, far more than any asset", false},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.label);
        ScratchDirectory scratch;
        c.make(scratch.path / "asset");
        const FileBytes file = readRegularFile((scratch.path / "asset").c_str());
        EXPECT_EQ(file.fault, c.fault);
        EXPECT_EQ(file.notOpened, c.notOpened);
        EXPECT_TRUE(file.bytes.empty());
    }
}

} // namespace
