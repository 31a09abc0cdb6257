// Writing a mended question file, with a fault injected at each system call in turn: the file
// and every backup stay as they were and nothing is left behind, whatever fails; the calls come
// in the order that makes that so; a save made meanwhile is never overwritten; the file keeps
// its mode and attributes; a run stopped by a signal leaves no temporary file.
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
#include <unistd.h>
#if defined(__linux__)
#include <sys/xattr.h>
#endif

namespace {

namespace fs = std::filesystem;
using quizCheck::Wywolania;

const std::string stara = "stara treść\n";
const std::string nowa = "nowa treść\nz drugą linią\n";

// Every call the writer makes, with what it names: "write 7", "rename .quiz.txt… quiz.txt".
std::vector<std::string> *dziennik = nullptr;
// The call, counted from 1, that fails (0: none), and how.
int ktoraZawodzi = 0;
int numerWywolania = 0;
int bladWywolania = EIO;
std::function<void(const std::string &)> przedWywolaniem;
int sygnalDoWyslania = 0;

std::string nazwa(const char *sciezka) {
    return fs::path(sciezka).filename().string();
}

bool zawodzi(const std::string &opis) {
    if (przedWywolaniem) {
        przedWywolaniem(opis);
    }
    if (dziennik != nullptr) {
        dziennik->push_back(opis);
    }
    if (++numerWywolania == ktoraZawodzi) {
        errno = bladWywolania;
        return true;
    }
    return false;
}

// The system's calls, each first written down and made to fail when its turn comes.
Wywolania wywolaniaTestu() {
    static const Wywolania s = quizCheck::wywolaniaSystemu();
    Wywolania w = s;
    w.open = [](const char *p, int f, mode_t m) {
        return zawodzi("open " + nazwa(p)) ? -1 : s.open(p, f, m);
    };
    w.write = [](int d, const void *b, std::size_t n) -> ssize_t {
        return zawodzi("write " + std::to_string(d)) ? -1 : s.write(d, b, n);
    };
    w.fsync = [](int d) { return zawodzi("fsync " + std::to_string(d)) ? -1 : s.fsync(d); };
    w.stat = [](const char *p, struct stat *o) {
        return zawodzi("stat " + nazwa(p)) ? -1 : s.stat(p, o);
    };
    w.mkstemp = [](char *wzor) {
        if (zawodzi("mkstemp " + fs::path(wzor).parent_path().string())) {
            return -1;
        }
        const int d = s.mkstemp(wzor);
        if (dziennik != nullptr) {
            dziennik->push_back("temp " + std::to_string(d) + " " + nazwa(wzor));
        }
        return d;
    };
    w.rename = [](const char *z, const char *na) {
        return zawodzi("rename " + nazwa(z) + " " + nazwa(na)) ? -1 : s.rename(z, na);
    };
    w.link = [](const char *z, const char *na) {
        return zawodzi("link " + nazwa(z) + " " + nazwa(na)) ? -1 : s.link(z, na);
    };
    w.unlink = [](const char *p) { return zawodzi("unlink " + nazwa(p)) ? -1 : s.unlink(p); };
    w.fchown = [](int d, uid_t u, gid_t g) {
        return zawodzi("fchown " + std::to_string(d)) ? -1 : s.fchown(d, u, g);
    };
    w.fchmod = [](int d, mode_t m) {
        return zawodzi("fchmod " + std::to_string(d)) ? -1 : s.fchmod(d, m);
    };
    w.flistxattr = [](int d, char *n, std::size_t i) -> ssize_t {
        return zawodzi("flistxattr " + std::to_string(d)) ? -1 : s.flistxattr(d, n, i);
    };
    w.fsetxattr = [](int d, const char *n, const void *v, std::size_t i) {
        return zawodzi(std::string("fsetxattr ") + n) ? -1 : s.fsetxattr(d, n, v, i);
    };
    return w;
}

class Zapis : public KatalogRoboczy {
protected:
    void SetUp() override {
        KatalogRoboczy::SetUp();
        quizCheck::wywolania() = wywolaniaTestu();
        dziennik = &wywolania;
        ktoraZawodzi = 0;
        numerWywolania = 0;
        bladWywolania = EIO;
        przedWywolaniem = nullptr;
        zapiszPlik(stara);
        zapisz("quiz.txt.bak", "kopia autora\n");
    }

