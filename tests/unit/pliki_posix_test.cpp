// Writing a mended question file on POSIX, through the table of its system calls: a fault
// injected at each call in turn, a kill at each call in turn, saves made by other programs at
// the worst moments; the calls in the order that makes it safe; the file's mode, owner, ACL and
// attributes kept exactly; what killed runs left put right by the next one.
#include "katalog_roboczy.h"
#include "pliki.h"
#include "wywolania_posix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif

namespace {

namespace fs = std::filesystem;
using quizCheck::Wywolania;

const std::string stara = "stara treść\n";
const std::string nowa = "nowa treść\nz drugą linią\n";

// Every call the writer makes, with what it names: "write 7", "renameExchange .quiz.txt… quiz.txt".
std::vector<std::string> *dziennik = nullptr;
// The call, counted from 1, that fails (0: none), and how.
int ktoraZawodzi = 0;
int numerWywolania = 0;
int bladWywolania = EIO;
// The files made, as "descriptor name".
std::vector<std::string> tymczasowe;
// Called before each call with what it names; and the call before which the process is killed.
std::function<void(const std::string &)> przedWywolaniem;
int ktoraZabija = 0;
int sygnalDoWyslania = 0;

bool zawodzi(const std::string &opis) {
    if (przedWywolaniem) {
        przedWywolaniem(opis);
    }
    if (dziennik != nullptr) {
        dziennik->push_back(opis);
    }
    ++numerWywolania;
    if (numerWywolania == ktoraZabija) {
        ::_exit(42); // killed outright: no handler, no destructor runs
    }
    if (numerWywolania == ktoraZawodzi) {
        errno = bladWywolania;
        return true;
    }
    return false;
}

std::string nazwa(const char *sciezka) {
    return fs::path(sciezka).filename().string();
}

std::string d(int deskryptor) {
    return std::to_string(deskryptor);
}

// The system's calls, each first written down and made to fail when its turn comes.
Wywolania wywolaniaTestu() {
    static const Wywolania s = quizCheck::wywolaniaSystemu();
    Wywolania w = s;
    w.open = [](const char *p, int f, mode_t m) {
        return zawodzi("open " + nazwa(p)) ? -1 : s.open(p, f, m);
    };
    w.openat = [](int k, const char *p, int f, mode_t m) {
        if (zawodzi("openat " + std::string(p))) {
            return -1;
        }
        const int plik = s.openat(k, p, f, m);
        if ((f & O_CREAT) != 0) {
            tymczasowe.push_back(d(plik) + " " + p);
        }
        return plik;
    };
    w.write = [](int p, const void *b, std::size_t n) -> ssize_t {
        return zawodzi("write " + d(p)) ? -1 : s.write(p, b, n);
    };
    w.fsync = [](int p) { return zawodzi("fsync " + d(p)) ? -1 : s.fsync(p); };
    w.fstatat = [](int k, const char *p, struct stat *o, int f) {
        return zawodzi("fstatat " + std::string(p)) ? -1 : s.fstatat(k, p, o, f);
    };
    w.faccessat = [](int k, const char *p, int t, int f) {
        return zawodzi("faccessat " + std::string(p)) ? -1 : s.faccessat(k, p, t, f);
    };
    w.renameat = [](int k, const char *z, const char *na) {
        return zawodzi("renameat " + std::string(z) + " " + na) ? -1 : s.renameat(k, z, na);
    };
    w.renameNoReplace = [](int k, const char *z, const char *na) {
        return zawodzi("renameNoReplace " + std::string(z) + " " + na)
                   ? -1
                   : s.renameNoReplace(k, z, na);
    };
    w.renameExchange = [](int k, const char *a, const char *b) {
        return zawodzi("renameExchange " + std::string(a) + " " + b) ? -1
                                                                     : s.renameExchange(k, a, b);
    };
    w.unlinkat = [](int k, const char *p) {
        return zawodzi("unlinkat " + std::string(p)) ? -1 : s.unlinkat(k, p);
    };
    w.fchown = [](int p, uid_t u, gid_t g) {
        return zawodzi("fchown " + d(p)) ? -1 : s.fchown(p, u, g);
    };
    w.fchmod = [](int p, mode_t m) { return zawodzi("fchmod " + d(p)) ? -1 : s.fchmod(p, m); };
    w.flistxattr = [](int p, char *n, std::size_t i) -> ssize_t {
        return zawodzi("flistxattr " + d(p)) ? -1 : s.flistxattr(p, n, i);
    };
    w.fsetxattr = [](int p, const char *n, const void *v, std::size_t i) {
        return zawodzi(std::string("fsetxattr ") + n) ? -1 : s.fsetxattr(p, n, v, i);
    };
    w.fremovexattr = [](int p, const char *n) {
        return zawodzi(std::string("fremovexattr ") + n) ? -1 : s.fremovexattr(p, n);
    };
    w.zablokuj = [](int p) { return zawodzi("zablokuj " + d(p)) ? -1 : s.zablokuj(p); };
    return w;
}

// The file systems the writer meets: one that exchanges two names in one step (ext4, tmpfs,
// Btrfs), one that cannot (NFS, SMB, NTFS3: the exchange answers EINVAL), and one that cannot
// even rename without replacing (exFAT or FAT through FUSE).
enum class SystemPlikow { ZZamiana, BezZamiany, BezZastepowania };

void naSystemie(SystemPlikow system) {
    if (system != SystemPlikow::ZZamiana) {
        quizCheck::wywolania().renameExchange = [](int, const char *a, const char *b) {
            if (!zawodzi("renameExchange " + std::string(a) + " " + b)) {
                errno = EINVAL;
            }
            return -1;
        };
    }
    if (system == SystemPlikow::BezZastepowania) {
        quizCheck::wywolania().renameNoReplace = [](int, const char *z, const char *na) {
            if (!zawodzi("renameNoReplace " + std::string(z) + " " + na)) {
                errno = EINVAL;
            }
            return -1;
        };
    }
}

const char *nazwaSystemu(SystemPlikow system) {
    switch (system) {
    case SystemPlikow::ZZamiana:
        return "names exchanged in one step";
    case SystemPlikow::BezZamiany:
        return "no exchange";
    case SystemPlikow::BezZastepowania:
        return "no exchange, no rename without replacing";
    }
    return "";
}

class PlikiPosix : public KatalogRoboczy {
protected:
    void SetUp() override {
        KatalogRoboczy::SetUp();
        quizCheck::wywolania() = wywolaniaTestu();
        dziennik = &wywolania;
        ktoraZawodzi = 0;
        ktoraZabija = 0;
        numerWywolania = 0;
        bladWywolania = EIO;
        przedWywolaniem = nullptr;
        tymczasowe.clear();
        zapiszPlik(stara);
        zapisz("quiz.txt.bak", "kopia autora\n");
    }

