/* Preloaded into a game under bench/start_times.py: at the first SDL_RenderPresent that has drawn, writes
 * the monotonic time and the peak resident memory so far to the file FIRST_PRESENT_FILE names, so the first
 * window frame is timed in any build of the game without the game's help. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

void SDL_RenderPresent(void* renderer) {
  static void (*real)(void*);
  static int done;
  if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_RenderPresent");
  real(renderer);
  if (done) return;
  done = 1;
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  long peak = 0;
  FILE* status = fopen("/proc/self/status", "r");
  if (status) {
    char line[256];
    while (fgets(line, sizeof line, status))
      if (strncmp(line, "VmHWM:", 6) == 0) peak = strtol(line + 6, NULL, 10);
    fclose(status);
  }
  const char* file = getenv("FIRST_PRESENT_FILE");
  FILE* out = file ? fopen(file, "w") : NULL;
  if (out) {
    fprintf(out, "%ld.%09ld %ld\n", (long)now.tv_sec, now.tv_nsec, peak);
    fclose(out);
  }
}
