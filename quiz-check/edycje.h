// Edits of a question file, as data: each kind of edit a hint can ask for is a type of its own,
// its words are made from it (wskazowki), and quiz-check --popraw makes the ones that apply by
// themselves (naprawa.h). Every kind is lowered, in one place, to the four operations of the one
// filter that applies edits to a stream as it is read, so that a file of any size is mended in
// one pass with flat memory. Whole-file edits (a byte-order mark dropped, text written anew as
// UTF-8) are a kind of their own beside them: a decoder, not a line edit.
#ifndef EDYCJE_H
#define EDYCJE_H

#include "kodowanie.h"
#include "pominiete.h"

#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quizCheck {

// ----- the edits a hint asks for ---------------------------------------------------------------
//
// Line numbers are those of the file as it is, before any edit, counted from 1.

// An empty line before line `przed`, to stay empty: a separator.
struct WstawPusta {
    long long przed;
};

// A line before line `przed` that the author is to write: a missing answer or question.
struct DopiszLinie {
    long long przed;
};

// Line `linia` deleted; `cytat` is its start as the hint quotes it, empty for a line that shows
// nothing.
struct UsunLinie {
    long long linia;
    std::string cytat;
};

// Line `linia` joined with the next one.
struct PolaczLinie {
    long long linia;
};

// A correct-answer line left as the bare letter it holds: "B)", " B" become "B".
struct ZostawLitere {
    long long linia;
    char litera;
};

// A correct-answer line replaced with a letter that its text points to ("Warszawa", "Odp: C",
// a Cyrillic "С"): a guess, which the hint says is one.
struct WpiszLitere {
    long long linia;
    char litera;
};

// Line `z` (quoted by its start, `cytat`) moved to stand before line `przed` as `tekst`: the
// letter of a correct answer written above the answers instead of after them.
struct PrzeniesLinie {
    long long z;
    std::string cytat;
    long long przed;
    std::string tekst;
};

using Edycja = std::variant<WstawPusta, DopiszLinie, UsunLinie, PolaczLinie, ZostawLitere,
                            WpiszLitere, PrzeniesLinie>;

bool operator==(const WstawPusta &a, const WstawPusta &b);
bool operator==(const DopiszLinie &a, const DopiszLinie &b);
bool operator==(const UsunLinie &a, const UsunLinie &b);
bool operator==(const PolaczLinie &a, const PolaczLinie &b);
bool operator==(const ZostawLitere &a, const ZostawLitere &b);
bool operator==(const WpiszLitere &a, const WpiszLitere &b);
bool operator==(const PrzeniesLinie &a, const PrzeniesLinie &b);

// The edits by their names, as the findings make them.
namespace edycja {
Edycja wstawPusta(long long przed);
Edycja dopisz(long long przed);
Edycja usun(long long linia, std::string cytat);
Edycja polacz(long long linia);
Edycja zostawLitere(long long linia, char litera);
Edycja wpiszLitere(long long linia, char litera);
Edycja przenies(long long z, std::string cytat, long long przed, std::string tekst);
} // namespace edycja

// The line an edit is told at: the first line it touches.
long long liniaEdycji(const Edycja &e);

// The edits in the order of the lines they are told at; of one line's, insertions come first.
std::vector<Edycja> wKolejnosci(std::vector<Edycja> edycje);

// The same edit in another numbering of the lines: each of its line numbers `l` becomes
// `naNowa(l, przed)`, where `przed` tells a line that something is inserted before from a line
// that is itself edited.
template <typename Funkcja> Edycja przenumerowana(Edycja e, Funkcja &&naNowa) {
    std::visit(
        [&](auto &rodzaj) {
            using T = std::decay_t<decltype(rodzaj)>;
            if constexpr (std::is_same_v<T, WstawPusta> || std::is_same_v<T, DopiszLinie>) {
                rodzaj.przed = naNowa(rodzaj.przed, true);
            } else if constexpr (std::is_same_v<T, PrzeniesLinie>) {
                rodzaj.z = naNowa(rodzaj.z, false);
                rodzaj.przed = naNowa(rodzaj.przed, true);
            } else {
                rodzaj.linia = naNowa(rodzaj.linia, false);
            }
        },
        e);
    return e;
}

