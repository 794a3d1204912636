// An all-answers file as the viewer meets it: the existence test, then any
// record of a range, its number and its board painted. The file reader must
// agree with the same bytes in memory, refuse what lies outside the file,
// and never block or fail on whatever the records hold.
#include "files/all_answer_file.h"
#include "tests/fuzz/fuzz_support.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

using namespace mozaran;

const char *const FuzzSubject = "all-answers file";

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);
    const std::string path = scratchFile("ZUZ88_02.DAT");
    writeFile(path, bytes);
    check(allAnswerFileExists(path), "a regular file not found");

    const std::size_t count = size / AllAnswerRecordSize;
    for (std::size_t k = 0; k < count; ++k) {
        const auto fromFile = readAllAnswerFromFile(path, static_cast<std::int64_t>(k));
        const auto inMemory = allAnswerAt(bytes, k);
        check(fromFile && inMemory && fromFile->bytes == inMemory->bytes, "record read from the file");
        check(fromFile->number() == (data[k * AllAnswerRecordSize] | data[k * AllAnswerRecordSize + 1] << 8),
              "number field");
        paint(fromFile->board());
    }
    // Scroll positions outside the file, as a range longer than the file gives them.
    for (std::int64_t k :
         {static_cast<std::int64_t>(count), std::int64_t{-1}, std::int64_t{65535}, std::int64_t{INT32_MAX}, INT64_MAX})
        check(!readAllAnswerFromFile(path, k), "a record outside the file");
    check(!allAnswerAt(bytes, count), "a record past the end in memory");
    return 0;
}
