// Reading and writing whole files as bytes, for tests.

#ifndef VARNHOLD_TESTS_SUPPORT_FILES_H_
#define VARNHOLD_TESTS_SUPPORT_FILES_H_

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace varnhold::testing {

using Bytes = std::vector<std::uint8_t>;

Bytes ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const Bytes& bytes);
void WriteText(const std::filesystem::path& path, std::string_view text);

// Bytes as text, for comparing with expectations written as strings.
std::string AsText(const Bytes& bytes);

// Little-endian 32-bit unsigned at offset.
std::uint32_t U32At(const Bytes& bytes, std::size_t offset);

}  // namespace varnhold::testing

#endif  // VARNHOLD_TESTS_SUPPORT_FILES_H_