// ----- the whole file written anew ----------------------------------------------------------

// The file's bytes, saved in encoding `z`, written anew as UTF-8 without a byte-order mark
// (for Kodowanie::Utf8: its byte-order mark dropped; for an old code page, the lines that are
// not UTF-8, where `czescLinii` says that the others are).
struct Przekodowanie {
    Kodowanie z;
    bool czescLinii = false;
    // A test converted: its source in words ("odpowiedź czatu"), and the lines left out of it.
    std::string zrodlo{};
    std::vector<Pominiete> pominiete{};
};

bool operator==(const Przekodowanie &a, const Przekodowanie &b);

// ----- the filter's operations ----------------------------------------------------------------

// What the filter does to a line: insert one before it, delete it, replace its text (its line
// end kept), or join it with the next one.
struct Operacja {
    enum Rodzaj { Wstaw, Usun, Zamien, Polacz } rodzaj;
    long long linia;
    std::string tekst; // Wstaw, Zamien: the text of the line

    bool operator==(const Operacja &inna) const {
        return rodzaj == inna.rodzaj && linia == inna.linia && tekst == inna.tekst;
    }
};

// The edits as the filter's operations, in the order of their lines; of one line's
// operations, insertions come first. A line the author is to write is inserted empty.
std::vector<Operacja> operacje(const std::vector<Edycja> &edycje);

// The operations in the order of their lines; of one line's, insertions come first.
std::vector<Operacja> wKolejnosci(std::vector<Operacja> operacje);

// Where the lines of a file stand once edits are made: line numbers of the text as it was
// (before the edits) and as it is after them, both counted from 1. A join joins a line with the
// next one, which the file has.
class Mapa {
public:
    explicit Mapa(const std::vector<Edycja> &edycje);
    explicit Mapa(std::vector<Operacja> wszystkie);

    // The line that line `stara` becomes; 0 when it is deleted (or joined to the line before).
    long long nowa(long long stara) const;

    // What stands in line `nowa` after the edits: the line it was (`stara`), or a line
    // inserted before line `stara`.
    struct Pochodzenie {
        long long stara;
        bool wstawiona;
    };
    Pochodzenie skad(long long nowa) const;

private:
    std::vector<Operacja> operacje; // in the order of their lines
};

// An edit of the file as it is now, made on the file as it was first read (in the numbering
// of its lines), where the lines already edited stand as `mapa` says; nothing when it
// touches a line that an earlier edit inserted.
std::optional<Edycja> naPierwotny(const Edycja &e, const Mapa &mapa);

// A stream buffer that reads the text of `zrodlo` with the operations made: lines inserted,
// deleted, replaced or joined, each line keeping its own line end. A line inserted gets the
// end `koniec`. Two joined lines become one, with one space between the end of the first and
// the start of the second; the second line's own operations are dropped.
std::unique_ptr<std::streambuf> zOperacjami(std::streambuf &zrodlo, std::vector<Operacja> operacje,
                                            std::string koniec);

// The same on text held in memory.
std::string zastosuj(std::string_view tresc, const std::vector<Operacja> &operacje,
                     const std::string &koniec);
std::string zastosuj(std::string_view tresc, const std::vector<Edycja> &edycje,
                     const std::string &koniec);

// The same on lines without their ends, each ended by a line feed.
std::vector<std::string> zastosuj(const std::vector<std::string> &linie,
                                  const std::vector<Operacja> &operacje);
std::vector<std::string> zastosuj(const std::vector<std::string> &linie,
                                  const std::vector<Edycja> &edycje);

} // namespace quizCheck

#endif