    void TearDown() override {
        quizCheck::wywolania() = quizCheck::wywolaniaSystemu();
        dziennik = nullptr;
        przedWywolaniem = nullptr;
        KatalogRoboczy::TearDown();
    }

    static struct stat stan(const std::string &plik) {
        struct stat opis {};
        EXPECT_EQ(::lstat(plik.c_str(), &opis), 0) << plik;
        return opis;
    }

    // Mends quiz.txt to `nowa`; the backup's name, or the error.
    static std::string zastap(std::string *blad = nullptr) {
        std::stringbuf tresc(nowa);
        try {
            const auto oryginal = quizCheck::PlikDoOdczytu::otworz("quiz.txt", true);
            return quizCheck::zastapPlik("quiz.txt", *oryginal, tresc).kopia;
        } catch (const quizCheck::BladPliku &b) {
            if (blad != nullptr) {
                *blad = b.what();
            }
            return {};
        }
    }

    // Where in the calls of the last run the first one that begins with `poczatek` stands.
    long gdzie(const std::string &poczatek) const {
        return std::find_if(wywolania.begin(), wywolania.end(),
                            [&](const std::string &w) { return w.rfind(poczatek, 0) == 0; }) -
               wywolania.begin();
    }

    // The file written beside quiz.txt by the last run, and its descriptor.
    static std::pair<std::string, std::string> tymczasowy() {
        EXPECT_FALSE(tymczasowe.empty());
        std::istringstream opis(tymczasowe.empty() ? std::string() : tymczasowe.back());
        std::string deskryptor;
        std::string plik;
        opis >> deskryptor >> plik;
        return {deskryptor, plik};
    }