    void TearDown() override {
        quizCheck::wywolania() = quizCheck::wywolaniaSystemu();
        dziennik = nullptr;
        przedWywolaniem = nullptr;
        KatalogRoboczy::TearDown();
    }

    static void zapisz(const std::string &plik, const std::string &tresc) {
        std::ofstream(plik, std::ios::binary | std::ios::trunc) << tresc;
    }

    static std::string przeczytaj(const std::string &plik) {
        std::ifstream wejscie(plik, std::ios::binary);
        std::ostringstream tresc;
        tresc << wejscie.rdbuf();
        return tresc.str();
    }

    static std::set<std::string> pliki() {
        std::set<std::string> wynik;
        for (const auto &wpis : fs::directory_iterator(".")) {
            wynik.insert(wpis.path().filename().string());
        }
        return wynik;
    }

    // Mends quiz.txt to `nowa`; the backup's name, or the error.
    static std::string zastap(std::string *blad = nullptr) {
        std::stringbuf tresc(nowa);
        try {
            const auto oryginal = quizCheck::PlikDoOdczytu::otworz("quiz.txt", true);
            return quizCheck::zastapPlik("quiz.txt", *oryginal, tresc);
        } catch (const quizCheck::BladPliku &b) {
            if (blad != nullptr) {
                *blad = b.what();
            }
            return {};
        }
    }

    std::vector<std::string> wywolania;
};

TEST_F(Zapis, KopiaNaDyskuPrzedZamianaNowyPlikObokIZapisanyNaDysk) {
    EXPECT_EQ(zastap(), "quiz.txt.1.bak");
    EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
    EXPECT_EQ(przeczytaj("quiz.txt.1.bak"), stara);
    EXPECT_EQ(przeczytaj("quiz.txt.bak"), "kopia autora\n");
    EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak", "quiz.txt.1.bak"}));

    // The new text goes to a file of its own in the file's folder, is written whole and flushed
    // to the disk; the old one gets its backup name (never one that exists); only then the new
    // file takes the name.
    const auto gdzie = [this](const std::string &poczatek) {
        return std::find_if(wywolania.begin(), wywolania.end(),
                            [&](const std::string &w) { return w.rfind(poczatek, 0) == 0; }) -
               wywolania.begin();
    };
    const auto tymczasowy = std::find_if(wywolania.begin(), wywolania.end(),
                                         [](const auto &w) { return w.rfind("temp ", 0) == 0; });
    ASSERT_NE(tymczasowy, wywolania.end());
    std::istringstream opis(tymczasowy->substr(5));
    std::string deskryptor;
    std::string plikTymczasowy;
    opis >> deskryptor >> plikTymczasowy;
    EXPECT_EQ(wywolania[static_cast<std::size_t>(gdzie("mkstemp "))],
              "mkstemp " + fs::current_path().string());
    EXPECT_EQ(plikTymczasowy.rfind(".quiz.txt.quiz-check-", 0), 0U) << plikTymczasowy;
    const auto zamiana = gdzie("rename " + plikTymczasowy + " quiz.txt");
    EXPECT_LT(gdzie("write " + deskryptor), zamiana);
    EXPECT_LT(gdzie("fsync " + deskryptor), zamiana);
    EXPECT_GT(gdzie("fsync " + deskryptor), gdzie("write " + deskryptor));
    EXPECT_LT(gdzie("link quiz.txt quiz.txt.bak"), gdzie("link quiz.txt quiz.txt.1.bak"));
    EXPECT_LT(gdzie("link quiz.txt quiz.txt.1.bak"), zamiana);
    EXPECT_LT(zamiana, static_cast<long>(wywolania.size()));
    // Nothing is written in place: the file is a new one under the old name.
}

TEST_F(Zapis, NowyPlikToNowyWezelAStaryZostajeKopia) {
    struct stat przed {};
    ASSERT_EQ(::stat("quiz.txt", &przed), 0);
    zastap();
    struct stat po {};
    struct stat kopia {};
    ASSERT_EQ(::stat("quiz.txt", &po), 0);
    ASSERT_EQ(::stat("quiz.txt.1.bak", &kopia), 0);
    EXPECT_NE(po.st_ino, przed.st_ino);
    EXPECT_EQ(kopia.st_ino, przed.st_ino);
}

// Each call of a good run made to fail in turn: the run fails and leaves everything as it was,
// or (for a call that only flushes a folder) succeeds whole.
TEST_F(Zapis, KazdeWywolanieZawodziPoKolei) {
    zastap();
    const std::size_t ile = wywolania.size();
    for (const int blad : {EIO, ENOSPC, EACCES}) {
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
            SCOPED_TRACE("call " + std::to_string(k) + " fails: " + wywolanie);
            EXPECT_EQ(przeczytaj("quiz.txt.bak"), "kopia autora\n");
            if (kopia.empty()) {
                EXPECT_FALSE(powod.empty());
                EXPECT_EQ(przeczytaj("quiz.txt"), stara);
                EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak"}));
            } else {
                EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
                EXPECT_EQ(przeczytaj(kopia), stara);
                EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak", kopia}));
            }
        }
    }
}

