#include "poprawianie.h"

#include "edycje.h"
#include "kodowanie.h"
#include "ksztalty.h"
#include "plik_pytan.h"
#include "pliki.h"
#include "polszczyzna.h"
#include "sprawdzanie.h"

#include <algorithm>
#include <istream>
#include <optional>

namespace quizCheck {

namespace {

using plikPytan::liniiPytan;

// Rounds of choosing mends: one may bring to light another (a correct answer decorated in a
// block that a missing line put out of place). Each round mends at least one finding; past the
// lines of the file, a few more.
constexpr long long najwiecejRund = 20;

// The file's bytes, read from the start, decoded as its whole-file edits say and with its line
// edits made.
class Przebieg : public std::streambuf {
public:
    Przebieg(std::streambuf &zrodlo, const std::vector<Przekodowanie> &przekodowania,
             const std::vector<Edycja> &edycje, const std::string &koniec)
        : bufor(std::size_t{64} * 1024) {
        std::streambuf *etap = &zrodlo;
        for (const Przekodowanie &p : przekodowania) {
            dekodery.push_back(dekoder(*etap, p.z));
            etap = dekodery.back().get();
        }
        if (!edycje.empty()) {
            filtr = zOperacjami(*etap, operacje(edycje), koniec);
            etap = filtr.get();
        }
        wynik = etap;
    }

    // Whether the bytes turned out not to be of the encoding the file was taken for.
    bool zleKodowanie() const {
        return std::any_of(dekodery.begin(), dekodery.end(),
                           [](const std::unique_ptr<Dekoder> &d) { return d->blad(); });
    }

protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        const std::streamsize n =
            wynik->sgetn(bufor.data(), static_cast<std::streamsize>(bufor.size()));
        if (n <= 0) {
            return traits_type::eof();
        }
        setg(bufor.data(), bufor.data(), bufor.data() + n);
        return traits_type::to_int_type(*gptr());
    }

private:
    std::vector<std::unique_ptr<Dekoder>> dekodery; // one after another, as the edits come
    std::unique_ptr<std::streambuf> filtr;
    std::streambuf *wynik = nullptr;
    std::vector<char> bufor;
};

// A file as the plan sees it at one step: its view, and what quiz-check makes of it, made once.
struct Stan {
    WidokPliku widok;
    Analiza analiza;

