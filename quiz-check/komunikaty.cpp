#include "komunikaty.h"

#include "ksztalty.h"
#include "plik_pytan.h"
#include "przesuniecia.h"
#include "utf8.h"

#include <algorithm>
#include <array>

namespace quizCheck {

namespace {

using plikPytan::liniiWBloku;

// The words of one finding: what is wrong, the hint when it is not made from edits, and the
// note.
struct Slowa {
    std::string opis;
    std::string wskazowka;
    std::string uwaga;
};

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
        return "pustą linię po pytaniu " + pytanie;
    default:
        return std::string("odpowiedź ") + literaRoli(rola(r)) + " pytania " + pytanie;
    }
}

const char *const bezPunktu = "quiz nie przyzna za to pytanie punktu";
const char *const nikt = "nikt tego nie wpisze, więc quiz nie przyzna za to pytanie punktu";
const char *const krzaki = "quiz pokaże z niego same krzaki i za żadne pytanie nie da się "
                           "zdobyć punktu";
const char *const jakoTekst = "zapisz go jako zwykły tekst (.txt) w kodowaniu UTF-8";

// ----- slips ----------------------------------------------------------------------------------

// What is missing, as in "brakuje odpowiedzi C".
std::string czegoBrakuje(const std::vector<int> &role, bool etykiety) {
    static const std::array<const char *, liniiWBloku> nazwy = {"treści pytania",
                                                                "odpowiedzi",
                                                                "odpowiedzi",
                                                                "odpowiedzi",
                                                                "odpowiedzi",
                                                                "litery poprawnej odpowiedzi",
                                                                "pustej linii po pytaniu"};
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
        return "wygląda na linię oddzielającą pytania";
    case Wyglad::Odpowiedz:
        return "wygląda na odpowiedź";
    case Wyglad::Litera:
        return "wygląda na literę poprawnej odpowiedzi";
    case Wyglad::Zwykly:
        break;
    }
    return {};
}

// "pusta linia 7 albo 8 jest zbędna", "linia 1 wygląda na tytuł i jest zbędna"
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
    if (p.ile == 1) {
        const std::string wyglad = wygladaNa(poslizg.wyglad);
        return "linia " + liczba(p.linia) + (wyglad.empty() ? "" : " " + wyglad + " i") +
               " jest zbędna";
    }
    return "linie " + zakres(p.linia, ostatnia) + " są zbędne";
}

// Which questions come out garbled, and whether any of them can be scored.
std::string pomieszane(const Poslizg &poslizg) {
    const std::vector<int> &popsute = poslizg.popsute;
    if (popsute.empty()) {
        return {};
    }
    std::string tekst = "quiz pokaże pomieszane " + pytania(popsute);
    if (poslizg.poprawnaStoi != 0) {
        tekst += " (poprawna odpowiedź pytania " + liczba(popsute.front()) + " stoi w linii " +
                 liczba(poslizg.poprawnaStoi) + ", a quiz czyta ją z linii " +
                 liczba(poslizg.poprawnaCzytana) + ")";
    }
    if (poslizg.zadnegoPunktu) {
        tekst += popsute.size() == 1 ? " i nie da się za nie zdobyć punktu"
                                     : " i za żadne nie da się zdobyć punktu";
    }
    return tekst;
}

