// Files that are not question text at all: saved as UTF-16, or a document of a word
// processor. They are told by their first bytes.
#ifndef RODZAJ_PLIKU_H
#define RODZAJ_PLIKU_H

#include <cstddef>
#include <string_view>

namespace quizCheck {

enum class RodzajPliku {
    Tekst,   // text, to be read line by line
    Utf16LE, // UTF-16, little endian (what Windows calls "Unicode")
    Utf16BE, // UTF-16, big endian
    Docx,    // a Word document: a ZIP archive
    Odt,     // an OpenDocument text: a ZIP archive
    Zip,     // another ZIP archive
    Doc,     // a Word document of the older format
    Rtf,
    Pdf,
};

// The byte-order mark that some editors write before UTF-8 text.
inline constexpr std::string_view bomUtf8 = "\xEF\xBB\xBF";

// How many of the first bytes rodzajPliku looks at.
inline constexpr std::size_t poczatekDoRozpoznania = std::size_t{64} * 1024;

// The kind of a file from its first bytes (the whole file when it is shorter).
RodzajPliku rodzajPliku(std::string_view poczatek);

} // namespace quizCheck

#endif
