/* The floor for mending a file: a plain C program, linked statically, that reads a file once
 * and writes it twice, to a backup and to a new file, each flushed to the disk, then puts the
 * new one in its place, as a careful mend must at least do. Error handling is left out; it is
 * only ever run on the benchmark's own files.
 *
 * usage: mend_floor FILE */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static char piece[112 * 1024];

int main(int argc, char **argv) {
    if (argc != 2) {
        return 2;
    }
    char backup[4096];
    char fresh[4096];
    snprintf(backup, sizeof backup, "%s.bak", argv[1]);
    snprintf(fresh, sizeof fresh, "%s.new", argv[1]);
    int in = open(argv[1], O_RDONLY);
    int out[2] = {open(backup, O_WRONLY | O_CREAT | O_TRUNC, 0644),
                  open(fresh, O_WRONLY | O_CREAT | O_TRUNC, 0644)};
    ssize_t n;
    while ((n = read(in, piece, sizeof piece)) > 0) {
        for (int i = 0; i < 2; ++i) {
            if (write(out[i], piece, (size_t)n) != n) {
                return 1;
            }
        }
    }
    for (int i = 0; i < 2; ++i) {
        fsync(out[i]);
        close(out[i]);
    }
    close(in);
    rename(fresh, argv[1]);
    return 0;
}