Slowa slowa(const Poslizg &poslizg) {
    const Przesuniecie &p = poslizg.przesuniecie;
    Slowa s;
    if (poslizg.niepewny) {
        // What the lines are meant for cannot be told (answers that are letters themselves):
        // no guess at which line is missing or too many.
        s.opis = "pytanie " + liczba(pytanieRoli(std::min(p.pozycja, liczbaRol - 1))) +
                 ": od linii " + liczba(p.linia) +
                 " linie nie stoją na swoich miejscach: jakiejś brakuje albo jest za dużo";
        s.wskazowka = wskazowkaBloku;
        const std::string skutek = pomieszane(poslizg);
        s.uwaga = skutek;
        return s;
    }
    std::string przez;
    switch (p.rodzaj) {
    case Przesuniecie::Brak: {
        const std::string pytanie = "pytanie " + liczba(pytanieRoli(p.role.front())) + ": ";
        if (poslizg.wJednejLinii != 0) {
            std::vector<std::string> litery = {
                std::string(1, static_cast<char>(literaRoli(rola(p.role.front())) - 1))};
            for (const int r : p.role) {
                litery.emplace_back(1, literaRoli(rola(r)));
            }
            s.opis = pytanie + "odpowiedzi " + wyliczenie(litery) + " stoją w jednej linii (" +
                     liczba(poslizg.wJednejLinii) + ")";
            s.wskazowka = "rozdziel linię " + liczba(poslizg.wJednejLinii) +
                          " tak, żeby każda odpowiedź stała w osobnej linii";
            przez = "quiz czyta całą linię " + liczba(poslizg.wJednejLinii) +
                    " jako jedną odpowiedź, więc dalej wszystko jest o " + linie(p.ile) + " wyżej";
            break;
        }
        s.opis = pytanie + "brakuje " +
                 (p.ile == 1
                      ? czegoBrakuje(p.role, poslizg.etykiety)
                      : liczba(p.ile) + " linii (" + czegoBrakuje(p.role, poslizg.etykiety) + ")");
        przez = "przez to dalej wszystko jest o " + linie(p.ile) + " wyżej";
        break;
    }
    case Przesuniecie::Nadmiar: {
        s.opis = gdzie(p.pozycja) + ": " + zbedne(poslizg);
        const std::string czyta =
            p.ile == 1 && !poslizg.linie.empty() && !poslizg.linie.front().cytat.empty()
                ? rolaLinii(p.linia)
                : std::string();
        przez =
            (czyta.empty() ? std::string("przez to") : "quiz czyta ją jako " + czyta + ", więc") +
            " dalej wszystko jest o " + linie(p.ile) + " niżej";
        break;
    }
    case Przesuniecie::Zawiniecie: {
        const Rola r = rola(p.pozycja);
        const std::string co = r == Rola::Tresc ? std::string("treść pytania")
                                                : std::string("odpowiedź ") + literaRoli(r);
        const long long druga = p.linia + 1;
        s.opis = "pytanie " + liczba(pytanieRoli(p.pozycja)) + ": " + co + " zajmuje dwie linie (" +
                 liczba(p.linia) + " i " + liczba(druga) + ")";
        przez = "quiz czyta linię " + liczba(druga) + " (" + cytat(poslizg.linie.front().cytat) +
                ") jako " + rolaLinii(druga) + ", więc dalej wszystko jest o jedną linię niżej";
        break;
    }
    }
    const std::string skutek = pomieszane(poslizg);
    s.uwaga = przez + (skutek.empty() ? "" : ": " + skutek);
    if (!poslizg.razemZ.empty()) {
        std::vector<std::string> linie;
        for (const long long l : poslizg.razemZ) {
            linie.push_back(liczba(l));
        }
        s.uwaga +=
            "; to i " +
            std::string(poslizg.razemZ.size() == 1 ? "pomyłkę z linii " : "pomyłki z linii ") +
            wyliczenie(linie) +
            " trzeba poprawić razem, bo jedna bez drugiej pomiesza "
            "dalsze pytania";
    }
    return s;
}

// ----- the other findings ---------------------------------------------------------------------

Slowa slowa(const InnyPlik &p) {
    switch (p.rodzaj) {
    case RodzajPliku::Utf16LE:
    case RodzajPliku::Utf16BE:
        return {"plik zapisano w kodowaniu UTF-16, a quiz czyta tylko UTF-8", {}, krzaki};
    case RodzajPliku::Docx:
        return {"to dokument Worda (.docx), a nie plik tekstowy",
                std::string("otwórz go w Wordzie i ") + jakoTekst, krzaki};
    case RodzajPliku::Odt:
        return {"to dokument OpenDocument (.odt), a nie plik tekstowy",
                std::string("otwórz go w LibreOffice i ") + jakoTekst, krzaki};
    case RodzajPliku::Zip:
        return {"to archiwum ZIP, a nie plik tekstowy", "rozpakuj je i sprawdź plik z pytaniami",
                krzaki};
    case RodzajPliku::Doc:
        return {"to dokument Worda w starym formacie (.doc), a nie plik tekstowy",
                std::string("otwórz go w Wordzie i ") + jakoTekst, krzaki};
    case RodzajPliku::Rtf:
        return {"to dokument RTF, a nie zwykły tekst",
                std::string("otwórz go w edytorze i ") + jakoTekst,
                "quiz pokaże jego polecenia formatowania jako pytania i za żadne nie da się "
                "zdobyć punktu"};
    case RodzajPliku::Pdf:
        return {"to dokument PDF, a nie plik tekstowy",
                std::string("skopiuj pytania do edytora tekstu i ") + jakoTekst, krzaki};
    case RodzajPliku::Tekst:
        break;
    }
    return {};
}

