// The settings file as the game meets it: parsed at start, written back over
// the same bytes at the close, and read again by the next run. Whatever the
// bytes, the values must survive the round trip, a second write must change
// nothing, and the name must stay twenty blanks-padded bytes of whole
// characters with no line break in it. A copy that closes over the bytes
// keeps its own changes.
#include "files/cp932.h"
#include "files/settings.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

using namespace mozaran;

const char *const FuzzSubject = "profile round trip";

namespace {

void checkName(const UserNameBytes &name)
{
    check(name[UserNameLength] == '\0', "name not terminated");
    for (int i = 0; i < UserNameLength; ++i) {
        const auto c = static_cast<std::uint8_t>(name[i]);
        check(c >= 0x20 && c != 0x7F, "control byte in the name");
        if (isCp932LeadByte(c)) {
            check(i + 1 < UserNameLength && isCp932TrailByte(static_cast<std::uint8_t>(name[i + 1])),
                  "lead byte without its second byte");
            ++i;
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char *>(data), size);

    const Settings read = readSettings(bytes);
    checkName(read.UserName);
    // The name goes to the screen as UTF-8.
    (void)cp932ToUtf8(userNameText(read.UserName));

    const std::string written = writeSettings(read, bytes);
    check(readSettings(written) == read, "values changed by write and read");
    check(writeSettings(read, written) == written, "second write differs");

    const std::string fresh = writeSettings(read);
    check(readSettings(fresh) == read, "values changed through a fresh file");

    // A copy of the game that started before another wrote these bytes and
    // changed a place, its name and a puzzle's time writes its own changes
    // over them, and the better of two times.
    Settings atStart, now;
    now.ShowAllLeft = read.ShowAllLeft == 7 ? 8 : 7;
    now.UserName = makeUserName(utf8ToCp932("二つ目"));
    const std::string key = puzzleRecordKey(2099, 12, 31, 3);
    keepPuzzleTime(now.Puzzle, key, 500);
    const std::string merged = mergeSettingsText(atStart, now, bytes);
    const Settings back = readSettings(merged);
    check(back.ShowAllLeft == now.ShowAllLeft && back.UserName == now.UserName, "a copy's own change was lost");
    const auto theirs = read.Puzzle.find(key);
    const std::int32_t better = theirs == read.Puzzle.end() ? 500 : std::min(500, theirs->second);
    check(back.Puzzle.count(key) && back.Puzzle.at(key) == better, "not the better time");
    check(mergeSettingsText(atStart, now, merged) == merged, "a second close differs");
    return 0;
}
