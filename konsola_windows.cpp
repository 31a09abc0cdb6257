// The Windows console shows UTF-8 and ANSI colours only on some of its versions (and under
// wine not at all), and a window that Explorer opened for a double-clicked program closes the
// moment the program ends. So what the programs write to a console goes through the console
// API: the text as UTF-16 with WriteConsoleW, the colours as console attributes. Keys are
// read with ReadConsoleW. Output to a file or a pipe stays the bytes the program writes.
#include "konsola.h"

#include "plik_pytan.h"
#include "utf8.h"

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace konsola {

namespace {

// What przygotujSystem changed, put back when the process ends, whichever way it ends.
HANDLE wyjscie = nullptr;
WORD poczatkoweAtrybuty = 0;
bool zapamietaneAtrybuty = false;
bool samNaPoczatku = false;

bool jestKonsola(HANDLE uchwyt) {
    DWORD tryb = 0;
    return uchwyt != nullptr && uchwyt != INVALID_HANDLE_VALUE &&
           GetConsoleMode(uchwyt, &tryb) != 0;
}

void przywroc() {
    if (zapamietaneAtrybuty) {
        SetConsoleTextAttribute(wyjscie, poczatkoweAtrybuty);
    }
}

// At exit, what the streams still hold is written before the console is put back.
void naKoniec() {
    std::cout.flush();
    std::cerr.flush();
    przywroc();
}

// Ctrl+C and closing the window end the process without running atexit handlers.
BOOL WINAPI przyZamknieciu(DWORD /*zdarzenie*/) {
    przywroc();
    return FALSE; // the default handler ends the process
}

// The console colour of ANSI colour n (0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white): the console has blue in bit 0, green in bit 1, red in bit 2.
WORD kolorKonsoli(int n) {
    const auto bit = [n](int ansi, WORD konsola) -> WORD { return (n & ansi) != 0 ? konsola : 0; };
    return static_cast<WORD>(bit(1, FOREGROUND_RED) | bit(2, FOREGROUND_GREEN) |
                             bit(4, FOREGROUND_BLUE));
}

// UTF-8 text as the console shows it, in UTF-16: each sequence that is not UTF-8 as U+FFFD (so
// that no line end after it is lost), and no control character given to the console as an
// order: C0 but the line feed and the tab in caret notation ("^G"), C1 as U+FFFD.
std::wstring naEkran(std::string_view tekst) {
    std::wstring wynik;
    wynik.reserve(tekst.size());
    for (std::size_t i = 0; i < tekst.size();) {
        const auto bajt = static_cast<unsigned char>(tekst[i]);
        if (bajt < 0x80) {
            if ((bajt < 0x20 && bajt != '\n' && bajt != '\t') || bajt == 0x7F) {
                wynik += L'^';
                wynik += static_cast<wchar_t>(bajt == 0x7F ? L'?' : bajt + 0x40);
            } else {
                wynik += static_cast<wchar_t>(bajt);
            }
            ++i;
            continue;
        }
        const utf8::Ciag c = utf8::ciag(tekst, i);
        if (c.zgodne != c.dlugosc) {
            wynik += L'\xFFFD'; // one for each maximal subpart, as the Unicode standard asks
            i += c.zgodne;
            continue;
        }
        const std::size_t dlugosc = c.dlugosc;
        const char32_t kod = utf8::kod(tekst, i, dlugosc);
        if (kod <= 0x9F) {
            wynik += L'\xFFFD';
        } else if (kod >= 0x10000) {
            wynik += static_cast<wchar_t>(0xD800 + ((kod - 0x10000) >> 10U));
            wynik += static_cast<wchar_t>(0xDC00 + ((kod - 0x10000) & 0x3FFU));
        } else {
            wynik += static_cast<wchar_t>(kod);
        }
        i += dlugosc;
    }
    return wynik;
}

// Standard output or standard error on a console: UTF-8 text becomes UTF-16 for WriteConsoleW,
// ECMA-48 SGR sequences ("\033[1;36;40m", "\033[0m") become console attributes. A character
// or a sequence cut between two writes waits for its rest.
class WyjscieKonsoli : public std::streambuf {
public:
    WyjscieKonsoli(HANDLE konsola, WORD atrybutyNaPoczatku)
        : uchwyt(konsola), poczatkowe(atrybutyNaPoczatku) {}

protected:
    int_type overflow(int_type znak) override {
        if (!traits_type::eq_int_type(znak, traits_type::eof())) {
            oczekujace.push_back(traits_type::to_char_type(znak));
        }
        return oczekujace.size() >= 4096 && sync() != 0 ? traits_type::eof()
                                                        : traits_type::not_eof(znak);
    }

    std::streamsize xsputn(const char *znaki, std::streamsize ile) override {
        oczekujace.append(znaki, static_cast<std::size_t>(ile));
        return oczekujace.size() >= 4096 && sync() != 0 ? 0 : ile;
    }

    int sync() override {
        std::size_t i = 0;
        bool dobrze = true;
        while (i < oczekujace.size() && dobrze) {
            if (oczekujace[i] == '\033') {
                if (i + 1 == oczekujace.size()) {
                    break; // what follows comes with the next write
                }
                if (oczekujace[i + 1] == '[') {
                    const std::size_t koniec = koniecSekwencji(i);
                    if (koniec == std::string::npos) {
                        break;
                    }
                    const std::string parametry = oczekujace.substr(i + 2, koniec - i - 2);
                    if (oczekujace[koniec] == 'm' &&
                        parametry.find_first_not_of("0123456789;:") == std::string::npos) {
                        zastosujSgr(parametry);
                        i = koniec + 1;
                        continue;
                    }
                }
                // Any other sequence is no order to the console: its ESC is shown, the rest
                // is text.
                dobrze = pisz("\033", 1);
                ++i;
                continue;
            }
            const std::size_t esc = oczekujace.find('\033', i + 1);
            std::size_t koniecTekstu = esc == std::string::npos ? oczekujace.size() : esc;
            if (esc == std::string::npos) {
                koniecTekstu = calychZnakow(i, koniecTekstu);
            }
            if (koniecTekstu == i) {
                break;
            }
            dobrze = pisz(oczekujace.data() + i, koniecTekstu - i);
            i = koniecTekstu;
        }
        oczekujace.erase(0, i);
        return dobrze ? 0 : -1;
    }

private:
    // Where the sequence "ESC [ parameters final" that starts at i ends; npos while it is not
    // complete.
    std::size_t koniecSekwencji(std::size_t i) const {
        for (std::size_t k = i + 2; k < oczekujace.size(); ++k) {
            const char znak = oczekujace[k];
            if (znak >= 0x40 && znak <= 0x7E) {
                return k;
            }
        }
        return std::string::npos;
    }

    // The end of the whole UTF-8 characters between `od` and `doZnaku`: a character cut short at
    // the end waits for its rest.
    std::size_t calychZnakow(std::size_t od, std::size_t doZnaku) const {
        std::size_t poczatek = doZnaku;
        for (std::size_t wstecz = 0; wstecz < 3 && poczatek > od; ++wstecz) {
            const auto bajt = static_cast<unsigned char>(oczekujace[poczatek - 1]);
            if ((bajt & 0xC0U) != 0x80U) {
                const std::size_t dlugosc = bajt >= 0xF0U   ? 4
                                            : bajt >= 0xE0U ? 3
                                            : bajt >= 0xC0U ? 2
                                                            : 1;
                return doZnaku - (poczatek - 1) < dlugosc ? poczatek - 1 : doZnaku;
            }
            --poczatek;
        }
        return doZnaku;
    }

    void zastosujSgr(const std::string &parametry) {
        std::size_t i = 0;
        do {
            const std::size_t srednik = parametry.find(';', i);
            // The parameter's number: its digits up to a ':' that begins a sub-parameter,
            // capped (the sequence holds only digits, ';' and ':').
            int n = 0;
            for (std::size_t k = i; k < std::min(srednik, parametry.size()) &&
                                    parametry[k] >= '0' && parametry[k] <= '9';
                 ++k) {
                n = std::min(n * 10 + (parametry[k] - '0'), 1000);
            }
            if (n == 0) {
                atrybuty = poczatkowe;
            } else if (n == 1) {
                atrybuty |= FOREGROUND_INTENSITY;
            } else if (n >= 30 && n <= 37) {
                atrybuty = static_cast<WORD>((atrybuty & ~0x07U) | kolorKonsoli(n - 30));
            } else if (n >= 40 && n <= 47) {
                atrybuty = static_cast<WORD>((atrybuty & ~0x70U) |
                                             static_cast<unsigned>(kolorKonsoli(n - 40) << 4U));
            }
            i = srednik == std::string::npos ? parametry.size() : srednik + 1;
        } while (i < parametry.size());
        SetConsoleTextAttribute(uchwyt, atrybuty);
    }

    bool pisz(const char *tekst, std::size_t ile) {
        const std::wstring szeroki = naEkran(std::string_view(tekst, ile));
        DWORD zapisane = 0;
        return szeroki.empty() ||
               (WriteConsoleW(uchwyt, szeroki.data(), static_cast<DWORD>(szeroki.size()), &zapisane,
                              nullptr) != 0 &&
                zapisane == szeroki.size());
    }

    HANDLE uchwyt;
    WORD poczatkowe;
    WORD atrybuty = poczatkowe;
    std::string oczekujace;
};

// Standard input on a console: keys read with ReadConsoleW, a line at a time as the console
// gives them, as UTF-8, with a line's CR LF made LF as a text stream makes it. A Ctrl+Z at the
// start of a line ends the input, as it does for text streams on Windows.
class WejscieKonsoli : public std::streambuf {
public:
    explicit WejscieKonsoli(HANDLE konsola) : uchwyt(konsola) {}

protected:
    int_type underflow() override {
        if (gptr() < egptr()) {
            return traits_type::to_int_type(*gptr());
        }
        if (koniec) {
            return traits_type::eof();
        }
        bufor.clear();
        while (bufor.empty()) {
            // A line typed or pasted comes in reads of at most 512 units: a character of two
            // (an emoji) may be cut between two of them.
            wchar_t znaki[512];
            DWORD przeczytane = 0;
            if (ReadConsoleW(uchwyt, znaki, 512, &przeczytane, nullptr) == 0 || przeczytane == 0) {
                koniec = true;
                bufor = utf16.koniec();
                if (bufor.empty()) {
                    return traits_type::eof();
                }
                break;
            }
            std::u16string jednostki(znaki, znaki + przeczytane);
            std::string tekst = utf16.dodaj(jednostki.data(), jednostki.size());
            if (poczatekLinii && !tekst.empty() && tekst[0] == '\x1A') {
                koniec = true;
                return traits_type::eof();
            }
            // A CR at the end of what was read may be the first half of a CR LF.
            if (zawieszonyCr && (tekst.empty() || tekst[0] != '\n')) {
                bufor.push_back('\r');
            }
            zawieszonyCr = !tekst.empty() && tekst.back() == '\r';
            if (zawieszonyCr) {
                tekst.pop_back();
            }
            for (std::size_t i = 0; i < tekst.size(); ++i) {
                if (tekst[i] == '\r' && i + 1 < tekst.size() && tekst[i + 1] == '\n') {
                    continue;
                }
                bufor.push_back(tekst[i]);
            }
            poczatekLinii = !bufor.empty() && bufor.back() == '\n';
        }
        setg(bufor.data(), bufor.data(), bufor.data() + bufor.size());
        return traits_type::to_int_type(*gptr());
    }

private:
    HANDLE uchwyt;
    std::string bufor;
    Utf16WKawalkach utf16;
    bool koniec = false;
    bool poczatekLinii = true;
    bool zawieszonyCr = false;
};

} // namespace

void przygotujSystem() {
    const HANDLE wejscie = GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE standardowe = GetStdHandle(STD_OUTPUT_HANDLE);
    const HANDLE bledy = GetStdHandle(STD_ERROR_HANDLE);
    const bool wejscieKonsoli = jestKonsola(wejscie);
    const bool wyjscieKonsoli = jestKonsola(standardowe);
    const bool bledyKonsoli = jestKonsola(bledy);
    // Decided now, before anything else can join the console.
    DWORD procesy[2] = {};
    samNaPoczatku = samNaKonsoli(GetConsoleProcessList(procesy, 2), wejscieKonsoli, wyjscieKonsoli);

    CONSOLE_SCREEN_BUFFER_INFO opis{};
    const HANDLE konsola = wyjscieKonsoli ? standardowe : bledyKonsoli ? bledy : nullptr;
    if (konsola != nullptr && GetConsoleScreenBufferInfo(konsola, &opis) != 0) {
        wyjscie = konsola;
        poczatkoweAtrybuty = opis.wAttributes;
        zapamietaneAtrybuty = true;
    }
    // The console's code page is left as it is: the text goes through WriteConsoleW and
    // ReadConsoleW as UTF-16, whatever the page, and a program ended from outside (Task Manager,
    // taskkill /F) would leave a page it set behind.
    if (konsola != nullptr) {
        (void)std::atexit(naKoniec);
        SetConsoleCtrlHandler(przyZamknieciu, TRUE);
    }
    // The stream buffers live as long as the streams that use them, to the end of the process.
    if (wyjscieKonsoli) {
        static WyjscieKonsoli naWyjscie(standardowe, poczatkoweAtrybuty);
        std::cout.rdbuf(&naWyjscie);
    }
    if (bledyKonsoli) {
        static WyjscieKonsoli naBledy(bledy, poczatkoweAtrybuty);
        std::cerr.rdbuf(&naBledy);
    }
    if (wejscieKonsoli) {
        static WejscieKonsoli zKonsoli(wejscie);
        std::cin.rdbuf(&zKonsoli);
    }
}

bool naTerminalu() {
    return jestKonsola(GetStdHandle(STD_OUTPUT_HANDLE));
}

bool zTerminala() {
    return jestKonsola(GetStdHandle(STD_INPUT_HANDLE));
}

bool oknoTylkoDlaProgramu() {
    // cmd.exe, PowerShell and Windows Terminal's shell share the console with the program.
    return samNaPoczatku;
}

std::string utf8(const wchar_t *tekst) {
    const int ile = WideCharToMultiByte(CP_UTF8, 0, tekst, -1, nullptr, 0, nullptr, nullptr);
    std::string wynik(static_cast<std::size_t>(ile > 0 ? ile : 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, tekst, -1, wynik.data(), ile, nullptr, nullptr);
    wynik.pop_back(); // the terminating zero
    return wynik;
}

void czekajNaEnter() {
    const HANDLE wejscie = GetStdHandle(STD_INPUT_HANDLE);
    // Keys typed ahead do not count: the wait is for an ENTER pressed after the message.
    FlushConsoleInputBuffer(wejscie);
    wchar_t znak = 0;
    DWORD przeczytane = 0;
    while (ReadConsoleW(wejscie, &znak, 1, &przeczytane, nullptr) != 0 && przeczytane == 1 &&
           znak != L'\r' && znak != L'\n') {
    }
}

} // namespace konsola