Slowa slowa(const PustyPlik &p) {
    return {p.samePuste ? "plik ma same puste linie" : "plik jest pusty", wskazowkaBloku,
            "quiz pokaże pięć pustych pytań i za żadne nie da się zdobyć punktu"};
}

Slowa slowa(const Niepelne &p) {
    std::string opis = "plik kończy się na linii " + liczba(p.liczbaLinii) + ": ";
    if (!p.pytania.empty()) {
        opis += pytania(p.pytania) + (p.pytania.size() == 1 ? " jest niepełne" : " są niepełne") +
                " (brak linii od " + liczba(p.brakOd) + ")";
    }
    if (!p.brak.empty()) {
        const std::string nazwa = pytania(p.brak);
        // "pytania 5 nie ma", "pytań 4–5 nie ma"
        const std::string dopelniacz =
            (p.brak.size() == 1 ? "pytania" : "pytań") + nazwa.substr(nazwa.find(' '));
        opis += (p.pytania.empty() ? "" : ", a ") + dopelniacz + " nie ma w pliku";
    }
    return {opis, std::string("dopisz brakujące linie; ") + wskazowkaBloku,
            "quiz pokaże je z pustymi liniami i nie da się za nie zdobyć punktu"};
}

Slowa slowa(const PrzeniesionaLitera &p) {
    return {"pytanie " + liczba(p.pytanie) + ": litera poprawnej odpowiedzi (" + p.litera +
                ") stoi w linii " + liczba(p.z) + ", przed odpowiedziami, a nie po nich",
            {},
            "quiz czyta ją jako odpowiedź A pytania " + liczba(p.pytanie) +
                ", a odpowiedzi o jedną linię niżej, więc pokaże pomieszane pytanie " +
                liczba(p.pytanie) + " i nie da się za nie zdobyć punktu"};
}

Slowa slowa(const PustaTresc &p) {
    const std::string numer = liczba(plikPytan::pierwszaLiniaBloku(p.pytanie));
    return {"pytanie " + liczba(p.pytanie) + ": treść pytania (linia " + numer + ") jest pusta",
            "wpisz treść pytania w linię " + numer, "quiz pokaże pytanie bez treści"};
}

Slowa slowa(const PusteOdpowiedzi &p) {
    const long long od = plikPytan::pierwszaLiniaBloku(p.pytanie) + 1;
    return {"pytanie " + liczba(p.pytanie) + ": wszystkie cztery odpowiedzi (linie " +
                zakres(od, od + 3) + ") są puste",
            "wpisz odpowiedzi w linie " + zakres(od, od + 3), "quiz pokaże pytanie bez odpowiedzi"};
}

// The alphabet that a look-alike letter is of.
std::string alfabet(char32_t kod) {
    if (kod >= 0x0400 && kod <= 0x04FF) {
        return "litera cyrylicy";
    }
    if (kod >= 0x0370 && kod <= 0x03FF) {
        return "litera grecka";
    }
    return "szeroka litera z pisma dalekowschodniego";
}

