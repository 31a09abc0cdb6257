// Text saved in another encoding than the quiz reads, written anew as UTF-8: UTF-16 in
// either byte order, and Windows-1250, the code page of Polish Windows.
#ifndef KODOWANIE_H
#define KODOWANIE_H

#include <optional>
#include <string>
#include <string_view>

namespace sprawdzanie {

// UTF-16 text (little or big endian, its byte-order mark dropped) as UTF-8; nothing when the
// bytes are not UTF-16 (an odd length, a surrogate without its pair).
std::optional<std::string> zUtf16(std::string_view bajty, bool littleEndian);

// Whether the text is Windows-1250 rather than UTF-8: bytes above 127 that make no UTF-8
// character, none that do, and each of them a character of that code page.
bool wygladaNaWindows1250(std::string_view bajty);

// Windows-1250 text as UTF-8.
std::string zWindows1250(std::string_view bajty);

} // namespace sprawdzanie

#endif
