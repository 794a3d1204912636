// Whole files as byte strings, for tests that prepare or inspect the working directory.
#pragma once

#include <QString>

#include <fstream>
#include <iterator>
#include <string>

namespace mozaran::testing {

inline std::string bytesOf(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
inline std::string bytesOf(const QString &path) { return bytesOf(path.toStdString()); }

inline void writeBytes(const std::string &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
inline void writeBytes(const QString &path, const std::string &bytes) { writeBytes(path.toStdString(), bytes); }

} // namespace mozaran::testing
