// The rules of replacing a mended question file, on each system's own mechanics (on Linux its
// system calls, under wine Windows' own): a fault at each step of the mechanics in turn leaves
// the file and every backup as they were and nothing beside them; the steps come in the order
// the rules give; a run whose last step finds the file saved meanwhile puts it back.
#include "katalog_roboczy.h"
#include "pliki.h"
#include "pliki_systemu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using quizCheck::BladSystemu;
using quizCheck::Folder;
using quizCheck::NowyPlik;
using quizCheck::Przyczyna;
using quizCheck::StanPliku;

const std::string stara = "stara treść\n";
const std::string nowa = "nowa treść\nz drugą linią\n";

// The steps made, by name; the step, counted from 1, that fails (0: none); and what is done
// before each step.
struct Kroki {
    std::vector<std::string> dziennik;
    int zawodzi = 0;
    int numer = 0;
    std::function<void(const std::string &)> przed;

    void krok(const std::string &opis) {
        if (przed) {
            przed(opis);
        }
        dziennik.push_back(opis);
        if (++numer == zawodzi) {
            throw BladSystemu(Przyczyna::WeWy, 0);
        }
    }
};

Kroki *kroki = nullptr;

void krok(const std::string &opis) {
    if (kroki != nullptr) {
        kroki->krok(opis);
    }
}

class NowyWidziany : public NowyPlik {
public:
    explicit NowyWidziany(std::unique_ptr<NowyPlik> plik) : wlasciwy(std::move(plik)) {}
    const std::string &nazwa() const override {
        return wlasciwy->nazwa();
    }
    unsigned long long wezel() const override {
        return wlasciwy->wezel();
    }
    void zapisz(std::streambuf &tresc) override {
        krok("zapisz");
        wlasciwy->zapisz(tresc);
    }
    void jakOryginal(quizCheck::PlikDoOdczytu &oryginal) override {
        krok("jakOryginal");
        wlasciwy->jakOryginal(oryginal);
    }
    void naDysk() override {
        krok("naDysk nowego");
        wlasciwy->naDysk();
    }
    void gotowy() override {
        krok("gotowy");
        wlasciwy->gotowy();
    }
    void przemianowany(const std::string &nowaNazwa) override {
        wlasciwy->przemianowany(nowaNazwa);
    }
    void oddaj() override {
        wlasciwy->oddaj();
    }

private:
    std::unique_ptr<NowyPlik> wlasciwy;
};

// The system's folder, each of its steps first written down and made to fail when its turn
// comes.
class FolderWidziany : public Folder {
public:
    explicit FolderWidziany(std::unique_ptr<Folder> folder) : wlasciwy(std::move(folder)) {}
    StanPliku stan(const std::string &nazwa) override {
        krok("stan " + nazwa);
        return wlasciwy->stan(nazwa);
    }
    void mozeZastapic(const std::string &nazwa) override {
        krok("mozeZastapic " + nazwa);
        wlasciwy->mozeZastapic(nazwa);
    }
    std::unique_ptr<NowyPlik> utworz(const std::string &przedrostek) override {
        krok("utworz " + przedrostek);
        return std::make_unique<NowyWidziany>(wlasciwy->utworz(przedrostek));
    }
    void przenies(const std::string &z, const std::string &na) override {
        krok("przenies " + z + " " + na);
        wlasciwy->przenies(z, na);
    }
    bool zastapZachowujac(const std::string &nowy, const std::string &cel, const std::string &kopia,
                          unsigned long long wezelNowego) override {
        krok("zastapZachowujac " + nowy + " " + cel + " " + kopia);
        return wlasciwy->zastapZachowujac(nowy, cel, kopia, wezelNowego);
    }
    bool przywroc(const std::string &kopia, const std::string &cel, const std::string &przez,
                  unsigned long long wezelNowego) override {
        krok("przywroc " + kopia + " " + cel);
        return wlasciwy->przywroc(kopia, cel, przez, wezelNowego);
    }
    void zastap(const std::string &z, const std::string &na) override {
        krok("zastap " + z + " " + na);
        wlasciwy->zastap(z, na);
    }
    void usun(const std::string &nazwa) override {
        krok("usun " + nazwa);
        wlasciwy->usun(nazwa);
    }
    void naDysk() override {
        krok("naDysk folderu");
        wlasciwy->naDysk();
    }
    std::vector<std::string> nazwy() override {
        return wlasciwy->nazwy();
    }
    bool usunNieuzywany(const std::string &nazwa) override {
        krok("usunNieuzywany " + nazwa);
        return wlasciwy->usunNieuzywany(nazwa);
    }
    bool wUzyciu(const std::string &nazwa) override {
        return wlasciwy->wUzyciu(nazwa);
    }
    std::size_t najdluzszaNazwa() const override {
        return wlasciwy->najdluzszaNazwa();
    }
    std::string sciezka(const std::string &nazwa) const override {
        return wlasciwy->sciezka(nazwa);
    }

private:
    std::unique_ptr<Folder> wlasciwy;
};