    explicit Stan(WidokPliku w) : widok(std::move(w)), analiza(analizuj(widok)) {}
};

// The file with these edits made, as the plan would write it; nothing when its bytes are not of
// the encoding a whole-file edit took them for.
std::optional<Stan> poEdycjach(const Zrodlo &zrodlo,
                               const std::vector<Przekodowanie> &przekodowania,
                               const std::vector<Edycja> &edycje, const std::string &koniec) {
    Przebieg przebieg(zrodlo(), przekodowania, edycje, koniec);
    std::istream strumien(&przebieg);
    WidokPliku widok;
    (void)wczytajWidok(strumien, widok); // a failed reading throws from the source
    if (przebieg.zleKodowanie()) {
        return std::nullopt;
    }
    return Stan(std::move(widok));
}

// For each line kept of the file, the role the shift search lined it up with; -1 for a line
// it takes for one too many (a title, a comment) or does not look at.
std::vector<int> roleWUkladzie(const WidokPliku &widok, const Uklad &uklad) {
    std::vector<int> role(static_cast<std::size_t>(widok.liczbaZachowanych()) + 2, -1);
    const auto zaznacz = [&role](long long linia, int r) {
        if (linia >= 1 && linia < static_cast<long long>(role.size())) {
            role[static_cast<std::size_t>(linia)] = r;
        }
    };
    for (int r = 0; r < plikPytan::liczbaRol; ++r) {
        const auto i = static_cast<std::size_t>(r);
        if (uklad.linia[i] != 0) {
            zaznacz(uklad.linia[i], r);
            if (uklad.zawinieta[i]) {
                zaznacz(uklad.linia[i] + 1, r);
            }
        }
    }
    return role;
}

int rolaLinii(long long linia, const std::vector<int> &role) {
    return linia < static_cast<long long>(role.size()) ? role[static_cast<std::size_t>(linia)] : -1;
}

// Where the quiz shows the line: as a question or an answer.
bool naWidoku(long long linia) {
    return linia <= liniiPytan && plikPytan::widoczna(plikPytan::rola(static_cast<int>(linia - 1)));
}

// A line the quiz skips: a separator, or past the fifth question.
bool pominieta(long long linia) {
    return linia > liniiPytan ||
           plikPytan::rola(static_cast<int>(linia - 1)) == plikPytan::Rola::Odstep;
}

// The whole-file edits that a file's findings ask for, but the old code pages' (whose letters
// line edits may bring into the questions, and which are written anew after them).
std::vector<Przekodowanie> calegoPliku(const Stan &stan) {
    std::vector<Przekodowanie> wynik;
    for (const Ustalenie &u : stan.analiza.ustalenia) {
        const std::optional<Przekodowanie> &p = u.naprawa.przekodowanie;
        if (p && !staraStronaKodowa(p->z)) {
            wynik.push_back(*p);
        }
    }
    return wynik;
}

// Whether line edits made the file look like another kind of file: bytes of a byte-order mark,
// of UTF-16 or of a document's header brought to its start, lines that now read as another
// format. The next run would write it anew as that.
bool innyRodzaj(const Stan &przed, const Stan &po) {
    if (po.widok.rodzaj != przed.widok.rodzaj) {
        return true;
    }
    const std::vector<Przekodowanie> bylo = calegoPliku(przed);
    for (const Przekodowanie &p : calegoPliku(po)) {
        if (std::find(bylo.begin(), bylo.end(), p) == bylo.end()) {
            return true;
        }
    }
    return false;
}

// The rules of the top of the header, on a file and the file its edits give, each with its
// analysis.
bool bezpieczne(const Stan &przed, const std::vector<Edycja> &edycje, const Stan &po) {
    if (innyRodzaj(przed, po)) {
        return false;
    }
    const std::vector<int> rolePrzed = roleWUkladzie(przed.widok, przed.analiza.uklad);
    const std::vector<int> rolePo = roleWUkladzie(po.widok, po.analiza.uklad);
    const auto pokazanaPo = [&rolePo](long long linia) {
        const int r = rolaLinii(linia, rolePo);
        return naWidoku(linia) || (r >= 0 && plikPytan::widoczna(plikPytan::rola(r)));
    };
    const Mapa mapa(edycje);
    for (long long linia = 1; linia <= przed.widok.liczbaZachowanych(); ++linia) {
        const Ksztalt &ksztalt = przed.analiza.ksztalt(linia);
        if (ksztalt.rodzaj == RodzajLinii::Pusta) {
            continue;
        }
        const long long nowa = mapa.nowa(linia);
        if (nowa == 0) {
            return false; // a line with text gone
        }
        // Text into a line the quiz skips: but for a separator's decoration, and for a correct
        // answer, which is never shown (whether its question scores is told below).
        const int r = rolaLinii(linia, rolePrzed);
        const bool poprawna = r >= 0 && plikPytan::rola(r) == plikPytan::Rola::Poprawna;
        if (ksztalt.rodzaj != RodzajLinii::Ozdobna && !poprawna && pominieta(nowa) &&
            !pominieta(linia)) {
            return false;
        }
        // A question or an answer, where it stands or where it belongs, is still shown there,
        // or in the place it belongs to; and so is text shown that belongs nowhere.
        const bool doPokazania = r >= 0 ? plikPytan::widoczna(plikPytan::rola(r)) : naWidoku(linia);
        if (doPokazania && !pokazanaPo(nowa)) {
            return false;
        }
    }
    return nicNieTraciPunktu(przed.widok, po.widok);
}

// Whether lines of the file hold zero bytes: no plain text has them. It is UTF-16 not told
// for sure, or damaged, and its lines are not what an editor shows: they get no line edits
// (one could make it look like UTF-16 all through, and the next run write it anew as such).
bool zZerami(const WidokPliku &widok) {
    const auto zZerem = [](const std::string &linia) {
        return linia.find('\0') != std::string::npos;
    };
    return std::any_of(widok.linie.begin(), widok.linie.end(), zZerem) ||
           std::any_of(widok.zapas.begin(), widok.zapas.end(), zZerem);
}

// Whether edits reach the last line kept of a file that goes on past it: what follows, which
// they were chosen without, may make them wrong (empty lines too many there may be the start of
// a longer run).
bool naKoncuWidoku(const std::vector<Edycja> &edycje, const WidokPliku &widok) {
    const long long ostatnia = widok.liczbaZachowanych();
    return widok.liczbaLinii > ostatnia &&
           std::any_of(edycje.begin(), edycje.end(),
                       [ostatnia](const Edycja &e) { return liniaEdycji(e) >= ostatnia; });
}

// Choosing the mends, step by step: the whole file written anew first, then rounds of line
// edits. Each step's file is read and analysed once.
class Planowanie {
public:
    Planowanie(const Zrodlo &zrodloPliku, const WidokPliku &widok,
               const std::vector<Edycja> &zgodyOsoby)
        : zrodlo(zrodloPliku), zgody(zgodyOsoby), teraz(widok) {}

