/* Renders every SVG under a folder through SDL2_image, the reader the game itself uses,
 * and saves each as PNG for a look. Fails when a picture does not load, draws nothing,
 * disagrees with its declared size, or uses constructs that reader does not draw.
 *
 * Build and run: tools/art/check_svgs.sh [sprites-dir] [out-dir]
 */
#include <SDL.h>
#include <SDL_image.h>
#include <dirent.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

static int failures = 0;
static int checked = 0;

/* Returns a heap buffer the caller frees, or NULL when opening, allocating or reading in full
   fails. The extra byte holds the terminator that strstr and atoi rely on. */
static char *read_all(const char *path) {
  FILE *f = fopen(path, "rb");
  if (!f) return NULL;
  fseek(f, 0, SEEK_END);
  long n = ftell(f);
  fseek(f, 0, SEEK_SET);
  char *buf = malloc((size_t)n + 1);
  if (!buf || fread(buf, 1, (size_t)n, f) != (size_t)n) {
    fclose(f);
    free(buf);
    return NULL;
  }
  buf[n] = 0;
  fclose(f);
  return buf;
}

/* Things the game's SVG reader skips or draws wrongly. */
static const char *banned[] = {"<text", "<filter", "<mask", "<clipPath", "<style", "<use", "<image",
                               "x2=\"1\"", "y2=\"1\"", NULL};

/* Reads the number after the first match in the whole text, or gives -1, which no drawn size
   equals. The callers' leading space and quote matter: ' width="64"' yields 64, while
   stroke-width="2" is passed over. */
static int attr_int(const char *svg, const char *name) {
  const char *p = strstr(svg, name);
  return p ? atoi(p + strlen(name)) : -1;
}

static void check_file(const char *path, const char *out_path) {
  ++checked;
  /* Snapshot of the running total, so the summary line judges this picture alone. */
  const int failures_before = failures;
  char *svg = read_all(path);
  if (!svg) {
    printf("FAIL %s: cannot read\n", path);
    ++failures;
    return;
  }
  for (const char **b = banned; *b; ++b) {
    if (strstr(svg, *b)) {
      printf("FAIL %s: uses %s\n", path, *b);
      ++failures;
    }
  }
  int w = attr_int(svg, " width=\""), h = attr_int(svg, " height=\"");
  free(svg);

  SDL_Surface *s = IMG_Load(path);
  if (!s) {
    printf("FAIL %s: %s\n", path, IMG_GetError());
    ++failures;
    return;
  }
  /* RGBA32 fixes the byte order as R, G, B, A on any machine, which is why the loop finds alpha at
     x * 4 + 3. */
  SDL_Surface *rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  long painted = 0;
  for (int y = 0; y < rgba->h; ++y) {
    /* Rows are stepped by pitch, in bytes, since a row may be padded beyond w * 4. */
    const Uint8 *row = (const Uint8 *)rgba->pixels + y * rgba->pitch;
    /* Nearly transparent pixels do not count: alpha 8 adds 0, alpha 9 adds 1. */
    for (int x = 0; x < rgba->w; ++x) painted += row[x * 4 + 3] > 8;
  }
  double cover = 100.0 * (double)painted / ((double)rgba->w * rgba->h);
  if (rgba->w != w || rgba->h != h) {
    printf("FAIL %s: drawn %dx%d, declared %dx%d\n", path, rgba->w, rgba->h, w, h);
    ++failures;
  }
  if (painted == 0) {
    printf("FAIL %s: draws nothing\n", path);
    ++failures;
  }
  printf("%s %-52s %4dx%-4d %5.1f%% painted\n", failures == failures_before ? "ok  " : "BAD ", path, rgba->w, rgba->h,
         cover);
  if (IMG_SavePNG(rgba, out_path) != 0) {
    printf("FAIL %s: cannot save %s\n", path, out_path);
    ++failures;
  }
  SDL_FreeSurface(rgba);
}

static void walk(const char *dir, const char *out) {
  /* The result is ignored because the folder may already exist. Creating it before recursing gives
     subfolders their parent. */
  mkdir(out, 0755);
  DIR *d = opendir(dir);
  if (!d) return;
  struct dirent *e;
  while ((e = readdir(d))) {
    /* Skips hidden entries as well as "." and "..", which would make the recursion loop. */
    if (e->d_name[0] == '.') continue;
    char in[4096], dst[4096];
    snprintf(in, sizeof in, "%s/%s", dir, e->d_name);
    struct stat st;
    if (stat(in, &st) != 0) continue;
    if (S_ISDIR(st.st_mode)) {
      snprintf(dst, sizeof dst, "%s/%s", out, e->d_name);
      walk(in, dst);
      continue;
    }
    size_t n = strlen(e->d_name);
    /* At least one character must precede ".svg", and the length test runs first so n - 4 cannot
       wrap. "a.svg" has n = 5 and becomes "a.png". */
    if (n < 5 || strcmp(e->d_name + n - 4, ".svg") != 0) continue;
    snprintf(dst, sizeof dst, "%s/%.*s.png", out, (int)(n - 4), e->d_name);
    check_file(in, dst);
  }
  closedir(d);
}

int main(int argc, char **argv) {
  const char *dir = argc > 1 ? argv[1] : "assets/sprites";
  const char *out = argc > 2 ? argv[2] : "/tmp/art-preview";
  /* No SDL subsystem is requested, as the work is on surfaces in memory. IMG_Init returns the
     formats it loaded, so 0 means no PNG support. */
  if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
    fprintf(stderr, "SDL start failed: %s\n", SDL_GetError());
    return 2;
  }
  walk(dir, out);
  printf("%d pictures checked, %d problems\n", checked, failures);
  IMG_Quit();
  SDL_Quit();
  /* Exit status is 1 for any recorded problem, kept apart from 2 for a failed start. */
  return failures ? 1 : 0;
}
