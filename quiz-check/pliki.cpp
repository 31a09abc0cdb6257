// Reading a file through a buffer of its own, whatever the system beneath.
#include "pliki.h"

#include <algorithm>
#include <cstring>

namespace quizCheck {

PlikDoOdczytu::PlikDoOdczytu() : bufor(std::size_t{64} * 1024) {
    zapomnijBufor();
}

// With all three pointers at the start of the buffer there is nothing left to take, so the next
// read goes to underflow.
void PlikDoOdczytu::zapomnijBufor() {
    setg(bufor.data(), bufor.data(), bufor.data());
}

PlikDoOdczytu::int_type PlikDoOdczytu::underflow() {
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    const std::size_t n = czytaj(bufor.data(), bufor.size());
    if (n == 0) {
        return traits_type::eof();
    }
    setg(bufor.data(), bufor.data(), bufor.data() + n);
    return traits_type::to_int_type(*gptr());
}

// Buffered bytes go first, to keep the file's order. Asked for 100000 bytes with an empty buffer,
// a direct read that gives 65536 leaves 34464, which go through the buffer. Fewer than `ile` come
// back when the file ends.
std::streamsize PlikDoOdczytu::xsgetn(char *cel, std::streamsize ile) {
    const auto pojemnosc = static_cast<std::streamsize>(bufor.size());
    std::streamsize razem = 0;
    while (razem < ile) {
        if (gptr() < egptr()) {
            const std::streamsize kawalek = std::min(ile - razem, egptr() - gptr());
            std::memcpy(cel + razem, gptr(), static_cast<std::size_t>(kawalek));
            // gbump takes an int; kawalek is at most the buffer's 65536 bytes, so the cast loses
            // nothing.
            gbump(static_cast<int>(kawalek));
            razem += kawalek;
        } else if (ile - razem >= pojemnosc) {
            const std::size_t n = czytaj(cel + razem, static_cast<std::size_t>(ile - razem));
            if (n == 0) {
                break;
            }
            razem += static_cast<std::streamsize>(n);
        } else if (traits_type::eq_int_type(underflow(), traits_type::eof())) {
            break;
        }
    }
    return razem;
}

} // namespace quizCheck