    std::vector<std::string> wywolania;
};

TEST_F(PlikiPosix, NowyPlikObokNaDyskuPotemJednymKrokiemNaMiejsceAStaryJakoKopia) {
    EXPECT_EQ(zastap(), "quiz.txt.1.bak");
    EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
    EXPECT_EQ(przeczytaj("quiz.txt.1.bak"), stara);
    EXPECT_EQ(przeczytaj("quiz.txt.bak"), "kopia autora\n");
    EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak", "quiz.txt.1.bak"}));

    // The new text goes to a file of its own in the file's folder, locked, written whole and
    // flushed to the disk; its name is marked with which file it is; then in one step it takes
    // the file's name and the old file the temporary one, which then becomes the backup's (never
    // one that exists); last the folder is flushed.
    const auto [deskryptor, plik] = tymczasowy();
    EXPECT_EQ(plik.rfind(".quiz.txt.quiz-check-", 0), 0U) << plik;
    const std::string oznaczony = plik + ".i" + std::to_string(stan("quiz.txt").st_ino) + ".o" +
                                  std::to_string(stan("quiz.txt.1.bak").st_ino);
    const long zamiana = gdzie("renameExchange " + oznaczony + " quiz.txt");
    ASSERT_LT(zamiana, static_cast<long>(wywolania.size()));
    EXPECT_LT(gdzie("zablokuj " + deskryptor), gdzie("write " + deskryptor));
    EXPECT_LT(gdzie("write " + deskryptor), gdzie("fsync " + deskryptor));
    EXPECT_LT(gdzie("fchmod " + deskryptor), gdzie("fsync " + deskryptor));
    EXPECT_LT(gdzie("fsync " + deskryptor), zamiana);
    EXPECT_LT(gdzie("renameNoReplace " + plik + " " + oznaczony), zamiana);
    // The file is looked at again right before the exchange.
    EXPECT_EQ(wywolania[static_cast<std::size_t>(zamiana - 1)], "fstatat quiz.txt");
    EXPECT_EQ(wywolania[static_cast<std::size_t>(zamiana + 1)],
              "renameNoReplace " + oznaczony + " quiz.txt.1.bak");
    const long folder = gdzie("fsync ");
    EXPECT_GT(std::count_if(wywolania.begin() + zamiana, wywolania.end(),
                            [](const std::string &w) { return w.rfind("fsync ", 0) == 0; }),
              0)
        << "the folder flushed after the exchange";
    EXPECT_GE(folder, 0);
}

TEST_F(PlikiPosix, NowyPlikToNowyWezelAStaryZostajeKopia) {
    const struct stat przed = stan("quiz.txt");
    zastap();
    EXPECT_NE(stan("quiz.txt").st_ino, przed.st_ino);
    EXPECT_EQ(stan("quiz.txt.1.bak").st_ino, przed.st_ino);
    EXPECT_EQ(stan("quiz.txt").st_nlink, 1U);
    EXPECT_EQ(stan("quiz.txt.1.bak").st_nlink, 1U);
}

// Each call of a good run made to fail in turn: the run fails and leaves everything as it was;
// or, where only flushing the folder after the file is in place fails, it says so, with the
// file new and the original kept.
TEST_F(PlikiPosix, KazdeWywolanieZawodziPoKolei) {
    zastap();
    const std::size_t ile = wywolania.size();

    for (const int blad : {EIO, ENOSPC, EACCES, EINTR, ESTALE, ENODEV, EOVERFLOW}) {
        for (std::size_t k = 1; k <= ile; ++k) {
            zapiszPlik(stara);
            for (const std::string &plik : pliki()) {
                if (plik != "quiz.txt" && plik != "quiz.txt.bak") {
                    fs::remove(plik);
                }
            }
            wywolania.clear();
            numerWywolania = 0;
            ktoraZawodzi = static_cast<int>(k);
            bladWywolania = blad;
            std::string powod;
            const std::string kopia = zastap(&powod);
            ktoraZawodzi = 0;
            const std::string wywolanie = k <= wywolania.size() ? wywolania[k - 1] : "?";
            SCOPED_TRACE("call " + std::to_string(k) + " fails (" + std::to_string(blad) +
                         "): " + wywolanie);
            EXPECT_EQ(przeczytaj("quiz.txt.bak"), "kopia autora\n");
            if (blad == EINTR || (blad == EACCES && wywolanie.rfind("zablokuj", 0) == 0)) {
                // A call cut short by a signal is made again; a new file that another run held
                // when it was to be locked gives way to another one.
                EXPECT_EQ(kopia, "quiz.txt.1.bak") << powod;
                EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
                continue;
            }
            EXPECT_EQ(powod.find("numer"), std::string::npos) << powod;
            if (!kopia.empty()) {
                ADD_FAILURE() << "a call failed, yet the run went on as if it had not";
            } else if (przeczytaj("quiz.txt") == nowa) {
                // Put in place, only not known to be on the disk: the backup is there.
                EXPECT_NE(powod.find("na dysk"), std::string::npos) << powod;
                EXPECT_EQ(przeczytaj("quiz.txt.1.bak"), stara);
                EXPECT_EQ(pliki(),
                          (std::set<std::string>{"quiz.txt", "quiz.txt.bak", "quiz.txt.1.bak"}));
            } else {
                EXPECT_FALSE(powod.empty());
                EXPECT_EQ(przeczytaj("quiz.txt"), stara);
                EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak"}));
            }
        }
    }
}

// A run killed outright before each of its calls in turn (as by SIGKILL or a power cut), on
// each kind of file system: the file is old or new, the original text in exactly one file of
// its own (the file, or a backup that is no second name of it), and the next run puts right
// what was left and can mend again. Where the file system cannot rename without replacing, a
// name is held by an empty file for a moment: a kill then leaves that empty file under the
// backup's name, beside nothing else.
TEST_F(PlikiPosix, ZabityWKazdymMiejscuNicNieGubi) {
    for (const SystemPlikow system :
         {SystemPlikow::ZZamiana, SystemPlikow::BezZamiany, SystemPlikow::BezZastepowania}) {
        SCOPED_TRACE(nazwaSystemu(system));
        for (const std::string &plik : pliki()) {
            fs::remove(plik);
        }
        zapiszPlik(stara);
        zapisz("quiz.txt.bak", "kopia autora\n");
        quizCheck::wywolania() = wywolaniaTestu();
        naSystemie(system);
        wywolania.clear();
        numerWywolania = 0;
        ASSERT_EQ(zastap(), "quiz.txt.1.bak");
        const std::vector<std::string> dobre = wywolania;
        for (std::size_t k = 1; k <= dobre.size(); ++k) {
            SCOPED_TRACE("killed before call " + std::to_string(k) + ": " + dobre[k - 1]);
            for (const std::string &plik : pliki()) {
                fs::remove(plik);
            }
            zapiszPlik(stara);
            zapisz("quiz.txt.bak", "kopia autora\n");
            const pid_t dziecko = ::fork();
            ASSERT_GE(dziecko, 0);
            if (dziecko == 0) {
                dziennik = nullptr;
                numerWywolania = 0;
                ktoraZabija = static_cast<int>(k);
                zastap();
                ::_exit(0);
            }
            int status = 0;
            ASSERT_EQ(::waitpid(dziecko, &status, 0), dziecko);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 42) << "the run ended before it was killed";

            const std::vector<quizCheck::Pozostalosc> kopie =
                quizCheck::usunPozostalosci("quiz.txt");
            const std::string teraz = przeczytaj("quiz.txt");
            ASSERT_TRUE(teraz == stara || teraz == nowa) << teraz;
            EXPECT_EQ(stan("quiz.txt").st_nlink, 1U);
            EXPECT_EQ(przeczytaj("quiz.txt.bak"), "kopia autora\n");
            std::set<std::string> oczekiwane = {"quiz.txt", "quiz.txt.bak"};
            for (const quizCheck::Pozostalosc &p : kopie) {
                EXPECT_FALSE(p.zapisInnego) << p.kopia;
            }
            if (teraz == nowa) {
                EXPECT_LE(kopie.size(), 1U);
                EXPECT_EQ(przeczytaj("quiz.txt.1.bak"), stara);
                EXPECT_EQ(stan("quiz.txt.1.bak").st_nlink, 1U);
                oczekiwane.insert("quiz.txt.1.bak");
            } else {
                EXPECT_TRUE(kopie.empty());
                // Without an exchange the backup is made first: whole, or empty where its name
                // was being held.
                if (system != SystemPlikow::ZZamiana && fs::exists("quiz.txt.1.bak")) {
                    const std::string kopia = przeczytaj("quiz.txt.1.bak");
                    EXPECT_TRUE(kopia == stara ||
                                (system == SystemPlikow::BezZastepowania && kopia.empty()))
                        << kopia;
                    EXPECT_EQ(stan("quiz.txt.1.bak").st_nlink, 1U);
                    oczekiwane.insert("quiz.txt.1.bak");
                }
            }
            EXPECT_EQ(pliki(), oczekiwane);
            // And the next run mends again.
            numerWywolania = 0;
            std::string powod;
            EXPECT_FALSE(zastap(&powod).empty()) << powod;
        }
    }
}

