/* The four-thread deflate limit of a PDF file's content: every FlateDecode
 * stream of the file is inflated, then the streams are deflated again at
 * zlib's default level by four threads, each with its own state reset
 * between streams (what the PDF writer's workers must do at the least).
 * Prints the line of the peers: "deflate", seconds of the deflating alone,
 * peak resident kilobytes, -, the deflated bytes, resident kilobytes at the
 * start.
 *
 *   deflate_limit file.pdf
 */
#define _GNU_SOURCE
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <time.h>
#include <zlib.h>

struct Stream {
  unsigned char *data;
  size_t length;
  size_t packed;
};

static struct Stream *streams;
static size_t stream_count;

static double now(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec + t.tv_nsec * 1e-9;
}

static void *deflate_share(void *arg) {
  const size_t first = (size_t)arg;
  z_stream z;
  memset(&z, 0, sizeof z);
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return NULL;
  size_t room = 0;
  unsigned char *out = NULL;
  for (size_t i = first; i < stream_count; i += 4) {
    const size_t need = streams[i].length + streams[i].length / 100 + 13;
    if (need > room) {
      free(out);
      room = need;
      out = malloc(room);
      if (!out) break;
    }
    deflateReset(&z);
    z.next_in = streams[i].data;
    z.avail_in = (uInt)streams[i].length;
    z.next_out = out;
    z.avail_out = (uInt)room;
    if (deflate(&z, Z_FINISH) == Z_STREAM_END) streams[i].packed = z.total_out;
  }
  free(out);
  deflateEnd(&z);
  return NULL;
}

int main(int argc, char **argv) {
  struct rusage ru;
  getrusage(RUSAGE_SELF, &ru);
  const long start_kb = ru.ru_maxrss;
  FILE *f = argc == 2 ? fopen(argv[1], "rb") : NULL;
  if (!f) {
    fprintf(stderr, "usage: %s file.pdf\n", argv[0]);
    return 2;
  }
  fseek(f, 0, SEEK_END);
  const long size = ftell(f);
  rewind(f);
  unsigned char *file = malloc((size_t)size + 1);
  if (!file || fread(file, 1, (size_t)size, f) != (size_t)size) return 1;
  fclose(f);
  file[size] = 0;
  size_t capacity = 1024;
  streams = malloc(capacity * sizeof *streams);
  const char *key = "/FlateDecode\n>>\nstream\n";
  const size_t key_length = strlen(key);
  unsigned char *at = file;
  z_stream z;
  memset(&z, 0, sizeof z);
  inflateInit(&z);
  while ((at = memmem(at, (size_t)(file + size - at), key, key_length)) != NULL) {
    at += key_length;
    size_t room = 1 << 16, length = 0;
    unsigned char *data = malloc(room);
    inflateReset(&z);
    z.next_in = at;
    z.avail_in = (uInt)(file + size - at);
    int r;
    do {
      if (length == room) data = realloc(data, room *= 2);
      z.next_out = data + length;
      z.avail_out = (uInt)(room - length);
      r = inflate(&z, Z_NO_FLUSH);
      length = room - z.avail_out;
    } while (r == Z_OK);
    if (stream_count == capacity) streams = realloc(streams, (capacity *= 2) * sizeof *streams);
    streams[stream_count].data = data;
    streams[stream_count].length = length;
    streams[stream_count++].packed = 0;
  }
  inflateEnd(&z);
  free(file);
  const double t0 = now();
  pthread_t threads[4];
  for (size_t k = 0; k < 4; ++k) pthread_create(&threads[k], NULL, deflate_share, (void *)k);
  for (size_t k = 0; k < 4; ++k) pthread_join(threads[k], NULL);
  const double seconds = now() - t0;
  long long packed = 0;
  for (size_t i = 0; i < stream_count; ++i) packed += (long long)streams[i].packed;
  getrusage(RUSAGE_SELF, &ru);
  printf("deflate %.4f %ld - %lld %ld\n", seconds, ru.ru_maxrss, packed, start_kb);
  return 0;
}
