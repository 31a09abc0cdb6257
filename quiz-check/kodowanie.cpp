#include "kodowanie.h"

#include "rodzaj_pliku.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <sstream>
#include <utility>
#include <vector>

namespace quizCheck {

namespace {

// The characters of bytes 0x80 to 0xFF in Windows-1250; 0 where the code page has none.
constexpr std::array<std::uint16_t, 128> windows1250 = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021, 0,      0x2030, 0x0160, 0x2039,
    0x015A, 0x0164, 0x017D, 0x0179, 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141,
    0x00A4, 0x0104, 0x00A6, 0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB,
    0x013D, 0x02DD, 0x013E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3,
    0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, 0x010D, 0x00E9, 0x0119, 0x00EB,
    0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// The characters of bytes 0xA0 to 0xFF in ISO-8859-2 (0x80 to 0x9F are control characters).
constexpr std::array<std::uint16_t, 96> iso88592 = {
    0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A, 0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164,
    0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142, 0x00B4, 0x013E, 0x015B, 0x02C7,
    0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, 0x0154, 0x00C1, 0x00C2, 0x0102,
    0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA, 0x0170,
    0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3,
    0x00F4, 0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9};

// The character of byte `bajt` (0x80 to 0xFF) in old code page `z`; 0 where it has none.
char32_t znakStarego(unsigned char bajt, Kodowanie z) {
    if (z == Kodowanie::Iso88592) {
        return bajt >= 0xA0 ? char32_t{iso88592[bajt - 0xA0U]} : char32_t{0};
    }
    return windows1250[bajt - 0x80U];
}

// Characters of the old code pages that stand in Polish text besides its letters: spaces,
// quotes, dashes and the like.
bool znakTekstu(char32_t kod) {
    static constexpr std::array<char32_t, 27> znaki = {
        0x00A0, 0x00A7, 0x00A9, 0x00AB, 0x00AD, 0x00AE, 0x00B0, 0x00B1, 0x00B7,
        0x00BB, 0x00D7, 0x00F7, 0x20AC, 0x201A, 0x201E, 0x2026, 0x2020, 0x2021,
        0x2030, 0x2039, 0x203A, 0x2018, 0x2019, 0x201C, 0x201D, 0x2013, 0x2014};
    return std::find(znaki.begin(), znaki.end(), kod) != znaki.end() || kod == 0x2022 ||
           kod == 0x2122;
}

// The Polish letters.
bool polskaLitera(char32_t kod) {
    static constexpr std::array<char32_t, 18> litery = {
        0x0105, 0x0107, 0x0119, 0x0142, 0x0144, 0x00F3, 0x015B, 0x017A, 0x017C, // ąćęłńóśźż
        0x0104, 0x0106, 0x0118, 0x0141, 0x0143, 0x00D3, 0x015A, 0x0179, 0x017B}; // ĄĆĘŁŃÓŚŹŻ
    return std::find(litery.begin(), litery.end(), kod) != litery.end();
}

constexpr std::size_t rozmiarFragmentu = std::size_t{64} * 1024;

// What the decoders share: the source read in pieces, the UTF-8 handed out.
class DekoderFragmentami : public Dekoder {
public:
    explicit DekoderFragmentami(std::streambuf &wejscie) : zrodlo(wejscie), we(rozmiarFragmentu) {}

    bool blad() const override {
        return zly;
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        wy.clear();
        while (wy.empty() && !koniec) {
            const std::streamsize n =
                zrodlo.sgetn(we.data(), static_cast<std::streamsize>(we.size()));
            koniec = n <= 0;
            zalegle.append(we.data(), n > 0 ? static_cast<std::size_t>(n) : 0);
            const std::size_t zuzyte = dekoduj(zalegle, koniec);
            zalegle.erase(0, zuzyte);
            if (zly) {
                wy.clear();
                koniec = true;
            }
        }
        if (wy.empty()) {
            return traits_type::eof();
        }
        setg(wy.data(), wy.data(), wy.data() + wy.size());
        return traits_type::to_int_type(*gptr());
    }

    // Decodes what it can of `bajty` into wy, and returns how many bytes it took; at the end of
    // the source (`ostatnie`) all of them, or it marks the text as not of its encoding.
    virtual std::size_t dekoduj(std::string_view bajty, bool ostatnie) = 0;

