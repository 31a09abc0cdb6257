// Text saved in another encoding than the quiz reads, written anew as UTF-8: UTF-16 in either
// byte order, the old code pages of Polish text (Windows-1250, what Notepad calls ANSI on a
// Polish Windows, and ISO-8859-2, of Linux editors and old web pages), told apart by their
// bytes, and UTF-8 with a byte-order mark that the quiz would show. A stream is decoded as it
// is read, so that a file of any size is written anew with little memory.
#ifndef KODOWANIE_H
#define KODOWANIE_H

#include "zrodla.h"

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
    // Old code pages, as the source of a decoder: each line that is not UTF-8 is taken for
    // text of this code page, and the lines that are UTF-8 stay as they are.
    Windows1250,
    Iso88592,
    // Other formats (zrodla.h), as the source of a converter into the quiz's blocks.
    KonceCr,
    Cytat,
    Tabulator,
    Srednik,
    Przecinek,
    Aiken,
    Gift,
};

// Whether `z` is an old code page: its decoder keeps the lines as they are, so that line edits
// chosen before it still stand after it.
inline bool staraStronaKodowa(Kodowanie z) {
    return z == Kodowanie::Windows1250 || z == Kodowanie::Iso88592;
}

// Which old code page bytes that are not UTF-8 are in, told by the bytes themselves: bytes
// 0x80 to 0x9F never stand in ISO-8859-2 text (they are its control characters), and a Polish
// letter of one of the two (0xB1, 0xB6, 0xBC are ą, ś, ź in ISO-8859-2, ±, ¶, ľ in Windows-1250;
// 0xB9, 0xA5 are ą, Ą in Windows-1250, š, Ľ in ISO-8859-2) is no letter, or no Polish one, in
// the other. Text whose bytes mean the same in both is either. And in the one it is in, it is
// plainly Polish text: each of its characters there a Polish letter or one that stands in
// Polish text (a space, a quote, a dash).
enum class StaryZapis {
    Obojetny,    // the same text in both
    Windows1250, // plainly Polish text in Windows-1250, and not in ISO-8859-2
    Iso88592,    // the other way round
    NieWiadomo,  // no telling, or neither: a byte neither has a character for, or both kinds
};
StaryZapis rozpoznajStary(std::string_view bajty);

// A stream buffer that reads the bytes of `zrodlo`, saved in encoding `z`, as UTF-8 without a
// byte-order mark. Where the bytes turn out not to be of that encoding (a UTF-16 surrogate
// without its pair, an odd length; for an old code page a line that is not plainly its text
// as rozpoznajStary tells it, a zero byte, or a line with UTF-8 characters and bytes that are
// not, whose letters could be either), the reading ends and blad() says so: nothing is written
// anew from a guess.
class Dekoder : public std::streambuf {
public:
    virtual bool blad() const = 0;
};

std::unique_ptr<Dekoder> dekoder(std::streambuf &zrodlo, Kodowanie z);

// The converter of a file in another format into the quiz's blocks.
Kodowanie kodowanieFormatu(Format format);

// Bytes of encoding `z` as UTF-8, held in memory; nothing when they are not of that encoding.
std::optional<std::string> doUtf8(std::string_view bajty, Kodowanie z);

// UTF-16 text (little or big endian, its byte-order mark dropped) as UTF-8; nothing when the
// bytes are not UTF-16 (an odd length, a surrogate without its pair).
std::optional<std::string> zUtf16(std::string_view bajty, bool littleEndian);

// Text of an old code page (Windows-1250 or ISO-8859-2) as UTF-8, byte by byte (a byte the code
// page has no character for as U+0000).
std::string zeStarego(std::string_view bajty, Kodowanie z);

} // namespace quizCheck

#endif