class Zastepowanie : public KatalogRoboczy {
protected:
    void SetUp() override {
        KatalogRoboczy::SetUp();
        kroki = &obecne;
        quizCheck::opakowanieFolderu() = [](std::unique_ptr<Folder> folder) {
            return std::unique_ptr<Folder>(std::make_unique<FolderWidziany>(std::move(folder)));
        };
        zapiszPlik(stara);
        zapisz("quiz.txt.bak", "kopia autora\n");
    }

    void TearDown() override {
        quizCheck::opakowanieFolderu() = nullptr;
        kroki = nullptr;
        KatalogRoboczy::TearDown();
    }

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

    long gdzie(const std::string &poczatek) const {
        for (std::size_t i = 0; i < obecne.dziennik.size(); ++i) {
            if (obecne.dziennik[i].rfind(poczatek, 0) == 0) {
                return static_cast<long>(i);
            }
        }
        return -1;
    }

    Kroki obecne;
};

// The order of the rules: the file may be replaced, the new text is written whole, with the
// original's attributes, flushed and closed, its name marked; the backup's name is found free
// and the file seen unchanged right before the one step that replaces it; the folder flushed.
TEST_F(Zastepowanie, KrokiWKolejnosci) {
    EXPECT_EQ(zastap(), "quiz.txt.1.bak");
    EXPECT_EQ(przeczytaj("quiz.txt"), nowa);
    EXPECT_EQ(przeczytaj("quiz.txt.1.bak"), stara);
    EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak", "quiz.txt.1.bak"}));
    const long zamiana = gdzie("zastapZachowujac ");
    ASSERT_GE(zamiana, 0);
    EXPECT_EQ(gdzie("mozeZastapic quiz.txt"), 0);
    EXPECT_EQ(gdzie("utworz .quiz.txt.quiz-check-"), 1);
    EXPECT_LT(gdzie("zapisz"), gdzie("jakOryginal"));
    EXPECT_LT(gdzie("jakOryginal"), gdzie("naDysk nowego"));
    EXPECT_LT(gdzie("naDysk nowego"), gdzie("gotowy"));
    EXPECT_LT(gdzie("gotowy"), gdzie("przenies .quiz.txt.quiz-check-"));
    EXPECT_LT(gdzie("przenies .quiz.txt.quiz-check-"), gdzie("stan quiz.txt.1.bak"));
    EXPECT_EQ(obecne.dziennik[static_cast<std::size_t>(zamiana - 1)], "stan quiz.txt");
    EXPECT_NE(obecne.dziennik[static_cast<std::size_t>(zamiana)].find(" quiz.txt quiz.txt.1.bak"),
              std::string::npos);
    // The one step, then the old file, now the backup, looked at, and the folder flushed.
    EXPECT_EQ(obecne.dziennik[static_cast<std::size_t>(zamiana + 1)], "stan quiz.txt.1.bak");
    EXPECT_EQ(obecne.dziennik.back(), "naDysk folderu");
}

// Each step of a good run made to fail in turn: everything as it was, nothing beside it; or,
// where only the folder's flushing after the file is in place fails, the file new, the backup
// kept, and that said.
TEST_F(Zastepowanie, KazdyKrokZawodziPoKolei) {
    zastap();
    const std::size_t ile = obecne.dziennik.size();
    for (std::size_t k = 1; k <= ile; ++k) {
        zapiszPlik(stara);
        for (const std::string &plik : pliki()) {
            if (plik != "quiz.txt" && plik != "quiz.txt.bak") {
                fs::remove(plik);
            }
        }
        const std::vector<std::string> dobre = obecne.dziennik;
        obecne = Kroki{};
        obecne.zawodzi = static_cast<int>(k);
        std::string powod;
        const std::string kopia = zastap(&powod);
        SCOPED_TRACE("step " + std::to_string(k) +
                     " fails: " + (k <= obecne.dziennik.size() ? obecne.dziennik[k - 1] : "?"));
        EXPECT_TRUE(kopia.empty()) << "a step failed, yet the run went on as if it had not";
        EXPECT_EQ(przeczytaj("quiz.txt.bak"), "kopia autora\n");
        if (przeczytaj("quiz.txt") == nowa) {
            EXPECT_EQ(obecne.dziennik.back(), "naDysk folderu");
            EXPECT_NE(powod.find("na dysk"), std::string::npos) << powod;
            EXPECT_EQ(przeczytaj("quiz.txt.1.bak"), stara);
            EXPECT_EQ(pliki(),
                      (std::set<std::string>{"quiz.txt", "quiz.txt.bak", "quiz.txt.1.bak"}));
        } else {
            EXPECT_FALSE(powod.empty());
            EXPECT_EQ(przeczytaj("quiz.txt"), stara);
            EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak"}));
        }
        obecne = Kroki{};
        obecne.dziennik = dobre;
    }
}