Slowa slowa(const ZlaPoprawna &p) {
    const std::string pytanie = "pytanie " + liczba(p.pytanie) + ": ";
    const std::string cytowana = cytat(p.cytat);
    const std::string wpisz =
        "wpisz w linię " + liczba(p.linia) + " literę poprawnej odpowiedzi: A, B, C albo D";
    switch (p.jak) {
    case ZlaPoprawna::Pusta:
        return {pytanie + "linia poprawnej odpowiedzi jest pusta", wpisz, bezPunktu};
    case ZlaPoprawna::Ozdobiona: {
        const std::string gdzieNiewidoczne =
            niewidoczne(p.cytat, "literą " + std::string(1, p.litera));
        if (!gdzieNiewidoczne.empty() && ksztaltLinii(p.cytat).samaLitera) {
            return {pytanie + gdzieNiewidoczne + ", a tego nie widać", {}, nikt};
        }
        return {pytanie + "poprawna odpowiedź to " + cytowana +
                    (gdzieNiewidoczne.empty() ? "" : " (" + gdzieNiewidoczne + ")") +
                    ", a ekran prosi o samą literę",
                {},
                nikt};
    }
    case ZlaPoprawna::Podobna:
        return {pytanie + "poprawna odpowiedź to " + cytowana + ", ale to nie łacińska litera" +
                    (p.litera != 0 ? std::string(" ") + p.litera : std::string()) + ", tylko " +
                    alfabet(p.kod) + " podobna do niej",
                wpisz, nikt};
    case ZlaPoprawna::InnaLitera:
    case ZlaPoprawna::Inna:
        return {pytanie + "poprawna odpowiedź to " + cytowana +
                    ", a ekran prosi o literę A, B, C albo D",
                wpisz, nikt};
    case ZlaPoprawna::ZEtykieta:
        return {pytanie + "w linii poprawnej odpowiedzi stoi cała odpowiedź (" + cytowana +
                    "), a ekran prosi o samą literę",
                wpisz, nikt};
    case ZlaPoprawna::ZOdpowiedzi:
        return {pytanie + "w linii poprawnej odpowiedzi stoi treść odpowiedzi (" + cytowana +
                    "), a ekran prosi o jej literę",
                wpisz, nikt};
    case ZlaPoprawna::ZOpisem:
        return {pytanie + "poprawna odpowiedź to " + cytowana + ", a ekran prosi o samą literę",
                wpisz, nikt};
    case ZlaPoprawna::KilkaLiter:
        return {pytanie + "poprawna odpowiedź to kilka liter (" + cytowana +
                    "), a quiz uznaje tylko jedną",
                "zostaw w linii " + liczba(p.linia) +
                    " jedną literę: tej odpowiedzi, która jest poprawna",
                nikt};
    case ZlaPoprawna::KilkaSlow:
        return {pytanie + "poprawna odpowiedź to kilka słów (" + cytowana +
                    "), a ekran prosi o jedną literę",
                wpisz, nikt};
    }
    return {};
}

Slowa slowa(const PustaOdpowiedzPoprawna &p) {
    const std::string litera(1, p.litera);
    return {"pytanie " + liczba(p.pytanie) + ": poprawna odpowiedź to " + litera +
                ", ale odpowiedź " + litera + " (linia " + liczba(p.liniaOdpowiedzi) +
                ") jest pusta",
            "wpisz odpowiedź " + litera + " w linię " + liczba(p.liniaOdpowiedzi) +
                " albo popraw literę poprawnej odpowiedzi",
            "quiz pokaże w jej miejscu pustą linię"};
}

Slowa slowa(const TekstWOdstepie &p) {
    return {"pytanie " + liczba(p.pytanie) + ": w pustej linii po pytaniu stoi tekst (" +
                cytat(p.cytat) + ")",
            "usuń z niej tekst", "quiz tej linii nie pokaże"};
}

Slowa slowa(const NieUtf8 &p) {
    std::string gdzieJeszcze;
    if (p.ile == 2) {
        gdzieJeszcze = " i w jeszcze jednej linii pytań";
    } else if (p.ile > 2) {
        gdzieJeszcze = " i w " + liczba(p.ile - 1) + " dalszych liniach pytań";
    }
    // Where the old code page cannot be told, no hint that could turn one letter into another.
    const std::string wskazowka =
        p.zapis == StaryZapis::NieWiadomo
            ? "nie da się poznać, w jakim kodowaniu je zapisano: otwórz plik w edytorze, popraw "
              "litery, które wyglądają źle, i zapisz go jako UTF-8"
            : std::string();
    return {"pytanie " + liczba(p.pytanie) + ": w tej linii" + gdzieJeszcze +
                " są znaki zapisane inaczej niż w UTF-8",
            wskazowka, "quiz pokaże w ich miejscu krzaki (znaki „\xEF\xBF\xBD”)"};
}

Slowa slowa(const Bom & /*bom*/) {
    return {"pytanie 1: na początku pliku stoi znak BOM, którego nie widać",
            {},
            "stoi on przed treścią pytania 1, a niektóre okna pokazują go jako krzaki"};
}

