/*
 * Writes a received dump to folder plus file name through the platform's file service, turning the
 * replace result into a dump-file result code.
 */
#include "midi/DumpFile.h"

#include "platform/Services.h"

namespace corvane {

int Write_Dump_File(const std::uint8_t* data, const std::string& folder, const std::string& fileName,
                    std::int32_t length) {
    if (fileName.empty()) return DumpFileNotCreated;
    // A negative length, or a positive length with null data, fails before any file is touched.
    if (length < 0 || (length > 0 && !data)) return DumpFileNotWritten;
    switch (Sys().files->ReplaceFile(folder + fileName, data, static_cast<std::size_t>(length))) {
        case Files::ReplaceResult::Replaced: return DumpFileWritten;
        case Files::ReplaceResult::NotCreated: return DumpFileNotCreated;
        case Files::ReplaceResult::NotWritten: break;
    }
    // Reached for NotWritten and for any value outside the three cases.
    return DumpFileNotWritten;
}

}  // namespace corvane