// Where the system cannot give a file a second name, the backup is a copy, written whole under a
// name of its own first.
TEST_F(Zapis, BezDowiazanKopiaJestKopia) {
    quizCheck::wywolania().link = [](const char *, const char *) {
        errno = EPERM;
        return -1;
    };
    ::chmod("quiz.txt", 0640);
    EXPECT_EQ(zastap(), "quiz.txt.1.bak");
    EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
    EXPECT_EQ(przeczytaj("quiz.txt.1.bak"), stara);
    struct stat kopia {};
    ASSERT_EQ(::stat("quiz.txt.1.bak", &kopia), 0);
    EXPECT_EQ(kopia.st_mode & 07777, 0640U);
    EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak", "quiz.txt.1.bak"}));
}

// Another program saves the file while it is being mended: its save stays, and the mend says so.
TEST_F(Zapis, ZapisInnegoProgramuZostaje) {
    for (const std::string kiedy : {"fsync", "link"}) {
        SCOPED_TRACE(kiedy);
        zapiszPlik(stara);
        bool zapisane = false;
        przedWywolaniem = [&](const std::string &wywolanie) {
            if (!zapisane && wywolanie.rfind(kiedy, 0) == 0) {
                zapisane = true;
                przedWywolaniem = nullptr;
                std::ofstream("quiz.txt", std::ios::binary | std::ios::app) << "zapis edytora\n";
            }
        };
        std::string powod;
        EXPECT_EQ(zastap(&powod), "");
        EXPECT_NE(powod.find("zmienił się w czasie poprawiania"), std::string::npos) << powod;
        EXPECT_EQ(przeczytaj("quiz.txt"), stara + "zapis edytora\n");
        EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak"}));
    }
}

TEST_F(Zapis, OdmawiaTegoCzegoNieDaSieZrobicBezpiecznie) {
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

    ::unlink("quiz.txt");
    ASSERT_EQ(::mkfifo("quiz.txt", 0644), 0);
    try {
        (void)quizCheck::PlikDoOdczytu::otworz("quiz.txt", true);
        ADD_FAILURE() << "a FIFO opened to be mended";
    } catch (const quizCheck::BladPliku &b) {
        EXPECT_NE(std::string(b.what()).find("nie jest zwykły plik"), std::string::npos);
    }
    EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak"}));
    for (const std::string &w : wywolania) {
        EXPECT_NE(w.rfind("mkstemp", 0), 0U) << "nothing is written for a refused file";
    }
}

