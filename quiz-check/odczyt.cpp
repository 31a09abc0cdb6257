#include "odczyt.h"

#include "ksztalty.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <sstream>
#include <streambuf>

namespace quizCheck {

namespace {

// A stream that gives back the bytes already taken from another one to tell its kind, then
// the rest of that stream. Large reads go straight to the other stream.
class ZPoczatkiem : public std::streambuf {
public:
    ZPoczatkiem(std::string przeczytane, std::streambuf &dalej)
        : poczatek(std::move(przeczytane)), zrodlo(dalej), bufor(std::size_t{64} * 1024) {
        setg(poczatek.data(), poczatek.data(), poczatek.data() + poczatek.size());
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        const std::streamsize ile =
            zrodlo.sgetn(bufor.data(), static_cast<std::streamsize>(bufor.size()));
        if (ile <= 0) {
            return traits_type::eof();
        }
        setg(bufor.data(), bufor.data(), bufor.data() + ile);
        return traits_type::to_int_type(*gptr());
    }

    std::streamsize xsgetn(char *cel, std::streamsize ile) override {
        const std::streamsize wBuforze = std::min<std::streamsize>(ile, egptr() - gptr());
        if (wBuforze > 0) {
            std::memcpy(cel, gptr(), static_cast<std::size_t>(wBuforze));
            gbump(static_cast<int>(wBuforze));
        }
        if (wBuforze == ile) {
            return ile;
        }
        return wBuforze + zrodlo.sgetn(cel + wBuforze, ile - wBuforze);
    }

private:
    std::string poczatek;
    std::streambuf &zrodlo;
    std::vector<char> bufor;
};

// How a line read ended, for the count of line ends.
enum class Koniec { Lf, CrLf, Brak, Nieznany };

// ----- long lines kept short ---------------------------------------------------------------

// Of a long line, the bytes kept of its start and of its end.
constexpr std::size_t czescDlugiej = std::size_t{16} * 1024;

// What a long line's middle holds that tells the verdict and the shape of the line, taken as
// its bytes go by: its spaces, its first few characters that are not spaces, tabs or carriage
// returns, the first of them that shows, the first that is no decoration, and whether it is
// UTF-8 all through.
class Srodek {
public:
    void dodaj(std::string_view bajty) {
        if (zalegle.empty() && nasycony()) {
            szybko(bajty);
            return;
        }
        zalegle.append(bajty);
        std::size_t i = 0;
        while (i < zalegle.size()) {
            if (nasycony() && zalegle.size() - i > 4) {
                // What is left to tell is only the spaces and whether it is UTF-8.
                const std::string reszta = zalegle.substr(i);
                zalegle.clear();
                szybko(reszta);
                return;
            }
            const utf8::Ciag ciag = utf8::ciag(zalegle, i);
            if (ciag.dlugosc > 0 && ciag.zgodne == ciag.dlugosc) {
                znak(std::string_view(zalegle).substr(i, ciag.dlugosc), true);
                i += ciag.dlugosc;
            } else if (ciag.dlugosc > 0 && i + ciag.zgodne == zalegle.size()) {
                break; // the rest of the character is still to come
            } else {
                znak(std::string_view(zalegle).substr(i, 1), false);
                ++i;
            }
        }
        zalegle.erase(0, i);
    }

    // The characters that stand for it.
    std::string znacznik() {
        for (std::size_t i = 0; i < zalegle.size(); ++i) {
            znak(std::string_view(zalegle).substr(i, 1), false); // a character cut short
        }
        zalegle.clear();
        std::string wynik(static_cast<std::size_t>(std::min(spacje, 3)), ' ');
        wynik += pierwsze;
        wynik += widocznyWPierwszych ? std::string() : widoczny;
        wynik += nieozdobnyWPierwszych ? std::string() : nieozdobny;
        if (!utf8All && utf8::poprawny(wynik)) {
            wynik += '\xFF';
        }
        return wynik;
    }

private:
    // Whether every character to come can only add spaces, or show that the line is not UTF-8.
    bool nasycony() const {
        return pierwsze.size() >= 5 && !widoczny.empty() && !nieozdobny.empty();
    }