Slowa slowa(const PomieszanePytania &p) {
    const Przesuniecie &przesuniecie = p.poslizg.przesuniecie;
    const int n = p.pytania.front();
    const long long tresc = plikPytan::pierwszaLiniaBloku(n);
    Slowa s;
    s.opis = pytania(p.pytania) + ": quiz pokaże linię " + liczba(tresc) +
             (przesuniecie.rodzaj == Przesuniecie::Nadmiar && przesuniecie.linia == tresc
                  ? " (" + cytat(p.poslizg.linie.front().cytat) + ")"
                  : std::string()) +
             " jako treść pytania " + liczba(n) + ", a dalsze linie nie na swoich miejscach";
    s.uwaga = "za pytanie da się zdobyć punkt, ale uczeń zobaczy je pomieszane";
    return s;
}

Slowa slowa(const ZleEtykiety &p) {
    std::vector<std::string> litery;
    for (const char litera : p.litery) {
        litery.emplace_back(1, litera);
    }
    static const std::array<const char *, 4> ktora = {"pierwszą", "drugą", "trzecią", "czwartą"};
    return {"pytanie " + liczba(p.pytanie) + ": odpowiedzi są oznaczone " + wyliczenie(litery) +
                ", a quiz liczy je po kolei",
            "ustaw odpowiedzi w kolejności A, B, C, D",
            std::string("uczeń wpisze literę, którą widzi, a quiz uzna za odpowiedź ") +
                p.poprawna + " " + ktora[static_cast<std::size_t>(p.poprawna - 'A')] +
                " z kolei (linia " + liczba(p.liniaPoprawnej) + ": " + cytat(p.cytatPoprawnej) +
                ")"};
}

Slowa slowa(const DalszePytania &p) {
    const std::string linieTekstu =
        p.od == p.doLinii ? "linia " + liczba(p.od) : "linie " + zakres(p.od, p.doLinii);
    if (!p.jakPytania) {
        return {"po pytaniu 5 stoi jeszcze tekst (" + linieTekstu +
                    "), który nie wygląda na pytania: quiz go nie pokaże",
                {},
                {}};
    }
    const std::string ile = liczba(p.pytan) + forma(p.pytan, " pytanie", " pytania", " pytań");
    return {std::string("po pytaniu 5 ") + forma(p.pytan, "stoi", "stoją", "stoi") + " jeszcze " +
                ile + " (" + linieTekstu + "), a quiz zadaje tylko pięć pierwszych",
            p.pytan == 1 ? "jeśli ma być zadane, zamień nim któreś z pięciu pierwszych"
                         : "jeśli mają być zadane, zamień nimi któreś z pięciu pierwszych",
            {}};
}

Slowa slowaUstalenia(const Ustalenie &ustalenie) {
    return std::visit([](const auto &tresc) { return slowa(tresc); }, ustalenie.tresc);
}

} // namespace

std::string tekst(const Ustalenie &ustalenie) {
    const Slowa s = slowaUstalenia(ustalenie);
    // A finding with edits has its hint made from them; the others say their own.
    const std::string wskazowkaSlowami =
        ustalenie.naprawa.pusta() ? s.wskazowka : wskazowka(ustalenie.naprawa);
    return s.opis + (wskazowkaSlowami.empty() ? "" : "; wskazówka: " + wskazowkaSlowami);
}

std::string uwaga(const Ustalenie &ustalenie) {
    return slowaUstalenia(ustalenie).uwaga;
}

std::string wierszUstalenia(const std::string &nazwaPliku, const Ustalenie &ustalenie) {
    const std::string poczatek = bezpiecznie(nazwaPliku) + ":" + liczba(ustalenie.linia) + ": ";
    const std::string notatka = uwaga(ustalenie);
    return poczatek + (blad(ustalenie) ? "błąd: " : "ostrzeżenie: ") + tekst(ustalenie) +
           (notatka.empty() ? "" : "\n" + poczatek + "uwaga: " + notatka);
}

std::string podsumowanie(long long bledy, long long ostrzezenia) {
    const std::string ileBledow = liczba(bledy) + forma(bledy, " błąd", " błędy", " błędów");
    const std::string ileOstrzezen =
        liczba(ostrzezenia) + forma(ostrzezenia, " ostrzeżenie", " ostrzeżenia", " ostrzeżeń");
    if (bledy == 0) {
        return ostrzezenia == 0 ? "nie znaleziono błędów"
                                : "nie znaleziono błędów; " + ileOstrzezen;
    }
    return ostrzezenia == 0 ? ileBledow : ileBledow + " i " + ileOstrzezen;
}

} // namespace quizCheck
