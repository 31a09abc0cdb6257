/*
 * Decides which mends may be made with no person asked. An edit is graded by its type, a mend by
 * its least sure edit, and what grades as Pewna is then checked against the file's view. That
 * check matters for ZostawLitere, whose grade ignores the line it changes.
 */
#include "naprawa.h"

#include "ksztalty.h"

#include <algorithm>

namespace quizCheck {

Pewnosc pewnosc(const Edycja &edycja) {
    return std::visit(
        [](const auto &e) {
            using T = std::decay_t<decltype(e)>;
            if constexpr (std::is_same_v<T, WstawPusta> || std::is_same_v<T, ZostawLitere>) {
                return Pewnosc::Pewna;
            } else if constexpr (std::is_same_v<T, UsunLinie>) {
                // An empty line goes unasked; whether a line of text goes is for a person to say.
                return e.cytat.empty() ? Pewnosc::Pewna : Pewnosc::Zgadywana;
            } else if constexpr (std::is_same_v<T, DopiszLinie>) {
                return Pewnosc::Slowa;
            } else {
                return Pewnosc::Zgadywana;
            }
        },
        edycja);
}

Pewnosc Naprawa::pewnosc() const {
    if (przekodowanie) {
        return Pewnosc::Pewna;
    }
    // Without this, the loop below would grade a mend with no edits as Pewna.
    if (edycje.empty()) {
        return Pewnosc::Slowa;
    }
    Pewnosc najmniej = Pewnosc::Pewna;
    for (const Edycja &e : edycje) {
        // Relies on the enum running from surest to least sure: Pewna and Zgadywana give
        // Zgadywana.
        najmniej = std::max(najmniej, quizCheck::pewnosc(e));
    }
    return najmniej;
}

bool stosujeSie(const Edycja &edycja, const WidokPliku &widok) {
    if (quizCheck::pewnosc(edycja) != Pewnosc::Pewna) {
        return false;
    }
    if (const auto *litera = std::get_if<ZostawLitere>(&edycja)) {
        const std::string *linia = widok.linia(litera->linia);
        if (linia == nullptr) {
            return false;
        }
        // A Cyrillic "В" also yields 'B', but literaOdpowiedzi() refuses look-alikes.
        const Ksztalt k = ksztaltLinii(*linia);
        return k.literaOdpowiedzi() && litera->litera == k.litera;
    }
    return true;
}

bool stosujeSie(const Naprawa &naprawa, const WidokPliku &widok) {
    if (naprawa.pusta() || naprawa.pewnosc() != Pewnosc::Pewna) {
        return false;
    }
    // True for no edits, so a re-encoding alone applies.
    return std::all_of(naprawa.edycje.begin(), naprawa.edycje.end(),
                       [&widok](const Edycja &e) { return stosujeSie(e, widok); });
}

} // namespace quizCheck
