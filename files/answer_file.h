// Completed-form files on disk: the duplicate scan, the append and the reads
// of the saved-forms viewer. Each call opens, uses and closes the file.
//
// Several copies of the game may share one file. The append holds an
// exclusive advisory lock (flock) from the moment it measures the file until
// its record is on the disk, and the readers hold a shared one, so records are
// never lost, merged or seen half written. On a file system without locks the
// operations go ahead unlocked. A lock that another process holds is waited
// for FileLockWait at most; the operation then fails with
// FileStatus::isLockedElsewhere() and leaves the file as it was.
//
// Only a regular file is read or written: a directory, a pipe or a device
// under the file's name (or behind a link of that name) is refused at once.
//
// A file holds no more distinct forms than its position has answers: 5027
// at most (position 2), 573 KB of records, and the game never saves one form
// twice. A file larger than FormFileSizeLimit is therefore no file of the
// game's (a sparse file, a disk image, years of hand-merged copies), and the
// duplicate test and the follower refuse it at once with
// FileStatus::isTooLarge() instead of reading it: 16 MiB is 29 times the
// largest real file and still reads in a small part of a second. Nothing is
// appended to such a file. The viewer's reads of single records are not bounded.
#pragma once

#include "files/answer_record.h"
#include "files/file_io.h"
#include "files/file_stamp.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace mozaran {

constexpr std::chrono::milliseconds FileLockWait{2000};
constexpr std::uint64_t FormFileSizeLimit = 16 * 1024 * 1024;

// The duplicate test over the file at `path`: does a whole record hold the
// form on `board` (isSameForm with `mirrorAllowed`)? A file that cannot be
// opened (not there yet) holds none. A read that breaks off, a name that is not
// a regular file, a file over FormFileSizeLimit and a lock held elsewhere set
// `status` to the failure, naming the file; the caller then must not append.
SameFormResult findSameFormInFile(const std::string &path, const BoardGrid &board, const MirrorRule &mirrorAllowed);

// Writes `record` just after the last whole record of the file at `path`,
// over any stray bytes there, creating the file when it is missing; an
// existing file is never truncated below its size. On failure (the file
// cannot be created, the disk is full, the flush fails) the returned status
// names the file and the file is byte for byte as it was (stray bytes
// included), and a file that was missing is missing still.
FileStatus appendFormToFile(const std::string &path, const AnswerRecord &record);

// How far a follower has read a completed-form file: the version read (its
// stamp, so that a file replaced, rewritten in place or appended to by
// another program is read afresh) and the end of the last whole record taken in.
struct FormFileMark {
    bool known = false;
    FileStamp stamp;
    std::uint64_t end = 0;
};

// Keeps what it needs of a completed-form file's records, record by record.
class FormFollower {
public:
    virtual ~FormFollower() = default;
    // The file is not the one followed so far (replaced, rewritten, grown,
    // gone, too large): forget every record.
    virtual void restart() = 0;
    virtual void add(const AnswerRecord &record) = 0;
};

// Brings `follower` up to the file at `path`: nothing to do when its stamp
// is the settled one of `mark`; otherwise every whole record afresh, read in
// blocks under a shared lock, and `mark` moved on. A missing file holds none.
// Fails like findSameFormInFile; what was read before a failure is kept,
// except that a file over FormFileSizeLimit leaves `follower` empty.
FileStatus followFormFile(const std::string &path, FormFileMark &mark, FormFollower &follower);

// The duplicate test and the append as one step, under the file's exclusive
// lock, so that two savers of one form cannot both append it: brings
// `follower` up to date as followFormFile does, then, unless `alreadySaved()`
// says the form is there, appends `record` as appendFormToFile does and hands
// it to `follower` too. `same` tells a refusal; `status` a failure of either
// step (nothing is appended after a failed read, nor to a file too large).
SameFormResult appendFormIfNew(const std::string &path, const AnswerRecord &record, FormFileMark &mark,
                               FormFollower &follower, const std::function<bool()> &alreadySaved);

// Tests only: runs between the duplicate test and the append of
// appendFormIfNew, to widen that moment. Empty by default.
void setBeforeAppendHookForTesting(std::function<void()> hook);

// The number of whole records in the file at `path`, or nothing when it
// cannot be opened, is not a regular file or stays locked. A file of 0 whole records is
// for the viewer the same as a missing one.
std::optional<std::size_t> countFormsInFile(const std::string &path);

// Record k of the file at `path`, or nothing when the file cannot be opened
// or record k does not lie wholly within it.
std::optional<AnswerRecord> readFormFromFile(const std::string &path, std::size_t k);

} // namespace mozaran
