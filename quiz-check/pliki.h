// The files quiz-check reads and writes, as each system has them: a question file opened once
// and read from its start as often as needed, standard input, and a mended file put in place
// of the old one so that nothing is ever lost: not the old text (kept as a backup, never
// replacing an older one), not the file's owner, mode, ACL or extended attributes, not a save
// made by another program meanwhile, and never half a file, whatever fails or stops the run.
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

    bool tenSam(const StanPliku &inny) const {
        return urzadzenie == inny.urzadzenie && wezel == inny.wezel && rozmiar == inny.rozmiar &&
               modyfikacja == inny.modyfikacja && zmiana == inny.zmiana;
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

    // Back to the first byte, for one more reading. False where that cannot be done (standard
    // input, a FIFO).
    virtual bool odPoczatku() = 0;

protected:
    PlikDoOdczytu();

    // Up to `ile` bytes of the file into `cel`; 0 at its end. Throws BladPliku when the read
    // fails.
    virtual std::size_t czytaj(char *cel, std::size_t ile) = 0;

    // Forgets the bytes read ahead, after the file was moved back to its start.
    void zapomnijBufor();

    int_type underflow() override;
    // Large reads go straight into the reader's memory, not through the buffer.
    std::streamsize xsgetn(char *cel, std::streamsize ile) override;

private:
    std::vector<char> bufor;
};

// Puts the text that `nowa` gives, read to its end, in place of file `nazwa`. `oryginal` is the
// file as it was opened and read: when the file is no longer what was read (it changed, or
// another file took its name) nothing is written. The old text stays as a backup beside it,
// under the first free name of `nazwa`.bak, `nazwa`.1.bak, `nazwa`.2.bak, …; a symbolic link
// stays a link and the file it points to is replaced. Refused: a file that is not regular, one
// made read-only, one with more than one name (a hard link, which a new file would split from
// its other names). On success the backup's name is returned; on failure the file and every
// backup are as they were, no temporary file is left, and BladPliku says why.
std::string zastapPlik(const std::string &nazwa, PlikDoOdczytu &oryginal, std::streambuf &nowa);

// Removes the temporary files that runs killed while writing `nazwa` left beside it.
void usunPozostalosci(const std::string &nazwa);

// Standard input and output as bytes, with no line-end translation (it matters on Windows).
void strumienieBinarne();

} // namespace quizCheck

#endif
