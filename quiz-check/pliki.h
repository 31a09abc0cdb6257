// The files quiz-check reads and writes: a question file opened once and read from its start as
// often as needed, standard input, and a mended file put in place of the old one so that
// nothing is ever lost: not the old text (kept as a backup of its own, never replacing an older
// one), not the file's owner, mode, ACL or extended attributes, not a save made by another
// program meanwhile, and never half a file, whatever fails or stops the run. The rules are
// written once (zastepowanie.cpp); each system gives only its mechanics (pliki_systemu.h).
#ifndef PLIKI_H
#define PLIKI_H

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <vector>

namespace quizCheck {

// A file that cannot be read, or whose reading failed; what() says why, in Polish.
class BladPliku : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A mended file put in place, but not known to be on the disk: what() says so, and why, in
// Polish; the original is kept under `kopia`.
class BladPoZapisie : public BladPliku {
public:
    BladPoZapisie(const std::string &dlaczego, std::string kopiaOryginalu)
        : BladPliku(dlaczego), kopia(std::move(kopiaOryginalu)) {}
    std::string kopia;
};

// What the system says of a file, and what tells whether it changed since: which file it is,
// its size, when its data and its state last changed.
struct StanPliku {
    bool zwykly = true;          // a regular file, not a folder, FIFO or device
    bool tylkoDoOdczytu = false; // its owner (or on Windows its attribute) made it read-only
    unsigned long long dowiazania = 1;
    unsigned long long urzadzenie = 0;
    unsigned long long wezel = 0;
    unsigned long long rozmiar = 0;
    long long modyfikacja = 0; // in nanoseconds
    long long zmiana = 0;
    bool wlasny = true; // the user's own who runs quiz-check (or that user may do anything)
    unsigned long long wlasciciel = 0; // the user who owns it (0 where the system has none)

    // The same file, its text not changed since: neither its size nor the time of its last
    // write (a file given another name changes the time of its state, not of its text).
    bool tenSamTekst(const StanPliku &inny) const {
        return urzadzenie == inny.urzadzenie && wezel == inny.wezel && rozmiar == inny.rozmiar &&
               modyfikacja == inny.modyfikacja;
    }

    // The same, and its state not changed either: no name given or taken, no mode changed.
    bool tenSam(const StanPliku &inny) const {
        return tenSamTekst(inny) && zmiana == inny.zmiana;
    }
};

// A file open for reading. Its bytes are read through the stream buffer it is; a read that
// fails throws BladPliku.
class PlikDoOdczytu : public std::streambuf {
public:
    // Opens file `nazwa`; "-" is standard input. With `tylkoZwykly`, a file that is not a
    // regular one (a FIFO, a device) is refused before anything is read from it. Throws
    // BladPliku when it cannot.
    static std::unique_ptr<PlikDoOdczytu> otworz(const std::string &nazwa,
                                                 bool tylkoZwykly = false);

    // The state of the file when it was opened.
    virtual const StanPliku &stan() const = 0;

    // The state of the file now, through what is open (whatever name it has now).
    virtual StanPliku stanTeraz() const = 0;

    // Back to the first byte, for one more reading. False where that cannot be done (standard
    // input, a FIFO).
    virtual bool odPoczatku() = 0;

    // Done with: closed, so that its name can be given to another file where an open file holds
    // its name (Windows). Nothing is read from it after.
    virtual void zakoncz() {}

    // A mark of the bytes of the last reading from the first byte to the end (0 before one was
    // made): two readings that give the same bytes give the same mark.
    unsigned long long skrotCalego() const {
        return calyPrzeczytany ? skrotCalosci : 0;
    }

protected:
    PlikDoOdczytu();

    // Up to `ile` bytes of the file into `cel`; 0 at its end. Throws BladSystemu when the read
    // fails.
    virtual std::size_t czytaj(char *cel, std::size_t ile) = 0;

    // Forgets the bytes read ahead, after the file was moved back to its start.
    void zapomnijBufor();

    int_type underflow() override;
    // Large reads go straight into the reader's memory, not through the buffer.
    std::streamsize xsgetn(char *cel, std::streamsize ile) override;

private:
    std::size_t czytajLubZglos(char *cel, std::size_t ile);

    std::vector<char> bufor;
    // The bytes read since the first one: their mark so far, and of the last whole reading.
    unsigned long long skrotBiezacy = 0;
    unsigned long long skrotCalosci = 0;
    bool calyPrzeczytany = false;
};

// What a plain check of a file said changed under it while it was being mended.
extern const char *const zmienionyWTrakcie;

// What a mend that was put in place left: where the original text was kept (a path as a
// message shows it), and whether under the first backup name, NAME.bak.
struct Zastapiony {
    std::string kopia;
    bool pierwsza = true;
};

// Puts the text that `nowa` gives, read to its end, in place of file `nazwa`. `oryginal` is the
// file as it was opened and read: when the file is no longer what was read (it changed, or
// another file took its name) nothing is written, and a save made by another program at any
// moment stays. The old text stays as a backup beside it, under the first free name of
// `nazwa`.bak, `nazwa`.1.bak, `nazwa`.2.bak, … (cut short where the name would not fit); a
// symbolic link stays a link and the file it points to is replaced. Refused: a file that is not
// regular, one made read-only, one with more than one name (a hard link, which a new file would
// split from its other names), one in a folder that may only be added to. On failure the file
// and every backup are as they were, no temporary file is left, and BladPliku says why; where the
// new file is in place but the system could not say it is on the disk, BladPoZapisie.
Zastapiony zastapPlik(const std::string &nazwa, PlikDoOdczytu &oryginal, std::streambuf &nowa);

// A file that a run killed in its last step had taken out of the file's place, made a backup:
// where it is kept (a path as a message shows it), and whether it is not the original that run
// read but a save another program made just then.
struct Pozostalosc {
    std::string kopia;
    bool zapisInnego = false;
};

// What runs killed while writing `nazwa` left beside it: their temporary files are removed, and
// a file that a run had already taken out of its place becomes a backup (with `naProbe`, only
// told). Only files of the file's owner, marked as such a run's: another user's are never
// touched.
std::vector<Pozostalosc> usunPozostalosci(const std::string &nazwa, bool naProbe = false);

// Standard input and output as bytes, with no line-end translation (it matters on Windows).
void strumienieBinarne();

} // namespace quizCheck

#endif