    // The whole-file edits, one after another, each where the bytes turn out to be of its
    // encoding all through: the lines are then those of the text as UTF-8.
    void przekoduj() {
        std::vector<Przekodowanie> odrzucone;
        for (bool dalej = true; dalej;) {
            dalej = false;
            for (const Ustalenie &u : teraz.analiza.ustalenia) {
                const std::optional<Przekodowanie> &p = u.naprawa.przekodowanie;
                if (!p || !stosujeSie(u.naprawa, teraz.widok) ||
                    std::find(odrzucone.begin(), odrzucone.end(), *p) != odrzucone.end()) {
                    continue;
                }
                std::vector<Przekodowanie> proba = plan.przekodowania;
                proba.push_back(*p);
                std::optional<Stan> po = poEdycjach(zrodlo, proba, {}, "\n");
                if (!po) {
                    odrzucone.push_back(*p); // not of that encoding all through
                    continue;
                }
                plan.przekodowania = std::move(proba);
                teraz = std::move(*po);
                dalej = true;
                break;
            }
        }
        plan.koniec = teraz.widok.typowyKoniec();
    }

    // Rounds of line edits: in each, the mends that apply by themselves all together, else each
    // on its own (two slips may only be mended together); a round that makes none ends them.
    void poprawLinie() {
        if (zZerami(teraz.widok)) {
            return;
        }
        WidokPliku poczatkowy = teraz.widok; // what stood in the lines edited
        // As many rounds as they take, each mending at least one finding (a long run of empty
        // lines may come to light a part at a time); never more than the file has lines.
        const long long rund = najwiecejRund + teraz.widok.liczbaLinii;
        for (long long runda = 0; runda < rund; ++runda) {
            if (jednaRunda()) {
                continue;
            }
            // Lines that the edits brought into the questions may be in an old code page.
            if (!przekodujDalsze()) {
                break;
            }
            if (std::optional<Stan> bez = poEdycjach(zrodlo, plan.przekodowania, {}, plan.koniec)) {
                poczatkowy = std::move(bez->widok);
            }
        }
        for (const Edycja &e : wKolejnosci(plan.edycje)) {
            const std::string *bylo = poczatkowy.linia(liniaEdycji(e));
            plan.poprawki.push_back({e, bylo != nullptr ? *bylo : std::string()});
        }
    }

    Plan wynik() && {
        plan.widokPo = std::move(teraz.widok);
        return std::move(plan);
    }

private:
    // An old code page's letters in lines that came into the questions after line edits: they
    // are written anew too (a code page keeps the lines as they are, so the edits still stand).
    bool przekodujDalsze() {
        for (const Ustalenie &u : teraz.analiza.ustalenia) {
            const std::optional<Przekodowanie> &p = u.naprawa.przekodowanie;
            if (!p || !staraStronaKodowa(p->z) || !stosujeSie(u.naprawa, teraz.widok) ||
                std::find(plan.przekodowania.begin(), plan.przekodowania.end(), *p) !=
                    plan.przekodowania.end()) {
                continue;
            }
            std::vector<Przekodowanie> proba = plan.przekodowania;
            proba.push_back(*p);
            std::optional<Stan> po = poEdycjach(zrodlo, proba, plan.edycje, plan.koniec);
            if (!po) {
                continue; // not of that code page all through
            }
            plan.przekodowania = std::move(proba);
            teraz = std::move(*po);
            return true;
        }
        return false;
    }

