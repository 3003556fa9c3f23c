/* Runs a command as a whole process and prints what it cost: wall seconds,
 * CPU seconds (user and system, all its threads) and peak resident kilobytes.
 * bench/peers.sh measures both sides of every workload with it.
 *
 *   measure command [arguments...]   ->   "wall cpu peak_kb" on stdout
 * The command's own standard output is discarded.
 */
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

int main(int argc, char **argv) {
  struct rusage ru;
  int status = 0;
  double t0;
  pid_t pid;
  if (argc < 2) {
    fprintf(stderr, "usage: %s command [arguments...]\n", argv[0]);
    return 2;
  }
  t0 = now();
  pid = fork();
  if (pid < 0) return 1;
  if (pid == 0) {
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0) dup2(null, 1);
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  if (wait4(pid, &status, 0, &ru) != pid) return 1;
  printf("%.4f %.4f %ld\n", now() - t0,
         ru.ru_utime.tv_sec + ru.ru_utime.tv_usec * 1e-6 + ru.ru_stime.tv_sec + ru.ru_stime.tv_usec * 1e-6,
         ru.ru_maxrss);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