// Where the file system cannot exchange two names (nor, on exFAT through FUSE, rename without
// replacing), the backup is made first: a copy of the file's bytes, its owner and mode, written
// whole under a name of its own; never a second name of the file.
TEST_F(PlikiPosix, BezZamianyNajpierwKopia) {
    for (const SystemPlikow system : {SystemPlikow::BezZamiany, SystemPlikow::BezZastepowania}) {
        SCOPED_TRACE(nazwaSystemu(system));
        for (const std::string &plik : pliki()) {
            fs::remove(plik);
        }
        zapiszPlik(stara);
        ::chmod("quiz.txt", 0640);
        const struct stat przed = stan("quiz.txt");
        quizCheck::wywolania() = wywolaniaTestu();
        naSystemie(system);
        std::string powod;
        EXPECT_EQ(zastap(&powod), "quiz.txt.bak") << powod;
        EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
        EXPECT_EQ(przeczytaj("quiz.txt.bak"), stara);
        EXPECT_EQ(stan("quiz.txt.bak").st_mode & 07777, 0640U);
        EXPECT_NE(stan("quiz.txt.bak").st_ino, przed.st_ino);
        EXPECT_EQ(stan("quiz.txt.bak").st_nlink, 1U);
        EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak"}));
        // The backup's name flushed to the disk (the folder's, no file's of this run) before the
        // new file takes the file's name.
        long kopia = -1;
        long zastapienie = -1;
        for (std::size_t i = 0; i < wywolania.size(); ++i) {
            const std::string &w = wywolania[i];
            if (w.find(" quiz.txt.bak") != std::string::npos &&
                (w.rfind("rename", 0) == 0 || w.rfind("openat", 0) == 0)) {
                kopia = static_cast<long>(i);
            }
            if (w.rfind("renameat .quiz.txt.quiz-check-", 0) == 0 && w.size() >= 9 &&
                w.compare(w.size() - 9, 9, " quiz.txt") == 0) {
                zastapienie = static_cast<long>(i);
            }
        }
        ASSERT_GE(kopia, 0);
        ASSERT_GT(zastapienie, kopia);
        bool folderNaDysku = false;
        for (long i = kopia + 1; i < zastapienie; ++i) {
            const std::string &w = wywolania[static_cast<std::size_t>(i)];
            const bool plikuTegoPrzebiegu =
                std::any_of(tymczasowe.begin(), tymczasowe.end(), [&](const std::string &t) {
                    return w == "fsync " + t.substr(0, t.find(' '));
                });
            folderNaDysku = folderNaDysku || (w.rfind("fsync ", 0) == 0 && !plikuTegoPrzebiegu);
        }
        EXPECT_TRUE(folderNaDysku);
        // Another program takes the backup's name just before the copy is given it: its file
        // stays, and the copy takes the next name.
        for (const std::string &plik : pliki()) {
            fs::remove(plik);
        }
        zapiszPlik(stara);
        przedWywolaniem = [](const std::string &wywolanie) {
            // After the name was seen free: as the copy is to take it.
            if ((wywolanie.rfind("renameNoReplace ", 0) == 0 &&
                 wywolanie.find(" quiz.txt.bak") != std::string::npos) ||
                wywolanie == "openat quiz.txt.bak") {
                przedWywolaniem = nullptr;
                zapisz("quiz.txt.bak", "kopia autora\n");
            }
        };
        EXPECT_EQ(zastap(&powod), "quiz.txt.1.bak") << powod;
        przedWywolaniem = nullptr;
        EXPECT_EQ(przeczytaj("quiz.txt.bak"), "kopia autora\n");
        EXPECT_EQ(przeczytaj("quiz.txt.1.bak"), stara);
        EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
    }
    quizCheck::wywolania() = wywolaniaTestu();
}

// Another program saves the file while it is being mended, in place (as nano does) or by
// putting a new file under its name (as vim does), at any moment: its save stays in the file,
// the original in no backup of a mend that did not happen, and the mend says so.
TEST_F(PlikiPosix, ZapisInnegoProgramuZostaje) {
    const auto wMiejscu = [] {
        std::ofstream("quiz.txt", std::ios::binary | std::ios::app) << "zapis edytora\n";
    };
    // A letter changed in place: the same file, the same size, only its time of change tells.
    const auto taSamaDlugosc = [] {
        std::fstream plik("quiz.txt", std::ios::binary | std::ios::in | std::ios::out);
        plik.seekp(0);
        plik << 'S';
    };
    // The same, and the time of the last write put back (FAT keeps times to 2 s; rsync -t sets
    // them): only the bytes tell.
    const auto taSamaDlugoscICzas = [taSamaDlugosc] {
        struct stat przed {};
        ASSERT_EQ(::stat("quiz.txt", &przed), 0);
        taSamaDlugosc();
        const struct timespec czasy[2] = {przed.st_atim, przed.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, "quiz.txt", czasy, 0), 0);
    };
    const auto przezZmianeNazwy = [] {
        std::ofstream("edytor.tmp", std::ios::binary) << stara << "zapis edytora\n";
        ASSERT_EQ(::rename("edytor.tmp", "quiz.txt"), 0);
    };
    // The original, taken out of its place by the exchange, written in place through a name
    // the editor opened before.
    const auto wWyjety = [] {
        for (const auto &wpis : fs::directory_iterator(".")) {
            const std::string n = wpis.path().filename().string();
            if (n.rfind(".quiz.txt.quiz-check-", 0) == 0) {
                std::ofstream(n, std::ios::binary | std::ios::app) << "zapis edytora\n";
            }
        }
    };
    const std::string zapisany = stara + "zapis edytora\n";
    const struct {
        const char *nazwa;
        const char *przed;
        std::function<void()> zapis;
        bool poZamianie;
        std::string potem;
        SystemPlikow system = SystemPlikow::ZZamiana;
    } przypadki[] = {
        {"w miejscu, w czasie pisania", "write", wMiejscu, false, zapisany},
        {"w miejscu, przed zamianą", "renameExchange", wMiejscu, false, zapisany},
        {"w miejscu, ta sama długość, przed zamianą", "renameExchange", taSamaDlugosc, false,
         "S" + stara.substr(1)},
        {"w miejscu, ta sama długość i czas, przed zamianą", "renameExchange", taSamaDlugoscICzas,
         false, "S" + stara.substr(1)},
        {"bez zamiany: w miejscu, ta sama długość i czas, przed kopią", "renameExchange",
         taSamaDlugoscICzas, false, "S" + stara.substr(1), SystemPlikow::BezZamiany},
        {"nowym plikiem, przed zamianą", "renameExchange", przezZmianeNazwy, false, zapisany},
        // Without an exchange: the file looked at again after the backup is made, and the
        // backup taken back when the mend is given up.
        {"bez zamiany: w miejscu, po kopii", "renameNoReplace .quiz.txt.quiz-check-", wMiejscu,
         true, zapisany, SystemPlikow::BezZamiany},
        {"w miejscu, przez wcześniej otwarty plik, zaraz po zamianie",
         "renameNoReplace .quiz.txt.quiz-check-", wWyjety, true, zapisany},
    };
    for (const auto &p : przypadki) {
        SCOPED_TRACE(p.nazwa);
        for (const std::string &plik : pliki()) {
            fs::remove(plik);
        }
        zapiszPlik(stara);
        quizCheck::wywolania() = wywolaniaTestu();
        naSystemie(p.system);
        int ktore = 0;
        przedWywolaniem = [&](const std::string &wywolanie) {
            if (wywolanie.rfind(p.przed, 0) == 0 &&
                (!p.poZamianie ? ktore++ == 0 : wywolanie.find(".bak") != std::string::npos)) {
                przedWywolaniem = nullptr;
                p.zapis();
            }
        };
        std::string powod;
        EXPECT_EQ(zastap(&powod), "");
        EXPECT_NE(powod.find("zmienił się w czasie poprawiania"), std::string::npos) << powod;
        EXPECT_EQ(przeczytaj("quiz.txt"), p.potem);
        EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt"}));
        przedWywolaniem = nullptr;
    }
}

