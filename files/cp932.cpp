#include "files/cp932.h"

#include <algorithm>

#include <cerrno>
#include <iconv.h>

namespace mozaran {
namespace {

// Length of the UTF-8 sequence a lead byte announces; 1 for a stray byte, so
// that a malformed sequence is skipped one byte at a time.
std::size_t utf8SequenceLength(unsigned char b)
{
    if (b >= 0xF0 && b <= 0xF4)
        return 4;
    if (b >= 0xE0)
        return b <= 0xEF ? 3 : 1;
    if (b >= 0xC2)
        return 2;
    return 1;
}

class Converter {
public:
    Converter(const char *to, const char *from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (valid())
            iconv_close(cd_);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    bool valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts all of `in`; on a byte it cannot convert, appends `replacement`
    // and resumes after `skip(byte)` bytes.
    template <typename Skip> std::string run(std::string_view in, std::string_view replacement, Skip skip)
    {
        std::string out;
        if (!valid()) {
            out.reserve(in.size());
            for (unsigned char c : in)
                if (c < 0x80)
                    out += static_cast<char>(c);
                else
                    out += replacement;
            return out;
        }
        char buffer[256];
        std::size_t pos = 0;
        while (pos < in.size()) {
            char *src = const_cast<char *>(in.data() + pos);
            std::size_t srcLeft = in.size() - pos;
            char *dst = buffer;
            std::size_t dstLeft = sizeof buffer;
            std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            int err = errno;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            pos = static_cast<std::size_t>(src - in.data());
            if (r != static_cast<std::size_t>(-1))
                break;
            if (err == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut off at the end).
            out += replacement;
            std::size_t n = skip(static_cast<unsigned char>(in[pos]), in.size() - pos);
            pos += n;
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

} // namespace

std::string utf8ToCp932(std::string_view utf8)
{
    Converter c("CP932", "UTF-8");
    return c.run(utf8, "?", [&](unsigned char, std::size_t left) {
        // Skip a whole well-formed character that CP932 lacks, but only the
        // first byte of a malformed one, so the text after it survives.
        const auto *at = reinterpret_cast<const unsigned char *>(utf8.data() + utf8.size() - left);
        std::size_t n = utf8SequenceLength(at[0]);
        if (n > left)
            return std::size_t{1};
        for (std::size_t i = 1; i < n; ++i)
            if ((at[i] & 0xC0) != 0x80)
                return std::size_t{1};
        return n;
    });
}

bool cp932CanHold(std::string_view utf8)
{
    bool whole = true;
    Converter c("CP932", "UTF-8");
    c.run(utf8, "?", [&](unsigned char, std::size_t) {
        whole = false;
        return std::size_t{1};
    });
    return whole;
}

std::string firstUnheldCharacter(std::string_view utf8)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t length = std::min(utf8SequenceLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string_view c = utf8.substr(i, length);
        if (!cp932CanHold(c))
            return std::string(c);
        i += length;
    }
    return {};
}

std::string cp932ToUtf8(std::string_view cp932)
{
    Converter c("UTF-8", "CP932");
    return c.run(cp932, "\xEF\xBF\xBD", [](unsigned char, std::size_t) { return std::size_t{1}; });
}

} // namespace mozaran