    // The same as character by character, once it is nasycony(): the spaces counted, and where
    // it is still UTF-8, each byte above 127 looked at (a character cut short at the end waits).
    void szybko(std::string_view bajty) {
        if (spacje < 3) {
            spacje += static_cast<int>(std::count(bajty.begin(), bajty.end(), ' '));
        }
        if (!utf8All) {
            return;
        }
        std::size_t i = 0;
        while (i < bajty.size()) {
            const char *const poczatek = bajty.data() + i;
            const char *const koniec = bajty.data() + bajty.size();
            const char *const obcy = std::find_if(
                poczatek, koniec, [](char z) { return static_cast<unsigned char>(z) >= 0x80; });
            i = static_cast<std::size_t>(obcy - bajty.data());
            if (i == bajty.size()) {
                return;
            }
            const utf8::Ciag ciag = utf8::ciag(bajty, i);
            if (ciag.dlugosc > 0 && ciag.zgodne == ciag.dlugosc) {
                i += ciag.dlugosc;
            } else if (ciag.dlugosc > 0 && i + ciag.zgodne == bajty.size()) {
                zalegle.assign(bajty.substr(i)); // the rest of it is still to come
                return;
            } else {
                utf8All = false;
                return;
            }
        }
    }

    void znak(std::string_view z, bool poprawny) {
        utf8All = utf8All && poprawny;
        const bool odstep = z.size() == 1 && (z[0] == ' ' || z[0] == '\t' || z[0] == '\r');
        spacje += z == " " ? 1 : 0;
        const bool ozdobny = znakOzdobny(z);
        const bool niewidoczny =
            (z.size() == 1 && plikPytan::jestBialy(z[0])) ||
            (poprawny && z.size() > 1 && utf8::niewidoczny(utf8::kod(z, 0, z.size())));
        if (!ozdobny && nieozdobny.empty()) {
            nieozdobny = z; // a carriage return inside the line too
            nieozdobnyWPierwszych = false;
        }
        if (odstep) {
            return;
        }
        if (!niewidoczny && widoczny.empty()) {
            widoczny = z;
            widocznyWPierwszych = false;
        }
        if (pierwsze.size() + z.size() <= 8) {
            pierwsze += z;
            widocznyWPierwszych = widocznyWPierwszych || (!niewidoczny && widoczny == z);
            nieozdobnyWPierwszych = nieozdobnyWPierwszych || (!ozdobny && nieozdobny == z);
        }
    }

    std::string zalegle;
    int spacje = 0;
    std::string pierwsze;
    std::string widoczny;
    bool widocznyWPierwszych = true;
    std::string nieozdobny;
    bool nieozdobnyWPierwszych = true;
    bool utf8All = true;
};

// Where a kept part may end: before a byte that begins a character, at most 3 bytes back.
std::size_t granica(std::string_view tekst, std::size_t i) {
    for (std::size_t wstecz = 0; wstecz < 3 && i > 0 && i < tekst.size() &&
                                 (static_cast<unsigned char>(tekst[i]) & 0xC0U) == 0x80U;
         ++wstecz) {
        --i;
    }
    return i;
}

// A line taken as its bytes go by: whole while it is short, and as skrotLinii keeps it when
// it grows long.
class Skracanie {
public:
    void dodaj(std::string_view bajty) {
        if (!dluga) {
            calosc.append(bajty);
            if (calosc.size() <= najdluzszaCala) {
                return;
            }
            dluga = true;
            const std::size_t ciecie = granica(calosc, czescDlugiej);
            ogon = calosc.substr(ciecie);
            calosc.resize(ciecie);
            return;
        }
        ogon.append(bajty);
        if (przeszlo > najdluzszaLinia) {
            throw ZaDlugaLinia();
        }
        if (ogon.size() > 4 * czescDlugiej) {
            // More than the end's bytes stay, so that its end is cut as from the whole line.
            const std::size_t doSrodka = granica(ogon, ogon.size() - 2 * czescDlugiej);
            srodek.dodaj(std::string_view(ogon).substr(0, doSrodka));
            przeszlo += doSrodka;
            ogon.erase(0, doSrodka);
        }
    }