// Two saves at the worst moments: one in place just before the exchange (the mend is given up
// and the file taken back), then one by rename just before it is taken back. The second save
// is not this run's new file: it is never removed, but kept where the next run finds it.
TEST_F(PlikiPosix, ZapisPrzedPrzywroceniemZostaje) {
    int zamiany = 0;
    przedWywolaniem = [&zamiany](const std::string &wywolanie) {
        if (wywolanie.rfind("renameExchange ", 0) != 0) {
            return;
        }
        if (++zamiany == 1) {
            std::ofstream("quiz.txt", std::ios::binary | std::ios::app) << "zapis w miejscu\n";
        } else if (zamiany == 2) {
            std::ofstream("edytor.tmp", std::ios::binary) << "zapis edytora\n";
            ASSERT_EQ(::rename("edytor.tmp", "quiz.txt"), 0);
        }
    };
    std::string powod;
    EXPECT_EQ(zastap(&powod), "");
    przedWywolaniem = nullptr;
    EXPECT_NE(powod.find("zmienił się w czasie poprawiania"), std::string::npos) << powod;
    EXPECT_EQ(zamiany, 2);
    // Both saves are kept, and the next run's clean-up loses neither.
    (void)quizCheck::usunPozostalosci("quiz.txt");
    std::set<std::string> teksty;
    for (const std::string &plik : pliki()) {
        teksty.insert(przeczytaj(plik));
    }
    EXPECT_EQ(teksty.count(stara + "zapis w miejscu\n"), 1U);
    EXPECT_EQ(teksty.count("zapis edytora\n"), 1U);
    EXPECT_EQ(teksty.count(nowa), 0U);
}

TEST_F(PlikiPosix, OdmawiaTegoCzegoNieDaSieZrobicBezpiecznie) {
    std::string powod;
    ::chmod("quiz.txt", 0444);
    EXPECT_EQ(zastap(&powod), "");
    EXPECT_NE(powod.find("tylko do odczytu"), std::string::npos) << powod;
    ::chmod("quiz.txt", 0644);

    ASSERT_EQ(::link("quiz.txt", "inna-nazwa.txt"), 0);
    EXPECT_EQ(zastap(&powod), "");
    EXPECT_NE(powod.find("więcej niż jedną nazwę"), std::string::npos) << powod;
    EXPECT_EQ(przeczytaj("inna-nazwa.txt"), stara);
    ::unlink("inna-nazwa.txt");

    // The write access is asked before anything is written.
    tymczasowe.clear();
    quizCheck::wywolania().faccessat = [](int, const char *, int, int) {
        errno = EACCES;
        return -1;
    };
    wywolania.clear();
    EXPECT_EQ(zastap(&powod), "");
    EXPECT_NE(powod.find("brak uprawnień do zapisu"), std::string::npos) << powod;
    quizCheck::wywolania() = wywolaniaTestu();

    // A folder that may only be added to: a new file could be made, but not put in place; a
    // file that may only be added to, or not changed. Each refused before anything is written.
    for (const bool folderu : {true, false}) {
        SCOPED_TRACE(folderu ? "folder" : "file");
        tymczasowe.clear();
        static bool tylkoFolder = false;
        tylkoFolder = folderu;
        quizCheck::wywolania().flagi = [](int plik, unsigned *flagi) {
            struct stat opis {};
            EXPECT_EQ(::fstat(plik, &opis), 0);
            const bool folder = S_ISDIR(opis.st_mode);
            *flagi = folder == tylkoFolder ? (tylkoFolder ? 0x20U : 0x10U) : 0U;
            return 0; // FS_APPEND_FL, FS_IMMUTABLE_FL
        };
        EXPECT_EQ(zastap(&powod), "");
        EXPECT_NE(powod.find("tylko dopisywać"), std::string::npos) << powod;
        EXPECT_TRUE(tymczasowe.empty()) << "a file made before the refusal";
        quizCheck::wywolania() = wywolaniaTestu();
    }

    ::unlink("quiz.txt");
    ASSERT_EQ(::mkfifo("quiz.txt", 0644), 0);
    try {
        (void)quizCheck::PlikDoOdczytu::otworz("quiz.txt", true);
        ADD_FAILURE() << "a FIFO opened to be mended";
    } catch (const quizCheck::BladPliku &b) {
        EXPECT_NE(std::string(b.what()).find("nie jest zwykły plik"), std::string::npos);
    }
    EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak"}));
    EXPECT_TRUE(tymczasowe.empty()) << "nothing is written for a refused file";
}

#if defined(__linux__)
// An ACL: version 2, then (tag, permissions, id) entries.
std::vector<unsigned char> acl(bool zUzytkownikiem, unsigned char grupa) {
    std::vector<unsigned char> w = {2, 0, 0, 0, 1, 0, 6, 0, 0xFF, 0xFF, 0xFF, 0xFF}; // user::rw-
    if (zUzytkownikiem) {
        w.insert(w.end(), {2, 0, 6, 0, 0xE8, 3, 0, 0}); // user:1000:rw-
    }
    w.insert(w.end(), {4, 0, grupa, 0, 0xFF, 0xFF, 0xFF, 0xFF}); // group::
    if (zUzytkownikiem) {
        w.insert(w.end(), {16, 0, 6, 0, 0xFF, 0xFF, 0xFF, 0xFF}); // mask::rw-
    }
    w.insert(w.end(), {32, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}); // other::---
    return w;
}
#endif

