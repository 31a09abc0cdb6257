/* Runs a command REPEAT times in a row, standard input from a file and standard output to
 * /dev/null, and prints the wall time of all runs in microseconds and the largest peak
 * resident set size of one run in KiB:  "<microseconds> <KiB>".
 *
 * usage: measure REPEAT STDIN_FILE COMMAND [ARG...]
 *
 * A small static C launcher keeps its own memory out of the children's peak figures. */
#define _GNU_SOURCE
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char **environ;

static long long now_us(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000 + t.tv_nsec / 1000;
}

int main(int argc, char **argv) {
    if (argc < 4) {
        fprintf(stderr, "usage: measure REPEAT STDIN_FILE COMMAND [ARG...]\n");
        return 2;
    }
    int repeat = atoi(argv[1]);
    long max_kib = 0;
    long long total = 0;
    for (int i = 0; i < repeat; ++i) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, argv[2], O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        long long start = now_us();
        pid_t pid;
        if (posix_spawn(&pid, argv[3], &actions, NULL, argv + 3, environ) != 0) {
            perror(argv[3]);
            return 2;
        }
        int status;
        struct rusage usage;
        if (wait4(pid, &status, 0, &usage) < 0) {
            perror("wait4");
            return 2;
        }
        total += now_us() - start;
        posix_spawn_file_actions_destroy(&actions);
        if (!WIFEXITED(status)) {
            fprintf(stderr, "%s did not exit normally\n", argv[3]);
            return 2;
        }
        if (usage.ru_maxrss > max_kib)
            max_kib = usage.ru_maxrss;
    }
    printf("%lld %ld\n", total, max_kib);
    return 0;
}