    // The same, for a line read from a file: how it ended, from the byte before its line feed.
    std::string wynik(bool bezCr, unsigned long long &dlugosc, Koniec &koniec, bool lf) {
        const std::string &konczy = dluga ? ogon : calosc;
        const bool cr = !konczy.empty() && konczy.back() == '\r';
        koniec = !lf ? Koniec::Brak : cr ? Koniec::CrLf : Koniec::Lf;
        return wynik(bezCr, dlugosc);
    }

    // The line (its carriage return at the end dropped where `bezCr`), and its length.
    std::string wynik(bool bezCr, unsigned long long &dlugosc) {
        std::string &konczy = dluga ? ogon : calosc;
        if (bezCr && !konczy.empty() && konczy.back() == '\r') {
            konczy.pop_back();
        }
        if (!dluga) {
            dlugosc = 0;
            return std::move(calosc);
        }
        dlugosc = calosc.size() + przeszlo + ogon.size();
        const std::size_t doSrodka =
            ogon.size() > czescDlugiej ? granica(ogon, ogon.size() - czescDlugiej) : 0;
        srodek.dodaj(std::string_view(ogon).substr(0, doSrodka));
        return calosc + srodek.znacznik() + ogon.substr(doSrodka);
    }

private:
    bool dluga = false;
    std::string calosc; // the whole line, or its start
    std::string ogon;   // of a long line, its last bytes
    Srodek srodek;
    unsigned long long przeszlo = 0;
};

void policz(WidokPliku &widok, Koniec koniec) {
    widok.konceLf += koniec == Koniec::Lf ? 1 : 0;
    widok.konceCrLf += koniec == Koniec::CrLf ? 1 : 0;
}

// Reads the next line, keeping at most `dlugosc` bytes of it, and never half a UTF-8
// character. False when no line is left.
bool czytajPoczatekLinii(std::istream &plik, std::string &poczatek, std::size_t dlugosc,
                         Koniec &koniec) {
    // Byte by byte from the stream's buffer: a line of the start of a file is short, and the
    // stream's own reading functions cost more per call than such a line.
    using Znaki = std::istream::traits_type;
    std::streambuf &bufor = *plik.rdbuf();
    poczatek.clear();
    Znaki::int_type znak = bufor.sbumpc();
    if (Znaki::eq_int_type(znak, Znaki::eof())) {
        plik.setstate(std::ios::eofbit);
        return false;
    }
    koniec = Koniec::Brak;
    for (; !Znaki::eq_int_type(znak, Znaki::eof()); znak = bufor.sbumpc()) {
        if (Znaki::to_char_type(znak) == '\n') {
            koniec = !poczatek.empty() && poczatek.back() == '\r' ? Koniec::CrLf : Koniec::Lf;
            break;
        }
        if (poczatek.size() == dlugosc) {
            (void)plikPytan::pominLinie(plik);
            koniec = Koniec::Nieznany;
            // Cut where the last character begins, if the cut leaves it incomplete.
            std::size_t ostatni = poczatek.size() - 1;
            while (ostatni > 0 && poczatek.size() - ostatni < 4 &&
                   (static_cast<unsigned char>(poczatek[ostatni]) & 0xC0) == 0x80) {
                --ostatni;
            }
            if (utf8::dlugosc(poczatek, ostatni) == 0) {
                poczatek.resize(ostatni);
            }
            return true;
        }
        poczatek.push_back(Znaki::to_char_type(znak));
    }
    if (!poczatek.empty() && poczatek.back() == '\r') {
        poczatek.pop_back();
    }
    return true;
}

// Reads the next line of a question as the quiz reads it (its line end dropped, a carriage
// return before it too), kept short where it is long (`dlugosc` is then its length, else 0).
// False when no line is left.
bool czytajLinieWidoku(std::istream &plik, std::string &linia, Koniec &koniec,
                       unsigned long long &dlugosc) {
    using Znaki = std::istream::traits_type;
    if (Znaki::eq_int_type(plik.rdbuf()->sgetc(), Znaki::eof())) {
        plik.setstate(std::ios::eofbit);
        return false;
    }
    // In pieces, each up to a line feed or as long as the piece: the stream's own reading of
    // lines finds the line feed in its buffer at once.
    Skracanie skracanie;
    std::vector<char> kawalek(std::size_t{16} * 1024);
    const auto miejsce = static_cast<std::streamsize>(kawalek.size());
    bool lf = false;
    for (;;) {
        plik.getline(kawalek.data(), miejsce);
        const std::streamsize ile = plik.gcount();
        if (!plik.fail()) {
            lf = !plik.eof(); // ended by a line feed, which it took, or by the end of the file
            skracanie.dodaj(
                std::string_view(kawalek.data(), static_cast<std::size_t>(lf ? ile - 1 : ile)));
            break;
        }
        if (ile == miejsce - 1 && !plik.eof()) {
            plik.clear(plik.rdstate() & ~std::ios::failbit); // the piece full, the line on
            skracanie.dodaj(std::string_view(kawalek.data(), static_cast<std::size_t>(ile)));
            continue;
        }
        plik.clear(plik.rdstate() & ~std::ios::failbit);
        skracanie.dodaj(std::string_view(kawalek.data(), static_cast<std::size_t>(ile)));
        break; // the end of the file
    }
    linia = skracanie.wynik(true, dlugosc, koniec, lf);
    return true;
}

// The carriage returns right before a line feed among n bytes; `poprzedni` is the byte before
// them.
long long policzCrLf(const char *bajty, std::size_t n, char poprzedni) {
    // As the line feeds are counted: in rounds of byte counters, which compilers make vector
    // code.
    constexpr std::size_t szerokosc = 16;
    constexpr std::size_t runda = 255;
    long long ile = n > 0 && bajty[0] == '\n' && poprzedni == '\r' ? 1 : 0;
    std::size_t i = 1;
    while (n >= i && n - i >= szerokosc * runda) {
        std::array<unsigned char, szerokosc> liczniki{};
        for (std::size_t k = 0; k < runda; ++k, i += szerokosc) {
            for (std::size_t j = 0; j < szerokosc; ++j) {
                // Both compared, no branch: the loop stays vector code.
                const unsigned para = static_cast<unsigned>(bajty[i + j] == '\n') &
                                      static_cast<unsigned>(bajty[i + j - 1] == '\r');
                liczniki[j] = static_cast<unsigned char>(liczniki[j] + para);
            }
        }
        for (const unsigned char licznik : liczniki) {
            ile += licznik;
        }
    }
    for (; i < n; ++i) {
        ile += bajty[i] == '\n' && bajty[i - 1] == '\r' ? 1 : 0;
    }
    return ile;
}

struct Reszta {
    long long linie = 0;
    long long konce = 0; // line feeds
    long long konceCrLf = 0;
    long long pierwszaZTekstem = 0; // counted from the first line of the rest; 0: none
    long long ostatniaZTekstem = 0;
};

// Reads the rest of the stream: how many lines it holds, and which of them are the first and
// the last with more than white space.
Reszta policzResztePliku(std::istream &plik) {
    plikPytan::LicznikLinii licznik;
    Reszta reszta;
    char poprzedni = 0;
    plikPytan::czytajDoKonca(plik, [&](const char *bajty, std::size_t n) {
        // Most files have no carriage return at all, which memchr tells fastest.
        if (poprzedni == '\r' || std::memchr(bajty, '\r', n) != nullptr) {
            reszta.konceCrLf += policzCrLf(bajty, n, poprzedni);
        }
        poprzedni = bajty[n - 1];
        const auto bialy = [](char znak) { return plikPytan::jestBialy(znak); };
        if (reszta.pierwszaZTekstem == 0) {
            const char *const pierwszy = std::find_if_not(bajty, bajty + n, bialy);
            if (pierwszy != bajty + n) {
                reszta.pierwszaZTekstem = licznik.konceLinii() + 1 +
                                          static_cast<long long>(plikPytan::policzKonceLinii(
                                              bajty, static_cast<std::size_t>(pierwszy - bajty)));
            }
        }
        const char *const zaOstatnim = std::find_if_not(std::make_reverse_iterator(bajty + n),
                                                        std::make_reverse_iterator(bajty), bialy)
                                           .base();
        if (zaOstatnim == bajty) {
            licznik.dodaj(bajty, n);
            return;
        }
        // Each byte is counted once: up to the last one with text, then the rest.
        const auto doOstatniego = static_cast<std::size_t>(zaOstatnim - 1 - bajty);
        licznik.dodaj(bajty, doOstatniego);
        reszta.ostatniaZTekstem = licznik.konceLinii() + 1;
        licznik.dodaj(bajty + doOstatniego, n - doOstatniego);
    });
    reszta.linie = licznik.linie();
    reszta.konce = licznik.konceLinii();
    return reszta;
}

void czytajTekst(std::istream &plik, WidokPliku &widok) {
    // The quiz shows no separator line: of those, too, only the start is kept. A line of a
    // question is read straight into its place, so that it is held once.
    std::string poczatek;
    Koniec koniec = Koniec::Brak;
    for (long long numer = 1; numer <= liniiPytan; ++numer) {
        if (numer % plikPytan::liniiWBloku == 0) {
            if (!czytajPoczatekLinii(plik, poczatek, poczatekLiniiZapasu, koniec)) {
                break;
            }
            widok.linie.push_back(poczatek);
        } else {
            unsigned long long dlugosc = 0;
            std::string linia;
            if (!czytajLinieWidoku(plik, linia, koniec, dlugosc)) {
                break;
            }
            widok.linie.push_back(std::move(linia));
            if (dlugosc != 0) {
                widok.dlugoscSkroconej.resize(widok.linie.size());
                widok.dlugoscSkroconej.back() = dlugosc;
            }
        }
        policz(widok, koniec);
    }
    while (static_cast<long long>(widok.linie.size()) == liniiPytan &&
           static_cast<long long>(widok.zapas.size()) < liniiZapasu &&
           czytajPoczatekLinii(plik, poczatek, poczatekLiniiZapasu, koniec)) {
        widok.zapas.push_back(poczatek);
        policz(widok, koniec);
    }
    widok.liczbaLinii = widok.liczbaZachowanych();
    for (long long numer = widok.liczbaLinii; numer >= 1 && widok.ostatniaZTekstem == 0; --numer) {
        if (!pustaLinia(*widok.linia(numer))) {
            widok.ostatniaZTekstem = numer;
        }
    }
    if (static_cast<long long>(widok.zapas.size()) == liniiZapasu) {
        const Reszta reszta = policzResztePliku(plik);
        if (reszta.pierwszaZTekstem != 0) {
            widok.tekstPoZapasie = widok.liczbaLinii + reszta.pierwszaZTekstem;
            widok.ostatniaZTekstem = widok.liczbaLinii + reszta.ostatniaZTekstem;
        }
        widok.liczbaLinii += reszta.linie;
        widok.konceCrLf += reszta.konceCrLf;
        widok.konceLf += reszta.konce - reszta.konceCrLf;
    }
}

} // namespace

const std::string *WidokPliku::linia(long long numer) const {
    if (numer >= 1 && numer <= static_cast<long long>(linie.size())) {
        return &linie[static_cast<std::size_t>(numer - 1)];
    }
    const long long wZapasie = numer - liniiPytan;
    if (wZapasie >= 1 && wZapasie <= static_cast<long long>(zapas.size())) {
        return &zapas[static_cast<std::size_t>(wZapasie - 1)];
    }
    return nullptr;
}

long long WidokPliku::liczbaZachowanych() const {
    return static_cast<long long>(linie.size()) + static_cast<long long>(zapas.size());
}

std::string_view WidokPliku::pole(int numerPytania, int i) const {
    const long long numer = plikPytan::pierwszaLiniaBloku(numerPytania) + i;
    if (numer >= 1 && numer <= static_cast<long long>(linie.size())) {
        return linie[static_cast<std::size_t>(numer - 1)];
    }
    return {};
}

std::string skrotLinii(std::string_view linia) {
    Skracanie skracanie;
    skracanie.dodaj(linia);
    unsigned long long dlugosc = 0;
    std::string wynik = skracanie.wynik(false, dlugosc);
    return dlugosc == 0 ? std::string(linia) : wynik;
}

bool wczytajWidok(std::istream &plik, WidokPliku &widok) {
    std::istream &plikWejsciowy = plik;
    widok = WidokPliku{};
    // A failed read throws, and so does running out of memory for a line, which the stream
    // would otherwise swallow as a failed read.
    const std::ios::iostate wyjatki = plikWejsciowy.exceptions();
    plikWejsciowy.exceptions(std::ios::badbit);
    try {
        std::string poczatek(poczatekDoRozpoznania, '\0');
        plikWejsciowy.read(poczatek.data(), static_cast<std::streamsize>(poczatek.size()));
        poczatek.resize(static_cast<std::size_t>(plikWejsciowy.gcount()));
        widok.rodzaj = rodzajPliku(poczatek);
        // Lines are read as the quiz reads them whatever the kind: the quiz does not know it.
        ZPoczatkiem bufor(std::move(poczatek), *plikWejsciowy.rdbuf());
        std::istream linie(&bufor);
        linie.exceptions(std::ios::badbit);
        czytajTekst(linie, widok);
    } catch (const std::ios_base::failure &) {
        plikWejsciowy.exceptions(wyjatki);
        return false;
    } catch (...) {
        plikWejsciowy.exceptions(wyjatki);
        throw;
    }
    plikWejsciowy.exceptions(wyjatki);
    return true;
}

WidokPliku widokTekstu(const std::string &tresc) {
    std::istringstream strumien(tresc);
    WidokPliku widok;
    (void)wczytajWidok(strumien, widok); // memory does not fail to be read
    return widok;
}

char literaPoprawnej(std::string_view liniaPoprawna) {
    const std::string_view litera = plikPytan::bezOdstepowWokol(liniaPoprawna);
    if (litera.size() != 1) {
        return 0;
    }
    const char wielka = plikPytan::wielkaLitera(litera[0]);
    return wielka >= 'A' && wielka <= 'D' ? wielka : '\0';
}

Werdykt ocen(const WidokPliku &widok, int numerPytania) {
    Werdykt werdykt;
    const long long ostatnia =
        plikPytan::pierwszaLiniaBloku(numerPytania) + plikPytan::liniiPytania - 1;
    werdykt.niepelne = ostatnia > widok.liczbaLinii;
    werdykt.pustaTresc = pustaLinia(widok.pole(numerPytania, 0));
    werdykt.pusteOdpowiedzi = true;
    for (int i = 1; i <= 4; ++i) {
        werdykt.pusteOdpowiedzi =
            werdykt.pusteOdpowiedzi && pustaLinia(widok.pole(numerPytania, i));
    }
    werdykt.niepoprawnaLitera = literaPoprawnej(widok.pole(numerPytania, 5)) == 0;
    return werdykt;
}

Werdykty ocenWszystkie(const WidokPliku &widok) {
    Werdykty werdykty{};
    for (int n = 1; n <= plikPytan::liczbaPytan; ++n) {
        werdykty[static_cast<std::size_t>(n)] = ocen(widok, n);
    }
    return werdykty;
}

bool nicNieTraciPunktu(const WidokPliku &przed, const WidokPliku &po) {
    constexpr int rolaPoprawnej = static_cast<int>(plikPytan::Rola::Poprawna);
    for (int n = 1; n <= plikPytan::liczbaPytan; ++n) {
        const char litera = literaPoprawnej(przed.pole(n, rolaPoprawnej));
        if (litera == 0) {
            continue; // no typed letter scores it
        }
        const char literaPo = literaPoprawnej(po.pole(n, rolaPoprawnej));
        if (literaPo == 0 || (po.pole(n, 0) == przed.pole(n, 0) && literaPo != litera)) {
            return false;
        }
    }
    return true;
}

} // namespace quizCheck