TEST_F(PlikiPosix, PlikZachowujeDokladnieTrybWlascicielaIAtrybuty) {
    ::chmod("quiz.txt", 02640); // setgid: the file's own group
#if defined(__linux__)
    const bool atrybuty = ::setxattr("quiz.txt", "user.quiz", "tak", 3, 0) == 0;
    const std::vector<unsigned char> zAcl = acl(true, 4);
    const bool jestAcl =
        ::setxattr("quiz.txt", "system.posix_acl_access", zAcl.data(), zAcl.size(), 0) == 0;
#endif
    const struct stat przed = stan("quiz.txt");
    EXPECT_EQ(zastap(), "quiz.txt.1.bak");
    const struct stat po = stan("quiz.txt");
    EXPECT_EQ(po.st_mode & 07777, przed.st_mode & 07777);
    EXPECT_EQ(po.st_uid, przed.st_uid);
    EXPECT_EQ(po.st_gid, przed.st_gid);
#if defined(__linux__)
    if (atrybuty) {
        char wartosc[8] = {};
        EXPECT_EQ(::getxattr("quiz.txt", "user.quiz", wartosc, sizeof wartosc), 3);
        EXPECT_EQ(std::string(wartosc), "tak");
    } else {
        std::cout << "extended attributes not tried: the file system has none\n";
    }
    if (jestAcl) {
        unsigned char wartosc[64] = {};
        EXPECT_EQ(::getxattr("quiz.txt", "system.posix_acl_access", wartosc, sizeof wartosc),
                  static_cast<ssize_t>(zAcl.size()));
        EXPECT_TRUE(std::equal(zAcl.begin(), zAcl.end(), wartosc));
    } else {
        std::cout << "ACL not tried: the file system has none\n";
    }
    // A user attribute that cannot be set is not dropped silently.
    if (atrybuty) {
        zapiszPlik(stara);
        ASSERT_EQ(::setxattr("quiz.txt", "user.quiz", "tak", 3, 0), 0);
        quizCheck::wywolania().fsetxattr = [](int, const char *, const void *, std::size_t) {
            errno = ENOSPC;
            return -1;
        };
        std::string powod;
        EXPECT_EQ(zastap(&powod), "");
        EXPECT_NE(powod.find("atrybutów"), std::string::npos) << powod;
        EXPECT_EQ(przeczytaj("quiz.txt"), stara);
    }
#endif
}

#if defined(__linux__)
// A folder whose default ACL lets another user in: the new file, while it is written and once
// it is in place, has exactly the original's permissions, no more.
TEST_F(PlikiPosix, DomyslneAclFolderuNikogoNieWpuszcza) {
    const std::vector<unsigned char> domyslne = acl(true, 6);
    if (::setxattr(".", "system.posix_acl_default", domyslne.data(), domyslne.size(), 0) != 0) {
        GTEST_SKIP() << "the file system has no ACL";
    }
    ::unlink("quiz.txt");
    zapiszPlik(stara); // it gets the default ACL too
    ::removexattr("quiz.txt", "system.posix_acl_access");
    ::chmod("quiz.txt", 0660);
    bool sprawdzonyWTrakcie = false;
    przedWywolaniem = [&](const std::string &wywolanie) {
        if (wywolanie.rfind("write ", 0) == 0 && !sprawdzonyWTrakcie) {
            sprawdzonyWTrakcie = true;
            for (const auto &wpis : fs::directory_iterator(".")) {
                const std::string n = wpis.path().filename().string();
                if (n.rfind(".quiz.txt.quiz-check-", 0) == 0) {
                    EXPECT_LT(::getxattr(n.c_str(), "system.posix_acl_access", nullptr, 0), 0)
                        << "others may open the file being written";
                    EXPECT_EQ(stan(n).st_mode & 077, 0U);
                }
            }
        }
    };
    EXPECT_EQ(zastap(), "quiz.txt.1.bak");
    EXPECT_TRUE(sprawdzonyWTrakcie);
    EXPECT_LT(::getxattr("quiz.txt", "system.posix_acl_access", nullptr, 0), 0);
    EXPECT_EQ(stan("quiz.txt").st_mode & 07777, 0660U);
}
#endif

// A run ended by SIGINT, SIGTERM or SIGHUP while it writes removes what it wrote; so does one
// that comes the moment the file is made, before its name is noted anywhere.
// What the system does its own way: a write that takes only part of the bytes is followed on
// from where it stopped; a folder whose file system does no flushing of folders (EINVAL) is no
// failure; an attribute the new file cannot be given fails the mend, the file as it was.
TEST_F(PlikiPosix, SystemPoSwojemu) {
    quizCheck::wywolania().write = [](int p, const void *b, std::size_t n) -> ssize_t {
        return ::write(p, b, std::min<std::size_t>(n, 5));
    };
    std::string powod;
    EXPECT_EQ(zastap(&powod), "quiz.txt.1.bak") << powod;
    EXPECT_EQ(przeczytaj("quiz.txt"), nowa);

    fs::remove("quiz.txt.1.bak");
    zapiszPlik(stara);
    quizCheck::wywolania() = wywolaniaTestu();
    quizCheck::wywolania().fsync = [](int p) {
        struct stat opis {};
        if (::fstat(p, &opis) == 0 && S_ISDIR(opis.st_mode)) {
            errno = EINVAL;
            return -1;
        }
        return ::fsync(p);
    };
    EXPECT_EQ(zastap(&powod), "quiz.txt.1.bak") << powod;
    EXPECT_EQ(przeczytaj("quiz.txt"), nowa);

#if defined(__linux__)
    fs::remove("quiz.txt.1.bak");
    zapiszPlik(stara);
    quizCheck::wywolania() = wywolaniaTestu();
    if (::setxattr("quiz.txt", "user.autor", "nauczyciel", 10, 0) != 0) {
        GTEST_SKIP() << "the file system has no user attributes";
    }
    quizCheck::wywolania().fsetxattr = [](int, const char *, const void *, std::size_t) {
        errno = ENOTSUP;
        return -1;
    };
    tymczasowe.clear();
    EXPECT_EQ(zastap(&powod), "");
    EXPECT_NE(powod.find("atrybutów"), std::string::npos) << powod;
    EXPECT_EQ(przeczytaj("quiz.txt"), stara);
    EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak"}));
#endif
}

