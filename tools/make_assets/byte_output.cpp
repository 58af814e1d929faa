// byte_output.cpp: little-endian byte building, file writing and fatal errors for the asset generator.
#include "byte_output.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

// Builds binary data by pushing values least significant byte first, then writes the finished
// buffer to disk or ends the program with an error message.
void appendU16(Bytes& bytes, uint32_t value)
{
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void appendU32(Bytes& bytes, uint32_t value)
{
    // Low half first: 0x12345678 ends up as the bytes 78 56 34 12.
    appendU16(bytes, value & 0xFFFF);
    appendU16(bytes, value >> 16);
}

void appendText(Bytes& bytes, const std::string& text) { bytes.insert(bytes.end(), text.begin(), text.end()); }

void writeFileBytes(const std::string& path, const Bytes& bytes)
{
    std::filesystem::path target(path);
    // The error is dropped because a folder that is still missing makes the open below fail, which
    // the stream check catches.
    std::error_code ignored;
    if (target.has_parent_path())
        std::filesystem::create_directories(target.parent_path(), ignored);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        fail("cannot write " + path);
}

void fail(const std::string& message)
{
    std::fprintf(stderr, "tarvolo-make-assets: %s\n", message.c_str());
    std::exit(EXIT_FAILURE);
}
