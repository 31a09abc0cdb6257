#include "komunikaty.h"

#include "ksztalty.h"
#include "plik_pytan.h"
#include "przesuniecia.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <sstream>

namespace quizCheck {

namespace {

using plikPytan::liczbaPytan;
using plikPytan::liniiPytania;
using plikPytan::liniiWBloku;

// ----- numbers and their words --------------------------------------------------------------

// The number in hexadecimal, in capitals, with at least `cyfr` digits: "00A0", "1F600".
std::string szesnastkowo(char32_t liczba, std::size_t cyfr) {
    static const char *const cyfry = "0123456789ABCDEF";
    std::string wynik;
    for (char32_t k = liczba; k != 0 || wynik.size() < cyfr; k >>= 4U) {
        wynik.insert(wynik.begin(), cyfry[k & 0xFU]);
    }
    return wynik;
}

// The form of a noun after a number: 1 takes the first, 2–4 (but not 12–14), 22–24 and so on
// the second, everything else the third.
const char *forma(long long ile, const char *jeden, const char *kilka, const char *wiele) {
    if (ile == 1) {
        return jeden;
    }
    const long long jednosci = ile % 10;
    const long long dziesiatki = ile % 100 / 10;
    return jednosci >= 2 && jednosci <= 4 && dziesiatki != 1 ? kilka : wiele;
}

std::string liczba(long long ile) {
    return std::to_string(ile);
}

// "8", "8–11"
std::string zakres(long long od, long long doLinii) {
    return od == doLinii ? liczba(od) : liczba(od) + "–" + liczba(doLinii);
}

// "a", "a i b", "a, b i c"
std::string wyliczenie(const std::vector<std::string> &czesci) {
    std::string tekst;
    for (std::size_t i = 0; i < czesci.size(); ++i) {
        if (i > 0) {
            tekst += i + 1 == czesci.size() ? " i " : ", ";
        }
        tekst += czesci[i];
    }
    return tekst;
}

// "pytanie 3", "pytania 3–5", "pytania 2, 4 i 5"
std::string pytania(const std::vector<int> &numery) {
    if (numery.size() == 1) {
        return "pytanie " + liczba(numery[0]);
    }
    const bool ciagle = numery.back() - numery.front() + 1 == static_cast<int>(numery.size());
    if (ciagle) {
        return "pytania " + zakres(numery.front(), numery.back());
    }
    std::vector<std::string> czesci;
    czesci.reserve(numery.size());
    for (const int n : numery) {
        czesci.push_back(liczba(n));
    }
    return "pytania " + wyliczenie(czesci);
}

bool odpowiedz(Rola r) {
    return r >= Rola::OdpowiedzA && r <= Rola::OdpowiedzD;
}

// What the quiz takes line `numer` for, as in "quiz czyta ją jako …"; empty past the five
// questions.
std::string rolaLinii(long long numer) {
    if (numer < 1 || numer > liniiPytan) {
        return {};
    }
    const int r = static_cast<int>(numer - 1);
    const std::string pytanie = liczba(pytanieRoli(r));
    switch (rola(r)) {
    case Rola::Tresc:
        return "treść pytania " + pytanie;
    case Rola::Poprawna:
        return "poprawną odpowiedź pytania " + pytanie;
    case Rola::Odstep:
        return "linię odstępu po pytaniu " + pytanie;
    default:
        return std::string("odpowiedź ") + literaRoli(rola(r)) + " pytania " + pytanie;
    }
}

const char *const wskazowkaBloku = "wskazówka: każde pytanie to 7 linii: treść, cztery "
                                   "odpowiedzi, litera poprawnej odpowiedzi i pusta linia";

// ----- slips ----------------------------------------------------------------------------------

// What is missing, as in "brakuje odpowiedzi C".
std::string czegoBrakuje(const std::vector<int> &role, bool etykiety) {
    static const std::array<const char *, liniiWBloku> nazwy = {
        "treści pytania", "odpowiedzi", "odpowiedzi",
        "odpowiedzi",     "odpowiedzi", "linii poprawnej odpowiedzi",
        "linii odstępu"};
    static const std::array<const char *, 5> ileOdpowiedzi = {
        "", "jednej odpowiedzi", "dwóch odpowiedzi", "trzech odpowiedzi", "czterech odpowiedzi"};
    std::vector<std::string> czesci;
    for (std::size_t i = 0; i < role.size();) {
        const Rola r = rola(role[i]);
        if (!odpowiedz(r)) {
            czesci.emplace_back(nazwy[static_cast<std::size_t>(r)]);
            ++i;
            continue;
        }
        // Answers that follow each other: "odpowiedzi A, B i C", or without labels to tell
        // which of them is missing, "dwóch odpowiedzi".
        std::vector<std::string> litery;
        std::size_t j = i;
        for (; j < role.size() && odpowiedz(rola(role[j])) &&
               pytanieRoli(role[j]) == pytanieRoli(role[i]);
             ++j) {
            litery.emplace_back(1, literaRoli(rola(role[j])));
        }
        czesci.push_back(etykiety ? "odpowiedzi " + wyliczenie(litery)
                                  : ileOdpowiedzi[std::min<std::size_t>(litery.size(), 4)]);
        i = j;
    }
    return wyliczenie(czesci);
}

// Where a slip stands: "pytanie 2", "między pytaniem 1 a 2", "przed pytaniem 1".
std::string gdzie(int pozycja) {
    if (pozycja % liniiWBloku == 0 && pozycja < liczbaRol) {
        const int nastepne = pytanieRoli(pozycja);
        return nastepne == 1 ? std::string("przed pytaniem 1")
                             : "między pytaniem " + liczba(nastepne - 1) + " a " + liczba(nastepne);
    }
    return "pytanie " + liczba(pytanieRoli(std::min(pozycja, liczbaRol - 1)));
}

std::string wygladaNa(Wyglad wyglad) {
    switch (wyglad) {
    case Wyglad::Tytul:
        return "wygląda na tytuł";
    case Wyglad::Naglowek:
        return "wygląda na nagłówek pytania";
    case Wyglad::Komentarz:
        return "wygląda na komentarz";
    case Wyglad::Ozdobna:
        return "wygląda na linię odstępu";
    case Wyglad::Odpowiedz:
        return "wygląda na odpowiedź";
    case Wyglad::Litera:
        return "wygląda na literę poprawnej odpowiedzi";
    case Wyglad::Zwykly:
        break;
    }
    return {};
}

std::string zbedne(const Poslizg &poslizg) {
    const Przesuniecie &p = poslizg.przesuniecie;
    const long long ostatnia = p.linia + p.ile - 1;
    const long long pusteOd = poslizg.pusteOd;
    const long long pusteDo = poslizg.pusteDo;
    if (pusteOd != 0) {
        const long long wBiegu = pusteDo - pusteOd + 1;
        if (wBiegu == p.ile) {
            return p.ile == 1 ? "pusta linia " + liczba(p.linia) + " jest zbędna"
                              : "puste linie " + zakres(p.linia, ostatnia) + " są zbędne";
        }
        if (p.ile == 1) {
            return wBiegu == 2
                       ? "pusta linia " + liczba(pusteOd) + " albo " + liczba(pusteDo) +
                             " jest zbędna"
                       : "jedna z pustych linii " + zakres(pusteOd, pusteDo) + " jest zbędna";
        }
        return liczba(p.ile) + " z pustych linii " + zakres(pusteOd, pusteDo) +
               forma(p.ile, "", " są zbędne", " jest zbędnych");
    }
    std::vector<std::string> cytaty;
    for (const LiniaPoslizgu &l : poslizg.linie) {
        cytaty.push_back(l.cytat.empty() ? "pusta" : cytat(l.cytat));
    }
    if (p.ile == 1) {
        std::string tekst = "linia " + liczba(p.linia) + " (" + cytaty.front() + ") jest zbędna";
        const std::string wyglad = wygladaNa(poslizg.wyglad);
        const std::string czyta = rolaLinii(p.linia);
        if (!wyglad.empty() || !czyta.empty()) {
            tekst += ": ";
            tekst += wyglad;
            if (!czyta.empty()) {
                tekst +=
                    (wyglad.empty() ? "quiz czyta ją jako " : ", a quiz czyta ją jako ") + czyta;
            }
        }
        return tekst;
    }
    return "linie " + zakres(p.linia, ostatnia) + " (" + wyliczenie(cytaty) + ") są zbędne";
}

std::string opis(const Poslizg &poslizg) {
    const Przesuniecie &p = poslizg.przesuniecie;
    std::string tekst;
    switch (p.rodzaj) {
    case Przesuniecie::Brak:
        tekst = "pytanie " + liczba(pytanieRoli(p.role.front())) + ": brakuje ";
        tekst += p.ile == 1
                     ? czegoBrakuje(p.role, poslizg.etykiety)
                     : liczba(p.ile) + " linii (" + czegoBrakuje(p.role, poslizg.etykiety) + ")";
        tekst += " przed linią " + liczba(p.linia) + ", więc dalej wszystko jest o " +
                 linie(p.ile) + " wyżej";
        break;
    case Przesuniecie::Nadmiar:
        tekst = gdzie(p.pozycja) + ": " + zbedne(poslizg) + ", więc dalej wszystko jest o " +
                linie(p.ile) + " niżej";
        break;
    case Przesuniecie::Zawiniecie: {
        const Rola r = rola(p.pozycja);
        const std::string co = r == Rola::Tresc ? std::string("treść pytania")
                                                : std::string("odpowiedź ") + literaRoli(r);
        const long long druga = p.linia + 1;
        tekst = "pytanie " + liczba(pytanieRoli(p.pozycja)) + ": " + co + " zajmuje dwie linie, " +
                liczba(p.linia) + " i " + liczba(druga) + ", a quiz czyta linię " + liczba(druga) +
                " (" + cytat(poslizg.linie.front().cytat) + ") jako " + rolaLinii(druga) +
                ", więc dalej wszystko jest o jedną linię niżej";
        break;
    }
    }
    const std::vector<int> &popsute = poslizg.popsute;
    if (!popsute.empty()) {
        tekst += ": quiz pokaże pomieszane " + pytania(popsute);
        if (poslizg.poprawnaStoi != 0) {
            tekst += " (poprawna odpowiedź pytania " + liczba(popsute.front()) + " stoi w linii " +
                     liczba(poslizg.poprawnaStoi) + ", a quiz czyta ją z linii " +
                     liczba(poslizg.poprawnaCzytana) + ")";
        }
        if (poslizg.zadnegoPunktu) {
            tekst += popsute.size() == 1 ? " i nie da się za nie zdobyć punktu"
                                         : " i za żadne nie da się zdobyć punktu";
        }
    }
    return tekst;
}

// ----- the other findings ---------------------------------------------------------------------

std::string opis(const InnyPlik &p) {
    const char *const krzaki = "quiz pokaże z niego same krzaki i za żadne pytanie nie da "
                               "się zdobyć punktu";
    const char *const jakoTekst = "zapisz jako zwykły tekst (.txt) w kodowaniu UTF-8";
    switch (p.rodzaj) {
    case RodzajPliku::Utf16LE:
    case RodzajPliku::Utf16BE:
        return std::string("plik zapisano w kodowaniu UTF-16 (") +
               (p.rodzaj == RodzajPliku::Utf16LE ? "little endian" : "big endian") +
               "), a quiz czyta tekst w UTF-8: " + krzaki;
    case RodzajPliku::Docx:
        return std::string("to dokument Worda (.docx), czyli archiwum ZIP, a nie plik "
                           "tekstowy: ") +
               krzaki + "; wskazówka: otwórz go w Wordzie i " + jakoTekst;
    case RodzajPliku::Odt:
        return std::string("to dokument OpenDocument (.odt), czyli archiwum ZIP, a nie plik "
                           "tekstowy: ") +
               krzaki + "; wskazówka: otwórz go w LibreOffice i " + jakoTekst;
    case RodzajPliku::Zip:
        return std::string("to archiwum ZIP, a nie plik tekstowy: ") + krzaki +
               "; wskazówka: rozpakuj je i sprawdź plik z pytaniami";
    case RodzajPliku::Doc:
        return std::string("to dokument Worda w starym formacie (.doc), a nie plik tekstowy: ") +
               krzaki + "; wskazówka: otwórz go w Wordzie i " + jakoTekst;
    case RodzajPliku::Rtf:
        return std::string("to dokument RTF, a nie zwykły tekst: quiz pokaże jego polecenia "
                           "formatowania jako pytania i za żadne nie da się zdobyć punktu; "
                           "wskazówka: otwórz go w edytorze i ") +
               jakoTekst;
    case RodzajPliku::Pdf:
        return std::string("to dokument PDF, a nie plik tekstowy: ") + krzaki +
               "; wskazówka: skopiuj pytania do edytora tekstu i " + jakoTekst;
    case RodzajPliku::Tekst:
        break;
    }
    return {};
}

std::string opis(const PustyPlik &p) {
    return std::string(p.samePuste ? "plik ma same puste linie" : "plik jest pusty") +
           ": quiz pokaże pięć pustych pytań i za żadne nie da się zdobyć punktu; " +
           wskazowkaBloku;
}

std::string opis(const Niepelne &p) {
    return "plik kończy się na linii " + liczba(p.liczbaLinii) + ": " + pytania(p.pytania) +
           (p.pytania.size() == 1 ? " jest niepełne" : " są niepełne") + " (brak linii od " +
           liczba(p.brakOd) +
           "); quiz pokaże je z pustymi liniami i nie da się za nie zdobyć punktu; " +
           wskazowkaBloku;
}

std::string opis(const PustaTresc &p) {
    const std::string numer = liczba(plikPytan::pierwszaLiniaBloku(p.pytanie));
    return "pytanie " + liczba(p.pytanie) + ": treść pytania (linia " + numer +
           ") jest pusta: quiz pokaże pytanie bez treści; wskazówka: wpisz treść pytania w "
           "linię " +
           numer;
}

std::string opis(const PusteOdpowiedzi &p) {
    const long long od = plikPytan::pierwszaLiniaBloku(p.pytanie) + 1;
    return "pytanie " + liczba(p.pytanie) + ": wszystkie cztery odpowiedzi (linie " +
           zakres(od, od + 3) +
           ") są puste: quiz pokaże pytanie bez odpowiedzi; wskazówka: wpisz odpowiedzi w linie " +
           zakres(od, od + 3);
}

std::string kodZnakuSlowami(char32_t kod) {
    return "U+" + szesnastkowo(kod, 4);
}

std::string opis(const ZlaPoprawna &p) {
    const std::string pytanie = "pytanie " + liczba(p.pytanie) + ": ";
    const char *const bezPunktu = "quiz nie przyzna za to pytanie punktu";
    switch (p.jak) {
    case ZlaPoprawna::Pusta:
        return pytanie + "linia poprawnej odpowiedzi jest pusta; " + bezPunktu;
    case ZlaPoprawna::ZOdstepem:
        return pytanie + "poprawna odpowiedź " + cytat(p.cytat) +
               " zawiera odstęp, a odpowiedź wpisuje się jednym słowem; " + bezPunktu;
    default:
        break;
    }
    std::string tekst = pytanie + "poprawna odpowiedź to " + cytat(p.cytat);
    if (p.jak == ZlaPoprawna::Podobna) {
        tekst += std::string(" (znak ") + kodZnakuSlowami(p.kod) +
                 " spoza alfabetu łacińskiego, tylko podobny do " +
                 (p.litera != 0 ? std::string(1, p.litera) : std::string("litery")) + ")";
    }
    tekst += ", a ekran prosi o literę A, B, C albo D i nikt tego nie wpisze; ";
    tekst += bezPunktu;
    if (p.litera != 0 && p.jak != ZlaPoprawna::Ozdobiona) {
        tekst += std::string("; chodzi chyba o ") + p.litera;
    }
    return tekst;
}

std::string opis(const PustaOdpowiedzPoprawna &p) {
    const std::string litera(1, p.litera);
    return "pytanie " + liczba(p.pytanie) + ": poprawna odpowiedź to " + litera +
           ", ale odpowiedź " + litera + " (linia " + liczba(p.liniaOdpowiedzi) +
           ") jest pusta: quiz pokaże w jej miejscu pustą linię; wskazówka: wpisz odpowiedź " +
           litera + " w linię " + liczba(p.liniaOdpowiedzi) + " albo popraw literę";
}

std::string opis(const TekstWOdstepie &p) {
    return "pytanie " + liczba(p.pytanie) + ": linia odstępu nie jest pusta (" + cytat(p.cytat) +
           "); quiz jej nie pokaże; wskazówka: zostaw ją pustą";
}

std::string opis(const NieUtf8 &p) {
    std::string gdzieJeszcze = "w tej linii";
    if (p.ile == 2) {
        gdzieJeszcze += " i w jeszcze jednej linii pytań";
    } else if (p.ile > 2) {
        gdzieJeszcze += " i w " + liczba(p.ile - 1) + " dalszych liniach pytań";
    }
    return "pytanie " + liczba(p.pytanie) + ": bajty spoza UTF-8 " + gdzieJeszcze +
           "; quiz pokaże je jako krzaki";
}

std::string opis(const Bom & /*bom*/) {
    return "pytanie 1: plik zaczyna się znakiem BOM (bajty EF BB BF); quiz pokaże go na "
           "początku treści pytania 1";
}

std::string opis(const DalszePytania &p) {
    const std::string ile = liczba(p.pytan) + forma(p.pytan, " pytanie", " pytania", " pytań");
    const std::string linieTekstu =
        p.od == p.doLinii ? "linia " + liczba(p.od) : "linie " + zakres(p.od, p.doLinii);
    return std::string("po pytaniu 5 ") + forma(p.pytan, "stoi", "stoją", "stoi") + " jeszcze " +
           ile + " (" + linieTekstu + "), a quiz zadaje tylko pięć pierwszych pytań: tych nie zada";
}

// ----- hints ----------------------------------------------------------------------------------

// The lines of `od` to `doLinii` with their texts: "pustą linię 8", "linię 1 („Tytuł”)",
// "linie 15–16 (pustą i „---”)".
std::string usuwane(std::vector<Edycja>::const_iterator od,
                    std::vector<Edycja>::const_iterator doE) {
    const long long pierwsza = od->linia;
    const long long ostatnia = (doE - 1)->linia;
    const bool puste = std::all_of(od, doE, [](const Edycja &e) { return e.tekst.empty(); });
    if (puste) {
        return pierwsza == ostatnia ? "pustą linię " + liczba(pierwsza)
                                    : "puste linie " + zakres(pierwsza, ostatnia);
    }
    std::vector<std::string> cytaty;
    for (auto e = od; e != doE; ++e) {
        cytaty.push_back(e->tekst.empty() ? "pustą" : cytat(e->tekst));
    }
    return (pierwsza == ostatnia ? "linię " + liczba(pierwsza)
                                 : "linie " + zakres(pierwsza, ostatnia)) +
           " (" + wyliczenie(cytaty) + ")";
}

} // namespace

std::string linie(long long ile) {
    if (ile == 1) {
        return "jedną linię";
    }
    return liczba(ile) + forma(ile, " linię", " linie", " linii");
}

std::string wskazowka(const std::vector<Edycja> &edycje) {
    std::vector<std::string> czesci;
    for (auto e = edycje.begin(); e != edycje.end();) {
        auto koniec = e + 1;
        switch (e->rodzaj) {
        case Edycja::WstawPusta: {
            bool doUzupelnienia = e->doUzupelnienia;
            while (koniec != edycje.end() && koniec->rodzaj == Edycja::WstawPusta &&
                   koniec->linia == e->linia) {
                doUzupelnienia = doUzupelnienia || koniec->doUzupelnienia;
                ++koniec;
            }
            const long long ile = koniec - e;
            std::string co;
            if (doUzupelnienia) {
                co = ile == 1 ? "dopisz brakującą linię" : "dopisz brakujące linie";
            } else {
                co = ile == 1 ? std::string("wstaw pustą linię")
                              : "wstaw " + liczba(ile) +
                                    forma(ile, " pustą linię", " puste linie", " pustych linii");
            }
            czesci.push_back(co + " przed linią " + liczba(e->linia));
            break;
        }
        case Edycja::Usun:
            while (koniec != edycje.end() && koniec->rodzaj == Edycja::Usun &&
                   koniec->linia == (koniec - 1)->linia + 1) {
                ++koniec;
            }
            czesci.push_back("usuń " + usuwane(e, koniec));
            break;
        case Edycja::Polacz:
            czesci.push_back("połącz linie " + liczba(e->linia) + " i " + liczba(e->linia + 1));
            break;
        case Edycja::Zamien:
            czesci.push_back(e->tekst.size() == 1
                                 ? "zostaw w linii " + liczba(e->linia) + " samą literę " + e->tekst
                                 : "zamień linię " + liczba(e->linia) + " na " + cytat(e->tekst));
            break;
        case Edycja::UsunBom:
            czesci.emplace_back("zapisz plik jako UTF-8 bez BOM");
            break;
        case Edycja::Przekoduj:
            czesci.emplace_back(
                e->z == Kodowanie::Windows1250
                    ? "plik zapisano chyba w stronie kodowej Windows (np. Windows-1250), a nie w "
                      "UTF-8: zapisz go jako UTF-8"
                    : "zapisz jako UTF-8 (w Notatniku: Plik → Zapisz jako…, Kodowanie: UTF-8)");
            break;
        }
        e = koniec;
    }
    return wyliczenie(czesci);
}

std::string wykonana(const Poprawka &poprawka) {
    const Edycja &edycja = poprawka.edycja;
    const std::string_view bylo = poprawka.bylo;
    const long long linia = edycja.linia;
    switch (edycja.rodzaj) {
    case Edycja::WstawPusta:
        return "wstawiono pustą linię przed linią " + liczba(linia);
    case Edycja::Usun:
        return bylo.empty() || pustaLinia(bylo)
                   ? "usunięto pustą linię " + liczba(linia)
                   : "usunięto linię " + liczba(linia) + " (" + cytat(bylo) + ")";
    case Edycja::Polacz:
        return "połączono linie " + liczba(linia) + " i " + liczba(linia + 1);
    case Edycja::Zamien:
        return edycja.tekst.size() == 1
                   ? "w linii " + liczba(linia) + " zostawiono samą literę " + edycja.tekst +
                         " (było " + cytat(plikPytan::bezOdstepowWokol(bylo)) + ")"
                   : "w linii " + liczba(linia) + " zamiast " +
                         cytat(plikPytan::bezOdstepowWokol(bylo)) + " stoi " + cytat(edycja.tekst);
    case Edycja::UsunBom:
        return "usunięto znak BOM z początku pliku";
    case Edycja::Przekoduj:
        switch (edycja.z) {
        case Kodowanie::Utf16LE:
            return "przekodowano plik z UTF-16 (little endian) na UTF-8";
        case Kodowanie::Utf16BE:
            return "przekodowano plik z UTF-16 (big endian) na UTF-8";
        case Kodowanie::Windows1250:
            return "przekodowano plik z Windows-1250 na UTF-8";
        case Kodowanie::Utf8:
            break;
        }
        break;
    }
    return {};
}

std::string bezpiecznie(std::string_view tekst) {
    std::ostringstream wynik;
    (void)plikPytan::pokaz(wynik, tekst, false);
    return wynik.str();
}

std::string wiersz(const std::string &nazwaPliku, const Poprawka &poprawka) {
    return bezpiecznie(nazwaPliku) + ":" + liczba(poprawka.edycja.linia) +
           ": poprawiono: " + wykonana(poprawka);
}

std::string tekst(const Ustalenie &ustalenie) {
    // A finding with edits has its hint made from them; of the others, each says its own hint,
    // but for a correct answer that only its author can put right.
    std::string wynik = std::visit([](const auto &tresc) { return opis(tresc); }, ustalenie.tresc);
    const auto *zla = std::get_if<ZlaPoprawna>(&ustalenie.tresc);
    const Naprawa &naprawa = ustalenie.naprawa;
    if (!naprawa.edycje.empty()) {
        const bool zgadywana = zla != nullptr && naprawa.pewnosc == Pewnosc::Zgadywana;
        wynik += zgadywana ? std::string("; wskazówka: jeśli tak, ") : std::string("; wskazówka: ");
        wynik += wskazowka(naprawa.edycje);
    } else if (zla != nullptr) {
        wynik += zla->jak == ZlaPoprawna::ZOdstepem
                     ? "; wskazówka: zostaw w tej linii jedną literę"
                     : "; wskazówka: wpisz w nią literę poprawnej odpowiedzi: A, B, C albo D";
    }
    return wynik;
}

std::string wiersz(const std::string &nazwaPliku, const Ustalenie &ustalenie) {
    return bezpiecznie(nazwaPliku) + ":" + liczba(ustalenie.linia) +
           (blad(ustalenie) ? ": błąd: " : ": ostrzeżenie: ") + tekst(ustalenie);
}

std::string cytat(std::string_view tekst) {
    constexpr std::size_t najwiecejZnakow = 40;
    std::string wynik = "„";
    std::size_t znaki = 0;
    for (std::size_t i = 0; i < tekst.size(); ++znaki) {
        if (znaki == najwiecejZnakow) {
            wynik += "…";
            break;
        }
        const auto bajt = static_cast<unsigned char>(tekst[i]);
        const std::size_t dlugosc = znakUtf8(tekst, i);
        if (bajt == '\t') {
            wynik += "\\t";
        } else if (bajt == '\r') {
            wynik += "\\r";
        } else if (bajt < 0x20 || bajt == 0x7F || dlugosc == 0) {
            wynik += "\\x" + szesnastkowo(bajt, 2);
        } else {
            const char32_t kod = kodZnaku(tekst, i, dlugosc);
            if (dlugosc > 1 && (niewidoczny(kod) || (kod >= 0x80 && kod < 0xA0))) {
                wynik += "\\u" + szesnastkowo(kod, 4);
            } else {
                wynik.append(tekst, i, dlugosc);
            }
            i += dlugosc;
            continue;
        }
        ++i;
    }
    return wynik + "”";
}

void wypiszPytania(std::ostream &wyjscie, const std::string &nazwaPliku, const WidokPliku &widok) {
    for (int n = 1; n <= liczbaPytan; ++n) {
        const long long od = plikPytan::pierwszaLiniaBloku(n);
        const long long doLinii = od + liniiPytania - 1;
        if (n > 1) {
            wyjscie << '\n';
        }
        wyjscie << bezpiecznie(nazwaPliku) << ": pytanie " << n << " (linie " << od << "–"
                << doLinii;
        if (od > widok.liczbaLinii) {
            wyjscie << ": w pliku ich nie ma";
        } else if (doLinii > widok.liczbaLinii) {
            wyjscie << ": plik kończy się na linii " << widok.liczbaLinii;
        }
        wyjscie << ")\n";
        for (int i = 0; i < static_cast<int>(Rola::Poprawna); ++i) {
            const std::string_view linia = widok.pole(n, i);
            wyjscie << (linia.empty() ? "" : "    ");
            // As the quiz shows it: no order for the terminal, a colour ended with its line.
            if (plikPytan::pokaz(wyjscie, linia, true)) {
                wyjscie << "\033[0m";
            }
            wyjscie << '\n';
        }
        const std::string poprawna(widok.pole(n, static_cast<int>(Rola::Poprawna)));
        wyjscie << "    poprawna odpowiedź: "
                << (plikPytan::moznaTrafic(poprawna) ? plikPytan::oczekiwanaOdpowiedz(poprawna)
                                                     : "żadna (nie da się jej wpisać)")
                << '\n';
    }
}

} // namespace quizCheck
