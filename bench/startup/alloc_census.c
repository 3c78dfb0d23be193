/* Who holds the heap at its peak: an LD_PRELOAD library that follows every
   allocation of 64 KiB or more, names the first library on its call stack
   that is not the C or C++ runtime, and at exit prints the live bytes of each
   at the moment the total was highest. Used by scripts/startup_bench.py
   --memory --census to tell the game's own buffers from the GL driver's.
     cc -O2 -shared -fPIC alloc_census.c -o alloc_census.so -ldl
     LD_PRELOAD=./alloc_census.so hushrun ...     (report on stderr) */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <execinfo.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

extern void* __libc_malloc(size_t);
extern void* __libc_calloc(size_t, size_t);
extern void* __libc_realloc(void*, size_t);
extern void __libc_free(void*);
extern void* __libc_memalign(size_t, size_t);

enum { kMin = 64 * 1024, kSlots = 1 << 16, kLibs = 256 };
struct Slot {
    void* p;
    size_t size;
    int lib;
};
static struct Slot slots[kSlots];
static char libName[kLibs][160];
static long long live[kLibs], atPeak[kLibs];
static long long total, peak;
static int libCount;
static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
static __thread int busy;

static int skip(const char* path) {
    return !path || strstr(path, "libc.so") || strstr(path, "libstdc++") || strstr(path, "libgcc") ||
           strstr(path, "alloc_census");
}

static const char* base(const char* path) { return strrchr(path, '/') ? strrchr(path, '/') + 1 : path; }

/* "library" of the first frame past the runtimes, then "<- function" of the
   first frame in the game's own libraries when the request came from there. */
static int callerLib(void) {
    void* frames[24];
    int n = backtrace(frames, 24);
    char found[160] = "?";
    int named = 0;
    for (int i = 1; i < n; ++i) {
        Dl_info info;
        if (!dladdr(frames[i], &info) || skip(info.dli_fname)) continue;
        const char* lib = base(info.dli_fname);
        int ours = strstr(lib, "libengine") || strstr(lib, "libgame") || strstr(lib, "hushrun");
        if (!named) {
            snprintf(found, sizeof found, "%s", lib);
            named = 1;
            if (!ours) continue;
        }
        if (ours) {
            size_t len = strlen(found);
            snprintf(found + len, sizeof found - len, " <- %.90s", info.dli_sname ? info.dli_sname : "?");
            break;
        }
    }
    for (int i = 0; i < libCount; ++i)
        if (strcmp(libName[i], found) == 0) return i;
    if (libCount == kLibs) return kLibs - 1;
    snprintf(libName[libCount], sizeof libName[0], "%s", found);
    return libCount++;
}

static void track(void* p, size_t size) {
    if (!p || size < kMin || busy) return;
    busy = 1;
    int lib = callerLib();
    pthread_mutex_lock(&lock);
    size_t h = ((size_t)p >> 4) & (kSlots - 1);
    for (int i = 0; i < kSlots && slots[h].p; ++i) h = (h + 1) & (kSlots - 1);
    slots[h] = (struct Slot){p, size, lib};
    live[lib] += (long long)size;
    total += (long long)size;
    if (total > peak) {
        peak = total;
        memcpy(atPeak, live, sizeof live);
    }
    pthread_mutex_unlock(&lock);
    busy = 0;
}

static void untrack(void* p) {
    if (!p) return;
    pthread_mutex_lock(&lock);
    size_t h = ((size_t)p >> 4) & (kSlots - 1);
    for (int i = 0; i < kSlots && slots[h].p; ++i, h = (h + 1) & (kSlots - 1)) {
        if (slots[h].p == p) {
            live[slots[h].lib] -= (long long)slots[h].size;
            total -= (long long)slots[h].size;
            /* Re-insert the rest of the run so lookups stay whole. */
            slots[h].p = NULL;
            for (size_t j = (h + 1) & (kSlots - 1); slots[j].p; j = (j + 1) & (kSlots - 1)) {
                struct Slot s = slots[j];
                slots[j].p = NULL;
                size_t k = ((size_t)s.p >> 4) & (kSlots - 1);
                while (slots[k].p) k = (k + 1) & (kSlots - 1);
                slots[k] = s;
            }
            break;
        }
    }
    pthread_mutex_unlock(&lock);
}

void* malloc(size_t n) {
    void* p = __libc_malloc(n);
    track(p, n);
    return p;
}
void* calloc(size_t a, size_t b) {
    void* p = __libc_calloc(a, b);
    track(p, a * b);
    return p;
}
void free(void* p) {
    untrack(p);
    __libc_free(p);
}
void* realloc(void* old, size_t n) {
    untrack(old);
    void* p = __libc_realloc(old, n);
    track(p, n);
    return p;
}
int posix_memalign(void** out, size_t align, size_t n) {
    void* p = __libc_memalign(align, n);
    if (!p) return 12;
    track(p, n);
    *out = p;
    return 0;
}
void* aligned_alloc(size_t align, size_t n) {
    void* p = __libc_memalign(align, n);
    track(p, n);
    return p;
}
void* memalign(size_t align, size_t n) {
    void* p = __libc_memalign(align, n);
    track(p, n);
    return p;
}

__attribute__((destructor)) static void report(void) {
    fprintf(stderr, "census: live blocks of 64 KiB or more at their peak, %.1f MiB:\n", peak / 1048576.0);
    for (int i = 0; i < libCount; ++i)
        if (atPeak[i] > 0) fprintf(stderr, "census: %8.1f MiB  %s\n", atPeak[i] / 1048576.0, libName[i]);
}