    std::string wy;
    bool zly = false;
    bool poczatek = true; // nothing decoded yet

private:
    std::streambuf &zrodlo;
    std::vector<char> we;
    std::string zalegle;
    bool koniec = false;
};

class ZUtf8BezBom : public DekoderFragmentami {
public:
    using DekoderFragmentami::DekoderFragmentami;

protected:
    std::size_t dekoduj(std::string_view bajty, bool ostatnie) override {
        std::size_t od = 0;
        if (poczatek) {
            if (bajty.size() < bomUtf8.size() && !ostatnie &&
                bomUtf8.substr(0, bajty.size()) == bajty) {
                return 0; // the mark may be cut short
            }
            poczatek = false;
            od = bajty.substr(0, bomUtf8.size()) == bomUtf8 ? bomUtf8.size() : 0;
        }
        wy.append(bajty.substr(od));
        return bajty.size();
    }
};

class ZUtf16 : public DekoderFragmentami {
public:
    ZUtf16(std::streambuf &wejscie, bool le) : DekoderFragmentami(wejscie), littleEndian(le) {}

protected:
    std::size_t dekoduj(std::string_view bajty, bool ostatnie) override {
        const auto jednostka = [&](std::size_t i) -> char32_t {
            const auto pierwszy = static_cast<unsigned char>(bajty[i]);
            const auto drugi = static_cast<unsigned char>(bajty[i + 1]);
            return littleEndian ? (char32_t{drugi} << 8U) | pierwszy
                                : (char32_t{pierwszy} << 8U) | drugi;
        };
        std::size_t i = 0;
        if (poczatek && bajty.size() >= 2) {
            poczatek = false;
            i = jednostka(0) == 0xFEFF ? 2 : 0;
        }
        while (bajty.size() - i >= 2) {
            char32_t kod = jednostka(i);
            if (kod >= 0xDC00 && kod <= 0xDFFF) {
                zly = true;
                return bajty.size();
            }
            if (kod >= 0xD800 && kod <= 0xDBFF) {
                if (bajty.size() - i < 4) {
                    break; // its pair is still to come, or missing at the end
                }
                const char32_t druga = jednostka(i + 2);
                if (druga < 0xDC00 || druga > 0xDFFF) {
                    zly = true;
                    return bajty.size();
                }
                kod = 0x10000 + ((kod - 0xD800) << 10U) + (druga - 0xDC00);
                i += 2;
            }
            utf8::dopisz(wy, kod);
            i += 2;
        }
        if (ostatnie && i != bajty.size()) {
            zly = true; // an odd byte, or a surrogate cut short, at the end
            return bajty.size();
        }
        return i;
    }

private:
    bool littleEndian;
};

// The lines of a file of old code page `z`: each that is not UTF-8 decoded from the code page,
// where it is plainly its text; the lines of UTF-8 as they are.
class ZeStarego : public DekoderFragmentami {
public:
    ZeStarego(std::streambuf &wejscie, Kodowanie kodowanie)
        : DekoderFragmentami(wejscie), z(kodowanie) {}

protected:
    std::size_t dekoduj(std::string_view bajty, bool ostatnie) override {
        std::size_t i = 0;
        while (i < bajty.size()) {
            const std::size_t lf = bajty.find('\n', i);
            if (lf == std::string_view::npos && !ostatnie) {
                break; // the rest of the line is still to come
            }
            const std::size_t zaLinia = lf == std::string_view::npos ? bajty.size() : lf + 1;
            if (!linia(bajty.substr(i, zaLinia - i))) {
                zly = true;
                return bajty.size();
            }
            i = zaLinia;
        }
        return i;
    }

private:
    // One line with its end; false where it is not plainly text of the code page.
    bool linia(std::string_view tekst) {
        if (tekst.find('\0') != std::string_view::npos) {
            return false; // not text
        }
        if (utf8::poprawny(tekst)) {
            wy.append(tekst);
            return true;
        }
        for (std::size_t i = 0; i < tekst.size(); ++i) {
            if (utf8::dlugosc(tekst, i) > 1) {
                return false; // UTF-8 letters and bytes that are not: either could be right
            }
        }
        // The file's code page was told by all its lines; this one must not tell another, and
        // must be plainly Polish text in it.
        DowodyStarego dowody;
        dowody.dodaj(tekst);
        if (dowody.przecza(z) || !tekstStarego(tekst, z)) {
            return false;
        }
        for (const char znak : tekst) {
            const auto bajt = static_cast<unsigned char>(znak);
            if (bajt < 0x80) {
                wy.push_back(znak);
            } else {
                utf8::dopisz(wy, znakStarego(bajt, z));
            }
        }
        return true;
    }

