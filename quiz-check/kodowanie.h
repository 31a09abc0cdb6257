// Text saved in another encoding than the quiz reads, written anew as UTF-8: UTF-16 in either
// byte order, Windows-1250 (the code page of Polish Windows), and UTF-8 with a byte-order mark
// that the quiz would show. A stream is decoded as it is read, so that a file of any size is
// written anew with flat memory.
#ifndef KODOWANIE_H
#define KODOWANIE_H

#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>

namespace quizCheck {

enum class Kodowanie {
    Utf8,    // as the quiz reads it; as the source of a decoder: a byte-order mark dropped
    Utf16LE, // what Windows calls "Unicode"
    Utf16BE,
    Windows1250,
};

// A stream buffer that reads the bytes of `zrodlo`, saved in encoding `z`, as UTF-8 without a
// byte-order mark. Where the bytes turn out not to be of that encoding (a UTF-16 surrogate
// without its pair, an odd length; for Windows-1250 a byte the code page has no character for,
// a zero byte, or a UTF-8 character, since a file of UTF-8 with a stray byte is no Windows-1250
// text), the reading ends and blad() says so: nothing is written anew from a guess.
class Dekoder : public std::streambuf {
public:
    virtual bool blad() const = 0;
};

std::unique_ptr<Dekoder> dekoder(std::streambuf &zrodlo, Kodowanie z);

// Bytes of encoding `z` as UTF-8, held in memory; nothing when they are not of that encoding.
std::optional<std::string> doUtf8(std::string_view bajty, Kodowanie z);

// UTF-16 text (little or big endian, its byte-order mark dropped) as UTF-8; nothing when the
// bytes are not UTF-16 (an odd length, a surrogate without its pair).
std::optional<std::string> zUtf16(std::string_view bajty, bool littleEndian);

// Whether the text is Windows-1250 rather than UTF-8: bytes above 127 that make no UTF-8
// character, none that do, and each of them a character of that code page.
bool wygladaNaWindows1250(std::string_view bajty);

// Windows-1250 text as UTF-8, byte by byte (a byte the code page has no character for as U+0000).
std::string zWindows1250(std::string_view bajty);

} // namespace quizCheck

#endif
