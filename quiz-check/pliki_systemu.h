// What each system does for reading and writing question files: only the mechanics (open, name,
// link or copy, flush, replace, keep metadata), as pliki_posix.cpp and pliki_windows.cpp have
// them. The rules of replacing a file (what is refused, the order of the steps, the checks that
// nothing changed meanwhile, the names of backups and temporary files, the words of errors) are
// written once, in zastepowanie.cpp, over this interface.
#ifndef PLIKI_SYSTEMU_H
#define PLIKI_SYSTEMU_H

#include "pliki.h"

#include <exception>
#include <functional>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

namespace quizCheck {

// Why a call of the system failed, whatever the system: its words are zastepowanie.cpp's.
enum class Przyczyna {
    Brak,                // no such file or folder
    BrakUprawnien,       // not allowed
    Folder,              // a folder where a file is expected
    NieZwykly,           // not a regular file: a FIFO, a device
    NieFolder,           // a part of the path is not a folder
    PetlaDowiazan,       // too many symbolic links
    DlugaNazwa,          // a name or path too long
    BrakMiejsca,         // the disk (or the user's quota) is full
    DyskTylkoDoOdczytu,  // the disk is mounted read-only, or write-protected
    ZaDuzy,              // larger than the limit on file sizes
    WeWy,                // an input/output error of the disk
    BrakPamieci,         // out of memory
    ZaDuzoPlikow,        // too many files open
    Zajety,              // busy: used by another program
    OtwartyGdzieIndziej, // held open by another program that lets no one replace it (Windows)
    InnyDysk,            // on another disk, where a name cannot move
    Istnieje,            // the name is taken
    NieObslugiwane,      // the system or its file system cannot do this
    TylkoDopisywanie,    // the folder, or the file, may only be added to ("chattr +a", "+i")
    NiepoprawnaNazwa,    // a name the system does not take
    Siec,                // a network drive that does not answer, or is gone
    Niedostepny,         // a drive or device not there (unplugged, no disc)
    Nieznana,            // anything else
};

// What a mechanic was doing when it failed, where the words of the failure say it.
enum class Czynnosc {
    Inna,
    Wlasciciel,      // giving a new file the original's owner
    Uprawnienia,     // giving it the original's mode
    Atrybuty,        // giving it the original's ACL and attributes
    OdczytAtrybutow, // reading the original's
};

// A call of the system that failed: why, the system's own number for it, and what was done.
class BladSystemu : public std::exception {
public:
    BladSystemu(Przyczyna jaka, long long numer, Czynnosc przy = Czynnosc::Inna)
        : przyczyna(jaka), kod(numer), czynnosc(przy) {}
    const char *what() const noexcept override {
        return "system call failed";
    }
    Przyczyna przyczyna;
    long long kod;
    Czynnosc czynnosc;
};

// zastapZachowujac made the exchange of names, then could not give the file taken out of its
// place the backup's name (another program took the name just then: Istnieje): the new file is
// in place, the old one still under the new one's former name.
class Zamieniony : public BladSystemu {
public:
    explicit Zamieniony(const BladSystemu &blad) : BladSystemu(blad) {}
};

// A file written beside the one it is to replace. While it is written only this program may
// open it, and it is removed when it is dropped, unless oddaj() said it now stands elsewhere.
class NowyPlik {
public:
    virtual ~NowyPlik() = default;

    // Its name in its folder.
    virtual const std::string &nazwa() const = 0;
    // Which file it is on its disk.
    virtual unsigned long long wezel() const = 0;

    // Writes what `tresc` gives, to its end.
    virtual void zapisz(std::streambuf &tresc) = 0;
    // The owner, group, mode, ACL and other attributes of `oryginal`, exactly: none it lacks.
    virtual void jakOryginal(PlikDoOdczytu &oryginal) = 0;
    // Flushed to the disk.
    virtual void naDysk() = 0;
    // Written and flushed: closed for writing, so that it can take another name (it stays
    // marked as a run's own while this object lives).
    virtual void gotowy() = 0;
    // It now stands under name `nowaNazwa` (moved there by the folder).
    virtual void przemianowany(const std::string &nowaNazwa) = 0;
    // It no longer needs removing: it was put in place, or is gone.
    virtual void oddaj() = 0;
};

// The folder of a file, opened once: every name below is a name in it.
class Folder {
public:
    virtual ~Folder() = default;

