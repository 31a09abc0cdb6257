// Writing a mended question file so that no crash, full disk or missing right ever leaves it
// half-written: the original bytes saved beside it first, the new text written in full to a
// file of its own in the same folder, flushed to the disk, and only then put in its place.
#ifndef ZAPIS_H
#define ZAPIS_H

#include <string>

namespace sprawdzanie {

// Replaces the contents of file `nazwa` with `nowa`, after saving `stara`, its bytes as they
// were, as `nazwa`.bak (an older one is replaced). The permission bits stay; a symbolic link
// stays a link, and its target is replaced. On failure the file is as it was; the reason is
// returned, in Polish. Empty on success.
std::string zastapPlik(const std::string &nazwa, const std::string &nowa, const std::string &stara);

// Standard input and output as bytes, with no line-end translation (it matters on Windows).
void strumienieBinarne();

} // namespace sprawdzanie

#endif