TEST_F(PlikiPosix, SygnalNieZostawiaPlikuTymczasowego) {
    for (const int sygnal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(sygnal);
        EXPECT_EXIT(
            {
                sygnalDoWyslania = sygnal;
                quizCheck::wywolania().write = [](int, const void *, std::size_t) -> ssize_t {
                    (void)std::raise(sygnalDoWyslania);
                    return -1;
                };
                zastap();
            },
            ::testing::KilledBySignal(sygnal), "");
        EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak"}));
        EXPECT_EQ(przeczytaj("quiz.txt"), stara);
    }
    EXPECT_EXIT(
        {
            quizCheck::wywolania().openat = [](int k, const char *p, int f, mode_t m) {
                const int plik = ::openat(k, p, f, m);
                if ((f & O_CREAT) != 0) {
                    (void)std::raise(SIGTERM);
                }
                return plik;
            };
            zastap();
        },
        ::testing::KilledBySignal(SIGTERM), "");
    for (const std::string &plik : pliki()) {
        EXPECT_EQ(plik.find(".quiz.txt.quiz-check-"), std::string::npos) << plik;
    }
    EXPECT_EQ(przeczytaj("quiz.txt"), stara);
    // And once the new file has its marked name, under that name.
    EXPECT_EXIT(
        {
            quizCheck::wywolania().renameExchange = [](int, const char *, const char *) {
                (void)std::raise(SIGTERM);
                errno = EINVAL;
                return -1;
            };
            zastap();
        },
        ::testing::KilledBySignal(SIGTERM), "");
    for (const std::string &plik : pliki()) {
        EXPECT_EQ(plik.find(".quiz.txt.quiz-check-"), std::string::npos) << plik;
    }
    EXPECT_EQ(przeczytaj("quiz.txt"), stara);
}

