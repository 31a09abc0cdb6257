#include "poprawianie.h"

#include "edycje.h"
#include "kodowanie.h"
#include "ksztalty.h"
#include "plik_pytan.h"
#include "sprawdzanie.h"

#include <algorithm>
#include <istream>
#include <optional>

namespace quizCheck {

namespace {

using plikPytan::liczbaPytan;
using plikPytan::liniiPytan;

// Rounds of choosing mends: one may bring to light another (a correct answer decorated in a
// block that a missing line put out of place). Each round mends at least one finding.
constexpr int najwiecejRund = 20;

// The file's bytes, read from the start, decoded as its edit of the whole file says and with
// its line edits made.
class Przebieg : public std::streambuf {
public:
    Przebieg(std::streambuf &zrodlo, const std::vector<Edycja> &edycje, const std::string &koniec)
        : bufor(std::size_t{64} * 1024) {
        std::streambuf *etap = &zrodlo;
        for (const Edycja &e : edycje) {
            if (e.calegoPliku()) {
                dekodery.push_back(
                    dekoder(*etap, e.rodzaj == Edycja::UsunBom ? Kodowanie::Utf8 : e.z));
                etap = dekodery.back().get();
            }
        }
        if (std::any_of(edycje.begin(), edycje.end(),
                        [](const Edycja &e) { return !e.calegoPliku(); })) {
            filtr = zEdycjami(*etap, edycje, koniec);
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

// The view of the file with the edits made; false when its bytes are not of the encoding an
// edit of the whole file took them for.
bool widokPo(const Zrodlo &zrodlo, const std::vector<Edycja> &edycje, const std::string &koniec,
             WidokPliku &widok) {
    Przebieg przebieg(zrodlo(), edycje, koniec);
    std::istream strumien(&przebieg);
    (void)wczytajWidok(strumien, widok); // a failed reading throws from the source
    return !przebieg.zleKodowanie();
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

// Whether an edit is one that needs no judgement, whatever finding asked for it: a line with
// text is never joined, and a correct-answer line becomes only the letter it already holds.
bool bezOceny(const Edycja &e, const WidokPliku &przed) {
    switch (e.rodzaj) {
    case Edycja::WstawPusta:
        return !e.doUzupelnienia;
    case Edycja::Usun:
        return true; // a line with text must stay: told by where the lines go
    case Edycja::Zamien: {
        const std::string *linia = przed.linia(e.linia);
        if (linia == nullptr || e.tekst.size() != 1) {
            return false;
        }
        const Ksztalt k = ksztaltLinii(*linia);
        return k.literaOdpowiedzi() && e.tekst[0] == k.litera;
    }
    case Edycja::Wstaw: // a line with text is the author's to confirm
    case Edycja::Polacz:
    case Edycja::UsunBom:
    case Edycja::Przekoduj:
        return false;
    }
    return false;
}

// An edit of the file as it is now, made on the file as it was first read (in the numbering
// of its lines), where the lines already edited stand as `mapa` says; nothing when it
// touches a line that an earlier edit inserted.
std::optional<Edycja> naPierwotny(const Edycja &e, const Mapa &mapa) {
    const Mapa::Pochodzenie skad = mapa.skad(e.linia);
    if (skad.wstawiona && e.rodzaj != Edycja::WstawPusta && e.rodzaj != Edycja::Wstaw) {
        return std::nullopt;
    }
    Edycja wynik = e;
    wynik.linia = skad.stara;
    return wynik;
}

} // namespace

bool bezpieczne(const WidokPliku &przed, const std::vector<Edycja> &edycje, const WidokPliku &po) {
    if (!std::all_of(edycje.begin(), edycje.end(),
                     [&przed](const Edycja &e) { return bezOceny(e, przed); })) {
        return false;
    }
    const Analiza analizaPrzed = analizuj(przed);
    const Analiza analizaPo = analizuj(po);
    const std::vector<int> rolePrzed = roleWUkladzie(przed, analizaPrzed.uklad);
    const std::vector<int> rolePo = roleWUkladzie(po, analizaPo.uklad);
    const auto pokazanaPo = [&rolePo](long long linia) {
        const int r = rolaLinii(linia, rolePo);
        return naWidoku(linia) || (r >= 0 && plikPytan::widoczna(plikPytan::rola(r)));
    };
    const Mapa mapa(edycje);
    for (long long linia = 1; linia <= przed.liczbaZachowanych(); ++linia) {
        const Ksztalt ksztalt = ksztaltLinii(*przed.linia(linia));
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
    for (int n = 1; n <= liczbaPytan; ++n) {
        const auto i = static_cast<std::size_t>(n);
        if (analizaPrzed.werdykty[i].zepsute()) {
            continue;
        }
        // A question that scored still scores; the same question (its question line the same)
        // the same letter. Another question's lines that stood in its place and go back to their
        // own give way to its own, which must score too.
        const int rolaPoprawnej = static_cast<int>(plikPytan::Rola::Poprawna);
        const char litera = literaPoprawnej(przed.pole(n, rolaPoprawnej));
        const char literaPo = literaPoprawnej(po.pole(n, rolaPoprawnej));
        if (analizaPo.werdykty[i].zepsute() ||
            (po.pole(n, 0) == przed.pole(n, 0) && literaPo != litera)) {
            return false;
        }
    }
    return true;
}

Plan zaplanuj(const Zrodlo &zrodlo, const WidokPliku &widok) {
    Plan plan;
    plan.widokPo = widok;
    Analiza analiza = analizuj(plan.widokPo);

    // The edits of the whole file first (a mark dropped may show Windows-1250 behind it): the
    // lines are then those of its text as UTF-8.
    std::vector<Edycja> odrzucone;
    for (bool dalej = true; dalej;) {
        dalej = false;
        for (const Ustalenie &u : analiza.ustalenia) {
            const Naprawa &n = u.naprawa;
            if (n.pewnosc != Pewnosc::Pewna || n.edycje.size() != 1 || !n.edycje[0].calegoPliku() ||
                std::find(odrzucone.begin(), odrzucone.end(), n.edycje[0]) != odrzucone.end()) {
                continue;
            }
            std::vector<Edycja> proba = plan.edycje;
            proba.push_back(n.edycje[0]);
            WidokPliku zdekodowany;
            if (!widokPo(zrodlo, proba, "\n", zdekodowany)) {
                odrzucone.push_back(n.edycje[0]); // not of that encoding all through
                continue;
            }
            plan.edycje = std::move(proba);
            plan.poprawki.push_back({n.edycje[0], {}});
            plan.widokPo = std::move(zdekodowany);
            analiza = analizuj(plan.widokPo);
            dalej = true;
            break;
        }
    }
    plan.koniec = plan.widokPo.typowyKoniec();
    const std::vector<Edycja> calegoPliku = plan.edycje;
    // What stood in the lines edited, in the file as it is first seen as text.
    const WidokPliku poczatkowy = plan.widokPo;

    std::vector<Edycja> liniowe;
    for (int runda = 0; runda < najwiecejRund; ++runda) {
        struct Kandydat {
            std::vector<Edycja> teraz;     // in the numbering of the file as it is now
            std::vector<Edycja> pierwotne; // in that of the file as first read
        };
        const Mapa mapa(liniowe);
        std::vector<Kandydat> kandydaci;
        for (const Ustalenie &u : analiza.ustalenia) {
            const Naprawa &n = u.naprawa;
            if (n.pewnosc != Pewnosc::Pewna || n.edycje.empty() || n.edycje[0].calegoPliku()) {
                continue;
            }
            Kandydat k{n.edycje, {}};
            for (const Edycja &e : n.edycje) {
                if (const std::optional<Edycja> pierwotna = naPierwotny(e, mapa)) {
                    k.pierwotne.push_back(*pierwotna);
                }
            }
            if (k.pierwotne.size() == k.teraz.size()) {
                kandydaci.push_back(std::move(k));
            }
        }
        // All of them together, else each on its own: two slips may only be mended together.
        const auto sprobuj = [&](const std::vector<const Kandydat *> &ktore) {
            std::vector<Edycja> teraz;
            std::vector<Edycja> razem = liniowe;
            for (const Kandydat *k : ktore) {
                teraz.insert(teraz.end(), k->teraz.begin(), k->teraz.end());
                razem.insert(razem.end(), k->pierwotne.begin(), k->pierwotne.end());
            }
            std::vector<Edycja> wszystkie = calegoPliku;
            wszystkie.insert(wszystkie.end(), razem.begin(), razem.end());
            WidokPliku po;
            if (!widokPo(zrodlo, wszystkie, plan.koniec, po) ||
                !bezpieczne(plan.widokPo, teraz, po)) {
                return false;
            }
            liniowe = std::move(razem);
            plan.widokPo = std::move(po);
            analiza = analizuj(plan.widokPo);
            return true;
        };
        std::vector<const Kandydat *> wszyscy;
        wszyscy.reserve(kandydaci.size());
        for (const Kandydat &k : kandydaci) {
            wszyscy.push_back(&k);
        }
        bool przyjete = !wszyscy.empty() && sprobuj(wszyscy);
        for (std::size_t i = 0; !przyjete && wszyscy.size() > 1 && i < wszyscy.size(); ++i) {
            przyjete = sprobuj({wszyscy[i]});
        }
        if (!przyjete) {
            break;
        }
    }

    for (const Edycja &e : wKolejnosci(liniowe)) {
        const std::string *bylo = poczatkowy.linia(e.linia);
        plan.poprawki.push_back({e, bylo != nullptr ? *bylo : std::string()});
    }
    plan.edycje.insert(plan.edycje.end(), liniowe.begin(), liniowe.end());
    return plan;
}

std::unique_ptr<std::streambuf> poprawiona(std::streambuf &zrodlo, const Plan &plan) {
    return std::make_unique<Przebieg>(zrodlo, plan.edycje, plan.koniec);
}

} // namespace quizCheck