    Kodowanie z;
};

std::string doKonca(std::streambuf &strumien) {
    std::string wynik;
    std::vector<char> fragment(rozmiarFragmentu);
    std::streamsize n = 0;
    while ((n = strumien.sgetn(fragment.data(), static_cast<std::streamsize>(fragment.size()))) >
           0) {
        wynik.append(fragment.data(), static_cast<std::size_t>(n));
    }
    return wynik;
}

// A file of another format read whole (such files are small: past a few MiB it is taken for
// none) and written as the quiz's blocks.
class ZInnegoFormatu : public DekoderFragmentami {
public:
    ZInnegoFormatu(std::streambuf &wejscie, Format f) : DekoderFragmentami(wejscie), format(f) {}

protected:
    std::size_t dekoduj(std::string_view bajty, bool ostatnie) override {
        constexpr std::size_t najwiecej = std::size_t{16} << 20U;
        if (bajty.size() > najwiecej) {
            zly = true;
            return bajty.size();
        }
        if (!ostatnie) {
            return 0; // all of it first
        }
        std::optional<std::string> bloki = jakoBloki(bajty, format);
        if (!bloki) {
            zly = true;
        } else {
            wy = std::move(*bloki);
        }
        return bajty.size();
    }

private:
    Format format;
};

// The converter of each other format.
constexpr std::array<std::pair<Format, Kodowanie>, 10> konwertery = {{
    {Format::KonceCr, Kodowanie::KonceCr},
    {Format::Cytat, Kodowanie::Cytat},
    {Format::Tabulator, Kodowanie::Tabulator},
    {Format::Srednik, Kodowanie::Srednik},
    {Format::Przecinek, Kodowanie::Przecinek},
    {Format::Kreski, Kodowanie::Kreski},
    {Format::Aiken, Kodowanie::Aiken},
    {Format::Gift, Kodowanie::Gift},
    {Format::MoodleXml, Kodowanie::MoodleXml},
    {Format::Test, Kodowanie::Test},
}};

} // namespace

Kodowanie kodowanieFormatu(Format format) {
    return std::find_if(konwertery.begin(), konwertery.end(),
                        [format](const auto &k) { return k.first == format; })
        ->second;
}

std::unique_ptr<Dekoder> dekoder(std::streambuf &zrodlo, Kodowanie z) {
    const auto konwerter = std::find_if(konwertery.begin(), konwertery.end(),
                                        [z](const auto &k) { return k.second == z; });
    if (konwerter != konwertery.end()) {
        return std::make_unique<ZInnegoFormatu>(zrodlo, konwerter->first);
    }
    switch (z) {
    case Kodowanie::KonceCr:
    case Kodowanie::Cytat:
    case Kodowanie::Tabulator:
    case Kodowanie::Srednik:
    case Kodowanie::Przecinek:
    case Kodowanie::Kreski:
    case Kodowanie::Aiken:
    case Kodowanie::Gift:
    case Kodowanie::MoodleXml:
    case Kodowanie::Test:
        break; // converters, above
    case Kodowanie::Utf16LE:
    case Kodowanie::Utf16BE:
        return std::make_unique<ZUtf16>(zrodlo, z == Kodowanie::Utf16LE);
    case Kodowanie::Windows1250:
    case Kodowanie::Iso88592:
        return std::make_unique<ZeStarego>(zrodlo, z);
    case Kodowanie::Utf8:
        break;
    }
    return std::make_unique<ZUtf8BezBom>(zrodlo);
}

std::optional<std::string> doUtf8(std::string_view bajty, Kodowanie z) {
    std::stringbuf zrodlo{std::string(bajty)};
    const std::unique_ptr<Dekoder> d = dekoder(zrodlo, z);
    std::string wynik = doKonca(*d);
    if (d->blad()) {
        return std::nullopt;
    }
    return wynik;
}

std::optional<std::string> zUtf16(std::string_view bajty, bool littleEndian) {
    return doUtf8(bajty, littleEndian ? Kodowanie::Utf16LE : Kodowanie::Utf16BE);
}

namespace {

// Whether the byte beside another is a letter of Polish text in ISO-8859-2 (an ASCII letter,
// or a Polish letter there).
bool literaIso(char znak) {
    const auto bajt = static_cast<unsigned char>(znak);
    return bajt < 0x80 ? std::isalpha(bajt) != 0
                       : polskaLitera(znakStarego(bajt, Kodowanie::Iso88592));
}

} // namespace

void DowodyStarego::dodaj(std::string_view linia) {
    for (std::size_t i = 0; i < linia.size(); ++i) {
        const auto bajt = static_cast<unsigned char>(linia[i]);
        if (bajt < 0x80) {
            continue;
        }
        const char32_t w1250 = znakStarego(bajt, Kodowanie::Windows1250);
        const char32_t iso = znakStarego(bajt, Kodowanie::Iso88592);
        if (w1250 == 0 && iso == 0) {
            zle = true;
            continue;
        }
        if (w1250 == iso) {
            continue;
        }
        rozne = true;
        const bool polskaW1250 = polskaLitera(w1250);
        const bool polskaIso = polskaLitera(iso);
        if (iso == 0 || (polskaW1250 && znakTekstu(iso))) {
            ++pewneW1250; // no character of ISO-8859-2: a letter or a quote of Windows-1250
        } else if (polskaIso && w1250 != 0 && !polskaW1250 && znakTekstu(w1250)) {
            // A sign of Windows-1250: a letter only where it stands in a word.
            const bool wSlowie = (i > 0 && literaIso(linia[i - 1])) ||
                                 (i + 1 < linia.size() && literaIso(linia[i + 1]));
            ++(wSlowie ? pewneIso : nieme);
        } else if (polskaW1250 && !polskaIso) {
            ++slabeW1250;
        } else if (polskaIso && !polskaW1250) {
            ++slabeIso;
        } else {
            ++nieme;
        }
    }
}

StaryZapis DowodyStarego::zapis(bool zUtf8) const {
    if (zle || (pewneW1250 > 0 && pewneIso > 0)) {
        return StaryZapis::NieWiadomo;
    }
    if (!rozne) {
        return StaryZapis::Obojetny;
    }
    if (pewneW1250 > 0) {
        return StaryZapis::Windows1250;
    }
    if (pewneIso > 0) {
        return StaryZapis::Iso88592;
    }
    if (!zUtf8 && nieme == 0 && (slabeW1250 > 0) != (slabeIso > 0)) {
        return slabeW1250 > 0 ? StaryZapis::Windows1250 : StaryZapis::Iso88592;
    }
    return StaryZapis::NieWiadomo;
}

bool DowodyStarego::przecza(Kodowanie z) const {
    return zle || (z == Kodowanie::Iso88592 ? pewneW1250 : pewneIso) > 0;
}

bool tekstStarego(std::string_view bajty, Kodowanie z) {
    // "Ĺ" of a UTF-8 letter cut short is not Polish text.
    return std::all_of(bajty.begin(), bajty.end(), [z](char znak) {
        const auto bajt = static_cast<unsigned char>(znak);
        return bajt < 0x80 || polskaLitera(znakStarego(bajt, z)) ||
               znakTekstu(znakStarego(bajt, z));
    });
}

StaryZapis rozpoznajStary(std::string_view bajty) {
    DowodyStarego dowody;
    dowody.dodaj(bajty);
    const StaryZapis zapis = dowody.zapis(false);
    const Kodowanie z =
        zapis == StaryZapis::Iso88592 ? Kodowanie::Iso88592 : Kodowanie::Windows1250;
    if (zapis != StaryZapis::NieWiadomo && !tekstStarego(bajty, z)) {
        return StaryZapis::NieWiadomo;
    }
    return zapis;
}

std::string zeStarego(std::string_view bajty, Kodowanie z) {
    std::string wynik;
    for (const char znak : bajty) {
        const auto bajt = static_cast<unsigned char>(znak);
        utf8::dopisz(wynik, bajt < 0x80 ? char32_t{bajt} : znakStarego(bajt, z));
    }
    return wynik;
}

} // namespace quizCheck
