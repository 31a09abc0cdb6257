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
    Kreski,
    Aiken,
    Gift,
    MoodleXml,
    Test, // a test written in another layout: a chat's answer, a worksheet (czytnik.h)
};

// Whether `z` is an old code page: its decoder keeps the lines as they are, so that line edits
// chosen before it still stand after it.
inline bool staraStronaKodowa(Kodowanie z) {
    return z == Kodowanie::Windows1250 || z == Kodowanie::Iso88592;
}

// Which old code page bytes that are not UTF-8 are in, told by the Polish letters they hold.
// Bytes 0x80 to 0x9F never stand in ISO-8859-2 text (they are its control characters), so a
// Polish letter or a quote there is Windows-1250's. A Polish letter of ISO-8859-2 that is a
// sign in Windows-1250 (0xB1 ą or ±, 0xB6 ś or ¶, 0xA1 Ą or ˇ, 0xA6 Ś or ¦, 0xAC Ź or ¬) tells
// only inside a word: "±3" may be either. A Polish letter of one that is another language's
// letter in the other (0xB9 ą or š, 0xA5 Ą or Ľ, 0xBC ź or ľ) tells only a file with no UTF-8
// in it (a whole file saved as ANSI), and only where no byte of it is left untold: "Hašek" in a
// UTF-8 file stays as it is. Text whose bytes mean the same in both is either. And in the one
// it is in, it is plainly Polish text: each of its characters there a Polish letter or one
// that stands in Polish text (a space, a quote, a dash).
enum class StaryZapis {
    Obojetny,    // the same text in both
    Windows1250, // plainly Polish text in Windows-1250, and not in ISO-8859-2
    Iso88592,    // the other way round
    NieWiadomo,  // no telling, or neither: a byte neither has a character for, or both kinds
};

// What the lines of a file that are not UTF-8 tell of their code page, added up line by line.
class DowodyStarego {
public:
    void dodaj(std::string_view linia);
    // The code page they tell; `zUtf8`: the file's other lines are UTF-8, with letters beyond
    // ASCII (then only letters that tell for certain count).
    StaryZapis zapis(bool zUtf8) const;
    // Whether they tell for certain that the text is not of code page `z`.
    bool przecza(Kodowanie z) const;

private:
    bool zle = false;   // a byte neither has a character for
    bool rozne = false; // a byte that means another character in each
    int nieme = 0;      // bytes that mean another character in each, and tell neither
    int pewneW1250 = 0; // Polish letters that tell Windows-1250 for certain
    int pewneIso = 0;   // and ISO-8859-2
    int slabeW1250 = 0; // a Polish letter in one, another language's letter in the other
    int slabeIso = 0;
};

// Whether every byte beyond ASCII of `bajty` is, in old code page `z`, a Polish letter or a
// character that stands in Polish text.
bool tekstStarego(std::string_view bajty, Kodowanie z);

// The code page of one text on its own (a file with no UTF-8 in it), and whether it is plainly
// Polish text in it.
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
