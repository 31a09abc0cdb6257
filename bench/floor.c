/* The floor for the start-up comparison: a plain C program, linked statically, that reads
 * quiz.txt five times and writes the same dialogue as the quiz. Error handling and CR LF
 * are left out; it is only ever run on the benchmark's own well-formed file. */
#include <ctype.h>
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static char file[1 << 16];

static void say(const char *s, size_t n) {
    fwrite(s, 1, n, stdout);
}

#define TEXT(s) s, sizeof s - 1

static void line(const char *s, size_t n) {
    say(s, n);
    say(TEXT("\n"));
    fflush(stdout);
}

int main(void) {
    int points = 0;
    line(TEXT("\n\033[1;36;40m======= QUIZ =======\033[0m"));
    line(TEXT("\033[1;30;40mUdziel odpowiedzi: A / B / C / D\033[0m"));
    for (int q = 0; q < 5; ++q) {
        int fd = open("quiz.txt", O_RDONLY);
        size_t len = 0;
        ssize_t got;
        while ((got = read(fd, file + len, sizeof file - len)) > 0)
            len += (size_t)got;
        close(fd);
        const char *fields[6] = {0};
        size_t sizes[6] = {0};
        const char *p = file, *end = file + len;
        for (int l = 0; p < end; ++l) {
            const char *nl = memchr(p, '\n', (size_t)(end - p));
            if (!nl)
                nl = end;
            if (l >= 7 * q && l < 7 * q + 6) {
                fields[l - 7 * q] = p;
                sizes[l - 7 * q] = (size_t)(nl - p);
            }
            p = nl + 1;
        }
        line(TEXT(""));
        say(TEXT("\033[1;33;40m"));
        say(fields[0], sizes[0]);
        line(TEXT("\033[0m"));
        for (int a = 1; a <= 4; ++a)
            line(fields[a], sizes[a]);
        line(TEXT("----------------"));
        say(TEXT("Odpowied\xc5\xba: "));
        fflush(stdout);
        char token[64];
        if (scanf("%63s", token) == 1) {
            for (char *c = token; *c; ++c)
                *c = (char)toupper((unsigned char)*c);
            if (strlen(token) == sizes[5] && memcmp(token, fields[5], sizes[5]) == 0)
                ++points;
        }
    }
    printf("\nZdobyta ilo\xc5\x9b\xc4\x87 punkt\xc3\xb3w: \033[1;32;40m%d\033[0m.\n", points);
    fflush(stdout);
    line(TEXT("\nNaci\xc5\x9bnij ENTER, aby zako\xc5\x84\x63zy\xc4\x87..."));
    getchar();
    getchar();
    return 0;
}
