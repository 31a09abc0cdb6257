/*
 * Parses the input in one streaming pass, then hands out a source that rewinds those bytes for
 * each later reading. Mending standard input takes a copy first, since a pipe cannot be rewound;
 * the parser and later readings then both use that copy.
 */
#include "czytanie.h"

#include <istream>
#include <new>
#include <vector>

namespace quizCheck {

Przeczytany przeczytaj(const std::string &nazwa, bool doPoprawy) {
    // Declared outside the try so that the handlers can still look at wPamieci.
    Przeczytany p;
    const bool standardoweWejscie = nazwa == "-";
    // A FIFO or a device would be replaced by a regular file: it is not even read.
    p.plik = PlikDoOdczytu::otworz(nazwa, doPoprawy && !standardoweWejscie);
    try {
        std::streambuf *bajty = p.plik.get();
        if (doPoprawy && standardoweWejscie) {
            p.wPamieci = std::make_unique<std::stringbuf>();
            std::vector<char> fragment(std::size_t{64} * 1024);
            std::streamsize n = 0;
            while ((n = p.plik->sgetn(fragment.data(),
                                      static_cast<std::streamsize>(fragment.size()))) > 0) {
                p.wPamieci->sputn(fragment.data(), n);
            }
            bajty = p.wPamieci.get();
        }
        std::istream strumien(bajty);
        (void)wczytajWidok(strumien, p.widok); // a failed reading throws
    } catch (const ZaDlugaLinia &) {
        throw BladPliku("linia pytania jest dłuższa niż 1 GiB: takiej quiz-check nie sprawdzi");
    } catch (const std::bad_alloc &) {
        // A non-null wPamieci means the whole input was being held; otherwise the file was
        // streamed and a single line exhausted memory.
        throw BladPliku(p.wPamieci != nullptr ? "zabrakło pamięci: plik jest za duży"
                                              : "zabrakło pamięci: linia pytania jest za długa");
    }
    return p;
}

Zrodlo zrodlo(Przeczytany &przeczytany) {
    // Captures by reference, so przeczytany must outlive the returned source. Each call rewinds
    // the one shared buffer, which disturbs any reading still in progress.
    return [&przeczytany]() -> std::streambuf & {
        if (przeczytany.wPamieci != nullptr) {
            przeczytany.wPamieci->pubseekpos(0, std::ios::in);
            return *przeczytany.wPamieci;
        }
        if (!przeczytany.plik->odPoczatku()) {
            throw BladPliku("nie da się go przeczytać drugi raz");
        }
        return *przeczytany.plik;
    };
}

} // namespace quizCheck