// The file checked right before it is replaced: a save made by another program just before the
// last step keeps the file from being replaced. One that comes between that check and the step
// is put back. Where the step is refused (as Windows refuses it while another program replaces
// the file), the save is what is told.
TEST_F(Zastepowanie, ZapisTuzPrzedOstatnimKrokiemZostaje) {
    const std::pair<const char *, bool> przypadki[] = {
        {"stan quiz.txt.1.bak", false}, {"zastapZachowujac ", false}, {"zastapZachowujac ", true}};
    for (const auto &przypadek : przypadki) {
        const char *const kiedy = przypadek.first;
        const bool odmowa = przypadek.second;
        SCOPED_TRACE(std::string(kiedy) + (odmowa ? ", refused" : ""));
        zapiszPlik(stara);
        for (const std::string &plik : pliki()) {
            if (plik != "quiz.txt" && plik != "quiz.txt.bak") {
                fs::remove(plik);
            }
        }
        obecne = Kroki{};
        obecne.przed = [&](const std::string &opis) {
            if (opis.rfind(kiedy, 0) == 0) {
                obecne.zawodzi = odmowa ? obecne.numer + 1 : 0;
                obecne.przed = nullptr; // this function is gone from here on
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

// Another program replacing the file in two steps (Wine's and some file systems' ReplaceFileW:
// the old file out, then the new one in) leaves the name empty for a moment: that is no file
// gone, and what stands there a moment later is what is judged. A file that stays away is gone.
TEST_F(Zastepowanie, NazwaPustaNaChwile) {
    for (const bool wraca : {true, false}) {
        SCOPED_TRACE(wraca ? "comes back, saved by the other program" : "stays away");
        zapiszPlik(stara);
        for (const std::string &plik : pliki()) {
            if (plik != "quiz.txt" && plik != "quiz.txt.bak") {
                fs::remove(plik);
            }
        }
        obecne = Kroki{};
        int ktore = 0;
        obecne.przed = [&](const std::string &opis) {
            if (opis != "stan quiz.txt" || gdzie("przenies .quiz.txt.quiz-check-") < 0) {
                return;
            }
            if (++ktore == 1) {
                fs::rename("quiz.txt", "quiz.txt.inny");
            } else if (ktore == 3 && wraca) {
                zapisz("quiz.txt", "zapis innego programu\n");
                fs::remove("quiz.txt.inny");
            }
        };
        std::string powod;
        EXPECT_EQ(zastap(&powod), "");
        if (wraca) {
            EXPECT_NE(powod.find("zmienił się w czasie poprawiania"), std::string::npos) << powod;
            EXPECT_EQ(przeczytaj("quiz.txt"), "zapis innego programu\n");
            EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak"}));
        } else {
            EXPECT_NE(powod.find("plik zniknął w czasie poprawiania"), std::string::npos) << powod;
            EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt.inny", "quiz.txt.bak"}));
        }
    }
}

// A run's new file under its marked name, waiting for the last step, is no leftover while the
// run goes on: another run's removal of leftovers leaves it. Once the run is gone, it is one.
TEST_F(Zastepowanie, NowyPlikTrwajacegoPrzebieguZostaje) {
    quizCheck::opakowanieFolderu() = nullptr;
    std::string cel;
    const std::unique_ptr<Folder> folder = quizCheck::otworzFolder("quiz.txt", cel);
    std::unique_ptr<NowyPlik> nowy = folder->utworz(".quiz.txt.quiz-check-");
    std::stringbuf tresc(nowa);
    nowy->zapisz(tresc);
    nowy->naDysk();
    nowy->gotowy();
    const std::string oznaczony = nowy->nazwa() + ".i" + std::to_string(nowy->wezel()) + ".o" +
                                  std::to_string(folder->stan("quiz.txt").wezel);
    folder->przenies(nowy->nazwa(), oznaczony);
    nowy->przemianowany(oznaczony);
    EXPECT_TRUE(quizCheck::usunPozostalosci("quiz.txt", false).empty());
    EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak", oznaczony}));
    EXPECT_EQ(przeczytaj(oznaczony), nowa);
    nowy->oddaj();
    nowy.reset(); // as a run killed right there leaves it
    EXPECT_TRUE(quizCheck::usunPozostalosci("quiz.txt", false).empty());
    EXPECT_EQ(pliki(), (std::set<std::string>{"quiz.txt", "quiz.txt.bak"}));
    EXPECT_EQ(przeczytaj("quiz.txt"), stara);
}

} // namespace
