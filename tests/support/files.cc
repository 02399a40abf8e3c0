// Whole files as bytes.

#include "support/files.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace varnhold::testing {

// Reads and writes whole files in binary mode, so line ends pass through unchanged on Windows too.
// A file that cannot be opened throws, so a test does not go on to compare against empty contents.
// WriteText goes through WriteBytes, which replaces what the file held.
Bytes ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void WriteText(const std::filesystem::path& path, std::string_view text) {
  WriteBytes(path, Bytes(text.begin(), text.end()));
}

std::string AsText(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Bytes 78 56 34 12 (hex) give 0x12345678. Each is widened before its shift, as a byte of 0x80 or
// more shifted by 24 would not fit a signed int. Fewer than four bytes from offset on throws
// std::out_of_range.
std::uint32_t U32At(const Bytes& bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes.at(offset)) |
         static_cast<std::uint32_t>(bytes.at(offset + 1)) << 8 |
         static_cast<std::uint32_t>(bytes.at(offset + 2)) << 16 |
         static_cast<std::uint32_t>(bytes.at(offset + 3)) << 24;
}

}  // namespace varnhold::testing