TEST_F(Zapis, PlikZachowujeTrybIAtrybuty) {
    ::chmod("quiz.txt", 02640); // setgid: the file's own group
#if defined(__linux__)
    const bool atrybuty = ::setxattr("quiz.txt", "user.quiz", "tak", 3, 0) == 0;
    // An ACL with a named user: version 2, then (tag, permissions, id) entries.
    const unsigned char acl[] = {2,  0, 0, 0,                          // version
                                 1,  0, 6, 0, 0xFF, 0xFF, 0xFF, 0xFF,  // user::rw-
                                 2,  0, 4, 0, 0xE8, 3,    0,    0,     // user:1000:r--
                                 4,  0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF,  // group::r--
                                 16, 0, 4, 0, 0xFF, 0xFF, 0xFF, 0xFF,  // mask::r--
                                 32, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}; // other::---
    const bool zAcl = ::setxattr("quiz.txt", "system.posix_acl_access", acl, sizeof acl, 0) == 0;
#endif
    struct stat przed {};
    ASSERT_EQ(::stat("quiz.txt", &przed), 0);
    EXPECT_EQ(zastap(), "quiz.txt.1.bak");
    struct stat po {};
    ASSERT_EQ(::stat("quiz.txt", &po), 0);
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
    if (zAcl) {
        unsigned char wartosc[64] = {};
        EXPECT_EQ(::getxattr("quiz.txt", "system.posix_acl_access", wartosc, sizeof wartosc),
                  static_cast<ssize_t>(sizeof acl));
        EXPECT_TRUE(std::equal(std::begin(acl), std::end(acl), wartosc));
    } else {
        std::cout << "ACL not tried: the file system has none\n";
    }
#endif
}

// A run ended by SIGINT, SIGTERM or SIGHUP while it writes removes what it wrote; one killed
// outright leaves its file unlocked, and the next run on the same file removes it, but not the
// file of a run still writing, nor any other file.
TEST_F(Zapis, SygnalNieZostawiaPlikuTymczasowego) {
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
    // Also one that comes the moment the file is made, before its name is noted anywhere.
    EXPECT_EXIT(
        {
            quizCheck::wywolania().mkstemp = [](char *wzor) {
                const int plik = ::mkstemp(wzor);
                (void)std::raise(SIGTERM);
                return plik;
            };
            zastap();
        },
        ::testing::KilledBySignal(SIGTERM), "");
    for (const std::string &plik : pliki()) {
        EXPECT_EQ(plik.find(".quiz.txt.quiz-check-"), std::string::npos) << plik;
    }
    EXPECT_EQ(przeczytaj("quiz.txt"), stara);
}

TEST_F(Zapis, PozostalosciZabitegoUsuwaNastepny) {
    zapisz(".quiz.txt.quiz-check-Ab3dE9", "porzucony\n");
    zapisz(".quiz.txt.quiz-check-Zz0000", "w trakcie\n");
    zapisz(".inny.txt.quiz-check-Ab3dE9", "innego pliku\n");
    zapisz("quiz.txt.quiz-check-Ab3dE9", "nie ukryty\n");
    const int pisany = ::open(".quiz.txt.quiz-check-Zz0000", O_RDWR);
    ASSERT_GE(pisany, 0);
    ASSERT_EQ(::flock(pisany, LOCK_EX), 0);
    quizCheck::usunPozostalosci("quiz.txt");
    ::close(pisany);
    EXPECT_EQ(pliki(),
              (std::set<std::string>{"quiz.txt", "quiz.txt.bak", ".quiz.txt.quiz-check-Zz0000",
                                     ".inny.txt.quiz-check-Ab3dE9", "quiz.txt.quiz-check-Ab3dE9"}));
}

} // namespace
