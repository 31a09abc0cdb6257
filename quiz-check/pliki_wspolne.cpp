// What is the same on every system beneath: reading a file through a buffer of its own, and
// the words of what went wrong.
#include "pliki.h"

#include "pliki_systemu.h"

#include <algorithm>
#include <cstring>

namespace quizCheck {

// The switch has no default: Nieznana leaves it by break, and a value without a case would also
// reach the last return, which gives the system's own number. Of all the reasons only
// BrakUprawnien looks at dzialanie.
std::string powod(const BladSystemu &blad, Dzialanie dzialanie) {
    switch (blad.przyczyna) {
    case Przyczyna::Brak:
        return "nie ma takiego pliku";
    case Przyczyna::BrakUprawnien:
        return dzialanie == Dzialanie::Odczyt ? "brak uprawnień do odczytu"
                                              : "brak uprawnień do zapisu";
    case Przyczyna::Folder:
        return "to folder, a nie plik";
    case Przyczyna::NieZwykly:
        return "to nie jest zwykły plik, więc nie da się go poprawić";
    case Przyczyna::NieFolder:
        return "część ścieżki nie jest folderem";
    case Przyczyna::PetlaDowiazan:
        return "za dużo dowiązań symbolicznych w ścieżce";
    case Przyczyna::DlugaNazwa:
        return "za długa nazwa pliku";
    case Przyczyna::BrakMiejsca:
        return "brak miejsca na dysku";
    case Przyczyna::DyskTylkoDoOdczytu:
        return "dysk jest tylko do odczytu";
    case Przyczyna::ZaDuzy:
        return "plik byłby większy, niż pozwala ograniczenie rozmiaru plików";
    case Przyczyna::WeWy:
        return "błąd wejścia-wyjścia (czy dysk jest uszkodzony albo odłączony?)";
    case Przyczyna::BrakPamieci:
        return "zabrakło pamięci";
    case Przyczyna::ZaDuzoPlikow:
        return "otwarto za dużo plików";
    case Przyczyna::Zajety:
        return "plik jest zajęty przez inny program";
    case Przyczyna::OtwartyGdzieIndziej:
        return "plik jest otwarty w innym programie (zamknij go tam i spróbuj jeszcze raz)";
    case Przyczyna::InnyDysk:
        return "plik leży na innym dysku";
    case Przyczyna::Istnieje:
        return "plik o tej nazwie już istnieje";
    case Przyczyna::NieObslugiwane:
        return "system plików tego dysku na to nie pozwala";
    case Przyczyna::TylkoDopisywanie:
        return "folder albo plik jest chroniony: można do niego tylko dopisywać (atrybut „a” "
               "albo „i”, chattr)";
    case Przyczyna::NiepoprawnaNazwa:
        return "nazwa pliku jest niepoprawna";
    case Przyczyna::Siec:
        return "dysk sieciowy nie odpowiada (sprawdź połączenie i spróbuj jeszcze raz)";
    case Przyczyna::Niedostepny:
        return "dysk jest niedostępny (czy został odłączony?)";
    case Przyczyna::Nieznana:
        break;
    }
    return "nieoczekiwany błąd systemu (numer " + std::to_string(blad.kod) + ")";
}

// A BladSystemu from opening becomes a BladPliku that already carries the Polish words; other
// exceptions pass through unchanged.
std::unique_ptr<PlikDoOdczytu> PlikDoOdczytu::otworz(const std::string &nazwa, bool tylkoZwykly) {
    try {
        return otworzDoOdczytu(nazwa, tylkoZwykly);
    } catch (const BladSystemu &blad) {
        throw BladPliku(powod(blad, Dzialanie::Odczyt));
    }
}

// zapomnijBufor leaves the get area empty, so the first read of the stream goes to underflow
// instead of handing out the zeros of the new buffer.
PlikDoOdczytu::PlikDoOdczytu() : bufor(std::size_t{64} * 1024) {
    zapomnijBufor();
}

const char *const zmienionyWTrakcie =
    "plik zmienił się w czasie poprawiania (czy zapisano go w innym programie?); uruchom "
    "quiz-check --popraw jeszcze raz";

namespace {

// FNV-1a, 64 bits: a mark of the bytes, to tell whether a file still holds what was read.
constexpr unsigned long long poczatekSkrotu = 14695981039346656037ULL;

// The mark so far goes in and the longer one comes out, so marking a file piece by piece gives the
// same number as marking it at once, however the reads were split. Without the cast to unsigned
// char, a byte from 0x80 up could be widened as a negative number and change the upper bits too.
unsigned long long dopiszDoSkrotu(unsigned long long skrot, const char *bajty, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        skrot = (skrot ^ static_cast<unsigned char>(bajty[i])) * 1099511628211ULL;
    }
    return skrot;
}

} // namespace

// Drops the unread bytes and starts the mark anew. The two belong together: skrotBiezacy covers
// the bytes read since the last call here. skrotCalosci and calyPrzeczytany stay as they were.
void PlikDoOdczytu::zapomnijBufor() {
    setg(bufor.data(), bufor.data(), bufor.data());
    skrotBiezacy = poczatekSkrotu;
}

// Both underflow and xsgetn read through here, so each byte enters the mark once and in the order
// of the file, whether it lands in the buffer or straight with the caller.
std::size_t PlikDoOdczytu::czytajLubZglos(char *cel, std::size_t ile) {
    std::size_t n = 0;
    try {
        n = czytaj(cel, ile);
    } catch (const BladSystemu &blad) {
        throw BladPliku("błąd odczytu: " + powod(blad, Dzialanie::Odczyt));
    }
    // Zero bytes means the end of the file, so ile must never be 0. Both callers keep to this:
    // they ask for the whole buffer or more. Only here does the mark become that of the whole; a
    // reader that stops earlier leaves skrotCalosci alone.
    if (n == 0) {
        skrotCalosci = skrotBiezacy;
        calyPrzeczytany = true;
    } else {
        skrotBiezacy = dopiszDoSkrotu(skrotBiezacy, cel, n);
    }
    return n;
}

PlikDoOdczytu::int_type PlikDoOdczytu::underflow() {
    // The current byte is returned without moving past it, as a streambuf requires.
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    const std::size_t n = czytajLubZglos(bufor.data(), bufor.size());
    if (n == 0) {
        return traits_type::eof();
    }
    setg(bufor.data(), bufor.data(), bufor.data() + n);
    return traits_type::to_int_type(*gptr());
}

// Takes what the buffer still holds, then reads big remainders straight into cel and small ones
// through the buffer. With 100 bytes buffered and 70000 wanted, 100 are copied, and the remaining
// 69900, not less than 65536, are read directly. If that gives 65536, the last 4364 come through
// underflow.
std::streamsize PlikDoOdczytu::xsgetn(char *cel, std::streamsize ile) {
    const auto pojemnosc = static_cast<std::streamsize>(bufor.size());
    std::streamsize razem = 0;
    while (razem < ile) {
        if (gptr() < egptr()) {
            const std::streamsize kawalek = std::min(ile - razem, egptr() - gptr());
            std::memcpy(cel + razem, gptr(), static_cast<std::size_t>(kawalek));
            // gbump takes an int; kawalek is at most the size of the buffer, 65536, so it fits.
            gbump(static_cast<int>(kawalek));
            razem += kawalek;
        } else if (ile - razem >= pojemnosc) {
            // Going round the buffer keeps the order of bytes only because the buffer is empty in
            // this branch. A read may give less than asked; the loop then goes on.
            const std::size_t n =
                czytajLubZglos(cel + razem, static_cast<std::size_t>(ile - razem));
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