    // What stands under `nazwa` (a symbolic link is not followed). Throws BladSystemu (Brak
    // where nothing does).
    virtual StanPliku stan(const std::string &nazwa) = 0;
    // Throws BladSystemu where this program may not replace the file `nazwa`: it may not write
    // it, or another program holds it so, or the folder or the file may only be added to.
    virtual void mozeZastapic(const std::string &nazwa) = 0;
    // A new file whose name begins with `przedrostek`.
    virtual std::unique_ptr<NowyPlik> utworz(const std::string &przedrostek) = 0;
    // Name `z` becomes `na`, which must be free (else Istnieje).
    virtual void przenies(const std::string &z, const std::string &na) = 0;
    // The file under `nowy` (file `wezelNowego`) takes the name `cel`, and the file that stood
    // there the name `kopia`,
    // which must be free, in one step that no save by another program can come between; false
    // where the system has no such means (nothing is then done). Throws Zamieniony where only
    // the second name failed: what stands under `cel` is then never touched again, since
    // another run may have put its own file there meanwhile.
    virtual bool zastapZachowujac(const std::string &nowy, const std::string &cel,
                                  const std::string &kopia, unsigned long long wezelNowego) = 0;
    // The file under `kopia` takes the name `cel` back, and the file that stood under `cel` is
    // removed if it is the new one (file `wezelNowego`): zastapZachowujac undone. `przez` is a
    // free name it may pass through. False where what stood under `cel` was not the new one:
    // it is then left under `przez`, which the next run names a backup (where the system can
    // tell).
    virtual bool przywroc(const std::string &kopia, const std::string &cel,
                          const std::string &przez, unsigned long long wezelNowego) = 0;
    // The file under `z` takes the name `na`, whatever stood there.
    virtual void zastap(const std::string &z, const std::string &na) = 0;
    virtual void usun(const std::string &nazwa) = 0;
    // Removes file `nazwa` unless a run of quiz-check still holds it as its own (then false):
    // taken as its own for the moment of removing, so that no run takes it in between.
    virtual bool usunNieuzywany(const std::string &nazwa) = 0;
    // The folder's names (its entries) flushed to the disk.
    virtual void naDysk() = 0;
    // The names in the folder.
    virtual std::vector<std::string> nazwy() = 0;
    // Whether a run of quiz-check still writes file `nazwa` (it holds it as its own).
    virtual bool wUzyciu(const std::string &nazwa) = 0;
    // The longest name the folder takes, in bytes.
    virtual std::size_t najdluzszaNazwa() const = 0;
    // The path of `nazwa` in it, as a message shows it: the folder as it was named.
    virtual std::string sciezka(const std::string &nazwa) const = 0;
};

// What the words of a failure depend on: reading a file or writing one.
enum class Dzialanie { Odczyt, Zapis };

// Why a call failed, in Polish: "brak miejsca na dysku", "brak uprawnień do zapisu", …
std::string powod(const BladSystemu &blad, Dzialanie dzialanie);

// Opens file `nazwa` ("-": standard input) for reading; with `tylkoZwykly`, a file that is not a
// regular one is not even read (Przyczyna::NieZwykly). Throws BladSystemu.
std::unique_ptr<PlikDoOdczytu> otworzDoOdczytu(const std::string &nazwa, bool tylkoZwykly);

// The folder of the file that `sciezka` names, a symbolic link followed to the file it points
// to, opened; `nazwa` is then that file's name in it. Throws BladSystemu.
std::unique_ptr<Folder> otworzFolder(const std::string &sciezka, std::string &nazwa);

// The folder that `sciezka` names, as it is given (for the leftovers of a name that is a link,
// beside the link too). Throws BladSystemu.
std::unique_ptr<Folder> otworzFolderSciezki(const std::string &sciezka, std::string &nazwa);

// Tests put their own folder around the system's, to see its calls or to make them fail.
using OpakowanieFolderu = std::function<std::unique_ptr<Folder>(std::unique_ptr<Folder>)>;
OpakowanieFolderu &opakowanieFolderu();

} // namespace quizCheck

#endif