    struct Kandydat {
        std::vector<Edycja> teraz;     // in the numbering of the file as it is now
        std::vector<Edycja> pierwotne; // in that of the file as first decoded
    };

    bool jednaRunda() {
        const Mapa mapa(plan.edycje);
        std::vector<Kandydat> kandydaci;
        for (const Ustalenie &u : teraz.analiza.ustalenia) {
            if (u.naprawa.edycje.empty() || naKoncuWidoku(u.naprawa.edycje, teraz.widok)) {
                continue;
            }
            Kandydat k{u.naprawa.edycje, {}};
            for (const Edycja &e : k.teraz) {
                if (const std::optional<Edycja> pierwotna = naPierwotny(e, mapa)) {
                    k.pierwotne.push_back(*pierwotna);
                }
            }
            // By itself, or as a person agreed to it.
            const bool zgoda =
                !u.naprawa.przekodowanie &&
                std::all_of(k.pierwotne.begin(), k.pierwotne.end(), [this](const Edycja &e) {
                    return std::find(zgody.begin(), zgody.end(), e) != zgody.end();
                });
            if (k.pierwotne.size() == k.teraz.size() &&
                (zgoda || stosujeSie(u.naprawa, teraz.widok))) {
                kandydaci.push_back(std::move(k));
            }
        }
        std::vector<const Kandydat *> wszyscy;
        wszyscy.reserve(kandydaci.size());
        for (const Kandydat &k : kandydaci) {
            wszyscy.push_back(&k);
        }
        if (!wszyscy.empty() && sprobuj(wszyscy)) {
            return true;
        }
        for (std::size_t i = 0; wszyscy.size() > 1 && i < wszyscy.size(); ++i) {
            if (sprobuj({wszyscy[i]})) {
                return true;
            }
        }
        return false;
    }

    // Makes the candidates' edits together where the file they give is safe.
    bool sprobuj(const std::vector<const Kandydat *> &ktore) {
        std::vector<Edycja> edycjeTeraz;
        std::vector<Edycja> razem = plan.edycje;
        for (const Kandydat *k : ktore) {
            edycjeTeraz.insert(edycjeTeraz.end(), k->teraz.begin(), k->teraz.end());
            razem.insert(razem.end(), k->pierwotne.begin(), k->pierwotne.end());
        }
        std::optional<Stan> po = poEdycjach(zrodlo, plan.przekodowania, razem, plan.koniec);
        if (!po || !bezpieczne(teraz, edycjeTeraz, *po)) {
            return false;
        }
        plan.edycje = std::move(razem);
        teraz = std::move(*po);
        return true;
    }

    const Zrodlo &zrodlo;
    const std::vector<Edycja> &zgody;
    Stan teraz; // the file with the mends chosen so far
    Plan plan;
};

} // namespace

bool bezpieczne(const WidokPliku &przed, const std::vector<Edycja> &edycje, const WidokPliku &po) {
    return bezpieczne(Stan(przed), edycje, Stan(po));
}

Plan zaplanuj(const Zrodlo &zrodlo, const WidokPliku &widok, const std::vector<Edycja> &zgody) {
    Planowanie planowanie(zrodlo, widok, zgody);
    planowanie.przekoduj();
    planowanie.poprawLinie();
    return std::move(planowanie).wynik();
}