// Leftovers of killed runs: a temporary file is removed unless a run still writes it (it holds
// a write lock, which no other user can take on it); one whose mark says the original stands in
// it becomes a backup; other files, and links, are left alone.
TEST_F(PlikiPosix, PozostalosciZabitegoPorzadkujeNastepny) {
    zapisz(".quiz.txt.quiz-check-Ab3dE9", "porzucony\n");
    zapisz(".quiz.txt.quiz-check-Zz0000", "w trakcie\n");
    zapisz(".quiz.txt.quiz-check-Rd0000", "czytany przez kogoś\n");
    zapisz(".inny.txt.quiz-check-Ab3dE9", "innego pliku\n");
    zapisz("quiz.txt.quiz-check-Ab3dE9", "nie ukryty\n");
    zapisz("gdzie-indziej.txt", "cudzy\n");
    ASSERT_EQ(::symlink("gdzie-indziej.txt", ".quiz.txt.quiz-check-Ln0000"), 0);
    // Marked with the file it is: the new text, never put in place.
    zapisz(".quiz.txt.quiz-check-Nw0000", "nowy\n");
    const std::string nowyOznaczony = ".quiz.txt.quiz-check-Nw0000.i" +
                                      std::to_string(stan(".quiz.txt.quiz-check-Nw0000").st_ino);
    ASSERT_EQ(::rename(".quiz.txt.quiz-check-Nw0000", nowyOznaczony.c_str()), 0);
    // Marked with another file, and with the original it was to replace: the original, taken
    // out of its place; another file in its place, a save made just then, kept as such.
    const auto oznaczony = [](const std::string &nazwa, const std::string &tresc, bool oryginal) {
        zapisz(nazwa, tresc);
        const auto wezel = stan(nazwa).st_ino + (oryginal ? 0 : 1);
        std::string z = nazwa + ".i1.o" + std::to_string(wezel);
        EXPECT_EQ(::rename(nazwa.c_str(), z.c_str()), 0);
        return z;
    };
    const std::string oryginal = oznaczony(".quiz.txt.quiz-check-Or0000", "oryginał\n", true);
    (void)oznaczony(".quiz.txt.quiz-check-Sv0000", "zapis edytora\n", false);
    // Empty: the name held for a while where the file system cannot rename without replacing.
    (void)oznaczony(".quiz.txt.quiz-check-Em0000", "", false);
    // Another name of the file itself, marked as its original: no leftover, never a backup.
    const std::string drugaNazwa =
        ".quiz.txt.quiz-check-Hl0000.i1.o" + std::to_string(stan("quiz.txt").st_ino);
    ASSERT_EQ(::link("quiz.txt", drugaNazwa.c_str()), 0);
    // Marked with no original: nothing tells what it is, so it is left.
    zapisz(".quiz.txt.quiz-check-Od0000.i1", "bez znaku oryginału\n");
    // Another user's, in a shared folder: never touched, whoever runs quiz-check.
    std::string cudzy;
    if (::geteuid() == 0) {
        cudzy = oznaczony(".quiz.txt.quiz-check-Cu0000", "podrzucony\n", true);
        EXPECT_EQ(::chown(cudzy.c_str(), 65534, 65534), 0);
    }

    const int pisany = ::open(".quiz.txt.quiz-check-Zz0000", O_RDWR);
    ASSERT_GE(pisany, 0);
    ASSERT_EQ(quizCheck::wywolaniaSystemu().zablokuj(pisany), 0);
    // Another user's lock on a file it may read keeps nothing.
    const int czytany = ::open(".quiz.txt.quiz-check-Rd0000", O_RDONLY);
    ASSERT_GE(czytany, 0);
    ASSERT_EQ(::flock(czytany, LOCK_SH), 0);
    // Nor does a run's lock on the original a killed run took out: no run holds that one.
    const int zablokowanyOryginal = ::open(oryginal.c_str(), O_RDWR);
    ASSERT_GE(zablokowanyOryginal, 0);
    ASSERT_EQ(quizCheck::wywolaniaSystemu().zablokuj(zablokowanyOryginal), 0);

    const pid_t dziecko = ::fork(); // the locks are another process's, as another run's are
    ASSERT_GE(dziecko, 0);
    if (dziecko == 0) {
        // Told first, as a dry run tells it, and nothing done; then done.
        const auto powiedziane = [](const std::vector<quizCheck::Pozostalosc> &kopie) {
            std::set<std::string> wynik;
            for (const quizCheck::Pozostalosc &p : kopie) {
                wynik.insert(p.kopia + (p.zapisInnego ? " zapis" : ""));
            }
            return wynik;
        };
        const std::set<std::string> oczekiwane = {"quiz.txt.1.bak", "quiz.txt.zapis.bak zapis"};
        const std::set<std::string> przed = pliki();
        const bool naProbe =
            powiedziane(quizCheck::usunPozostalosci("quiz.txt", true)) == oczekiwane &&
            pliki() == przed;
        ::_exit(naProbe && powiedziane(quizCheck::usunPozostalosci("quiz.txt")) == oczekiwane ? 0
                                                                                              : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(dziecko, &status, 0), dziecko);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(pisany);
    ::close(czytany);
    ::close(zablokowanyOryginal);
    std::set<std::string> zostaja = {"quiz.txt",
                                     "quiz.txt.bak",
                                     "quiz.txt.1.bak",
                                     "quiz.txt.zapis.bak",
                                     ".quiz.txt.quiz-check-Zz0000",
                                     ".quiz.txt.quiz-check-Od0000.i1",
                                     drugaNazwa,
                                     ".inny.txt.quiz-check-Ab3dE9",
                                     "quiz.txt.quiz-check-Ab3dE9",
                                     "gdzie-indziej.txt",
                                     ".quiz.txt.quiz-check-Ln0000"};
    if (!cudzy.empty()) {
        zostaja.insert(cudzy);
        EXPECT_EQ(przeczytaj(cudzy), "podrzucony\n");
    }
    EXPECT_EQ(pliki(), zostaja);
    EXPECT_EQ(przeczytaj("quiz.txt.1.bak"), "oryginał\n");
    EXPECT_EQ(przeczytaj("quiz.txt.zapis.bak"), "zapis edytora\n");
    EXPECT_EQ(przeczytaj("gdzie-indziej.txt"), "cudzy\n");
}

// A second run of quiz-check --popraw on the same file (another process, as another click or
// another teacher's) made before each call of this one in turn: one of the two mends it, the
// other sees the file changed and leaves it; the one that lost is never stopped by the winner
// taking its temporary file for a leftover; the original is in exactly one backup, and no
// temporary file stays.
TEST_F(PlikiPosix, DrugiPrzebiegWKazdymMiejscu) {
    zastap();
    const std::size_t ile = wywolania.size();
    for (std::size_t k = 1; k <= ile; ++k) {
        for (const std::string &plik : pliki()) {
            fs::remove(plik);
        }
        zapiszPlik(stara);
        int numer = 0;
        std::string gdzieDrugi;
        przedWywolaniem = [&](const std::string &wywolanie) {
            if (++numer != static_cast<int>(k)) {
                return;
            }
            gdzieDrugi = wywolanie;
            const pid_t drugi = ::fork();
            if (drugi == 0) {
                quizCheck::wywolania() = quizCheck::wywolaniaSystemu();
                przedWywolaniem = nullptr;
                dziennik = nullptr;
                (void)quizCheck::usunPozostalosci("quiz.txt");
                std::string powod;
                const bool udany = !zastap(&powod).empty();
                ::_exit(udany                                                     ? 0
                        : powod.find("zmienił się w czasie") != std::string::npos ? 1
                                                                                  : 2);
            }
            int status = -1;
            ASSERT_EQ(::waitpid(drugi, &status, 0), drugi);
            ASSERT_TRUE(WIFEXITED(status));
            status = WEXITSTATUS(status);
            EXPECT_NE(status, 2) << "the second run failed for another reason";
        };
        std::string powod;
        const bool udany = !zastap(&powod).empty();
        przedWywolaniem = nullptr;
        SCOPED_TRACE("the second run before call " + std::to_string(k) + ": " + gdzieDrugi);
        if (!udany) {
            EXPECT_NE(powod.find("zmienił się w czasie poprawiania"), std::string::npos) << powod;
        }
        EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
        int kopieOryginalu = 0;
        for (const std::string &plik : pliki()) {
            EXPECT_EQ(plik.find(".quiz.txt.quiz-check-"), std::string::npos) << plik;
            kopieOryginalu += static_cast<int>(plik != "quiz.txt" && przeczytaj(plik) == stara);
        }
        EXPECT_EQ(kopieOryginalu, 1);
    }
}

// A name so long that NAME.bak or a temporary name would not fit: names that fit are chosen.
TEST_F(PlikiPosix, DlugaNazwaDostajeNazwyKtoreSieMieszcza) {
    std::vector<std::string> nazwy;
    for (const std::size_t dlugosc : {230U, 237U, 250U, 255U}) {
        nazwy.push_back(std::string(dlugosc - 4, 'p') + ".txt");
    }
    // Polish letters, two bytes each, up to where a name is cut: never in the middle of one.
    for (const std::size_t liter : {110U, 124U, 126U, 127U}) {
        std::string polska;
        for (std::size_t i = 0; i < liter; ++i) {
            polska += "ż";
        }
        nazwy.push_back(polska + "a");
    }
    for (const std::string &dluga : nazwy) {
        SCOPED_TRACE(dluga.size());
        zapisz(dluga, stara);
        std::stringbuf tresc(nowa);
        std::string kopia;
        try {
            const auto oryginal = quizCheck::PlikDoOdczytu::otworz(dluga, true);
            kopia = quizCheck::zastapPlik(dluga, *oryginal, tresc).kopia;
        } catch (const quizCheck::BladPliku &b) {
            ADD_FAILURE() << b.what();
        }
        EXPECT_EQ(przeczytaj(dluga), nowa);
        EXPECT_LE(kopia.size(), 255U);
        EXPECT_EQ(przeczytaj(kopia), stara);
        const std::size_t zPolskich = kopia.find_first_not_of("\xC5\xBC");
        EXPECT_TRUE(dluga[0] == 'p' || zPolskich % 2 == 0) << kopia;
        for (const std::string &t : tymczasowe) {
            const std::string n = t.substr(t.find(' ') + 1);
            const std::size_t polskie = n.find_first_not_of("\xC5\xBC", 1);
            EXPECT_TRUE(dluga[0] == 'p' || (polskie - 1) % 2 == 0) << n;
        }
        fs::remove(dluga);
        fs::remove(kopia);
    }
}

} // namespace
