// --diff: the change that --popraw would make, as a unified diff (as diff -u writes it), for
// those who read changes so or keep their files under version control.
#ifndef ROZNICA_H
#define ROZNICA_H

#include <ostream>
#include <streambuf>
#include <string>

namespace quizCheck {

// Writes the difference between the bytes of `przed` and of `po` (both read to their end) as
// hunks of a unified diff with three lines of context, headed "--- NAME" and "+++ NAME"; nothing
// where they are the same. Returns whether it wrote a change. For a terminal (`naEkran`) the lines
// of the file go through the placeholder rule of every message; otherwise they are written byte for
// byte, line ends too, so that patch can apply them.
bool wypiszRoznice(std::ostream &wyjscie, const std::string &nazwa, std::streambuf &przed,
                   std::streambuf &po, bool naEkran);

} // namespace quizCheck

#endif
