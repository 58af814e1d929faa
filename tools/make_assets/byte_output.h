// byte_output.h: little-endian byte building, file writing and fatal errors for the asset generator.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

void appendU16(Bytes& bytes, uint32_t value);
void appendU32(Bytes& bytes, uint32_t value);
void appendText(Bytes& bytes, const std::string& text);

// Writes the file whole, creating its parent folders; a failure ends the generator.
void writeFileBytes(const std::string& path, const Bytes& bytes);

[[noreturn]] void fail(const std::string& message);