namespace {

// A finding of a mended file told on the file as first decoded, whose lines stand as `mapa`
// says: its line and its edits where they were; nothing where it stands on, or edits, a line a
// mend inserted.
std::optional<Ustalenie> naPierwotnym(Ustalenie u, const Mapa &mapa) {
    const Mapa::Pochodzenie skad = mapa.skad(u.linia);
    if (skad.wstawiona) {
        return std::nullopt;
    }
    std::vector<Edycja> edycje;
    for (const Edycja &e : u.naprawa.edycje) {
        const std::optional<Edycja> pierwotna = naPierwotny(e, mapa);
        if (!pierwotna) {
            return std::nullopt;
        }
        edycje.push_back(*pierwotna);
    }
    u.linia = skad.stara;
    if (auto *zla = std::get_if<ZlaPoprawna>(&u.tresc)) {
        zla->linia = skad.stara;
    }
    u.naprawa.edycje = std::move(edycje);
    return u;
}

} // namespace

std::vector<Ustalenie> sprawdzWszystko(const Zrodlo &zrodlo, const WidokPliku &widok) {
    std::vector<Ustalenie> ustalenia = sprawdz(widok);
    const bool przesuniete = std::any_of(ustalenia.begin(), ustalenia.end(), [](const auto &u) {
        return std::holds_alternative<Poslizg>(u.tresc);
    });
    if (!przesuniete) {
        return ustalenia;
    }
    Plan plan;
    try {
        plan = zaplanuj(zrodlo, widok);
    } catch (const BladPliku &) {
        return ustalenia; // read once only
    }
    if (plan.edycje.empty() || !plan.przekodowania.empty()) {
        return ustalenia;
    }
    const Mapa mapa(plan.edycje);
    std::vector<Ustalenie> dalsze;
    for (const Ustalenie &po : sprawdz(plan.widokPo)) {
        const auto *zla = std::get_if<ZlaPoprawna>(&po.tresc);
        std::optional<Ustalenie> u = zla != nullptr ? naPierwotnym(po, mapa) : std::nullopt;
        if (!u) {
            continue;
        }
        const bool znane = std::any_of(ustalenia.begin(), ustalenia.end(), [&](const Ustalenie &t) {
            const auto *inna = std::get_if<ZlaPoprawna>(&t.tresc);
            return t.linia == u->linia || (inna != nullptr && inna->pytanie == zla->pytanie);
        });
        if (!znane) {
            dalsze.push_back(std::move(*u));
        }
    }
    for (Ustalenie &u : dalsze) {
        const auto miejsce =
            std::upper_bound(ustalenia.begin(), ustalenia.end(), u.linia,
                             [](long long linia, const Ustalenie &t) { return linia < t.linia; });
        ustalenia.insert(miejsce, std::move(u));
    }
    return ustalenia;
}

std::vector<DoZapytania> doZapytania(const Plan &plan) {
    const Mapa mapa(plan.edycje);
    std::vector<DoZapytania> wynik;
    for (const Ustalenie &po : sprawdz(plan.widokPo)) {
        const auto *zla = std::get_if<ZlaPoprawna>(&po.tresc);
        const std::string *linia = plan.widokPo.linia(po.linia);
        if (zla == nullptr || linia == nullptr || po.naprawa.edycje.size() != 1 ||
            stosujeSie(po.naprawa, plan.widokPo)) {
            continue;
        }
        const std::optional<Ustalenie> u = naPierwotnym(po, mapa);
        const Edycja *e = u ? &u->naprawa.edycje.front() : nullptr;
        const auto *wpisz = e != nullptr ? std::get_if<WpiszLitere>(e) : nullptr;
        const auto *zostaw = e != nullptr ? std::get_if<ZostawLitere>(e) : nullptr;
        if (wpisz == nullptr && zostaw == nullptr) {
            continue;
        }
        const char litera = wpisz != nullptr ? wpisz->litera : zostaw->litera;
        wynik.push_back({"pytanie " + liczba(zla->pytanie) + " (linia " + liczba(u->linia) +
                             "): " + cytat(*linia) + " → " + std::string(1, litera) + "?",
                         *e});
    }
    return wynik;
}

std::unique_ptr<std::streambuf> poprawiona(std::streambuf &zrodlo, const Plan &plan) {
    return std::make_unique<Przebieg>(zrodlo, plan.przekodowania, plan.edycje, plan.koniec);
}

} // namespace quizCheck
