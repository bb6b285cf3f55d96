#pragma once
// Files of received dumps: the bytes of a receive store exactly as received,
// every system-exclusive message whole, back to back, with nothing before,
// between or after them. A file of voice messages alone is a voice file.
#include <cstdint>
#include <string>

namespace corvane {

// Results of Write_Dump_File.
constexpr int DumpFileWritten = 0;
constexpr int DumpFileNotWritten = -1;
constexpr int DumpFileNotCreated = -2;

// Writes `length` bytes from `data` to folder + fileName (the folder ends with
// its separator), replacing a file of that name only whole (Files::
// ReplaceFile): written beside it and renamed over it, so that a failed write
// leaves the old file as it was. DumpFileNotCreated when the file cannot be
// created or replaced there (no such folder, a file the user may not write),
// DumpFileNotWritten when the write failed.
int Write_Dump_File(const std::uint8_t* data, const std::string& folder, const std::string& fileName,
                    std::int32_t length);

}  // namespace corvane
