/* How long a window takes to show a key: the key goes in through XTest, as
 * a keyboard's would, and the window's pixels in one rectangle are read back
 * with XGetImage each time the X server reports drawing on the window
 * (Damage), until they differ from what they were before the key. The probe
 * sleeps in between: reading without pause, as it first did, took one of a
 * 2-core machine's cores from the window it measured. Black-box: it works on
 * any X window, the real launcher under Wine and a bare window alike;
 * compare two windows only with the same rectangle in the same run (reading
 * a larger rectangle takes longer).
 *
 * Before each key the rectangle must have stood still for a while (so the
 * answer to the key before is over). After each key the probe also counts
 * the frames the window presented for it: the X server's damage reports on
 * the window, one per presented image, until none came for QUIET_MS; and in
 * which of them the change was first seen (a damage report reaches the probe
 * about when the pixels do, so this is a close count, not an exact one).
 *
 * Usage: key_pixel_probe LABEL WINDOW X Y W H ROUNDS KEY...
 *   LABEL   names the figures: key_to_pixel_LABEL_ms, key_frames_LABEL,
 *           key_change_frame_LABEL
 *   WINDOW  the X window (decimal or 0x hex); the keys go to whatever has
 *           the keyboard, which should be that window
 *   X Y W H the rectangle, in the window's pixels
 *   KEY...  key names (XStringToKeysym: m, BackSpace), used in turn
 * Prints one line per key, then the medians as "figure" lines. A native
 * Linux program: scripts/bench.sh builds it with the system's compiler. */
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

enum { STILL_MS = 300, QUIET_MS = 200, ANSWER_DEADLINE_MS = 5000, FALLBACK_POLL_MS = 50 };

static double nowMs(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

static void sleepMs(int ms) {
    struct timespec t = {ms / 1000, (long)(ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

typedef struct {
    Display* display;
    Window window;
    int x, y, w, h;
    int damageEvent;
    Damage damage;
} Probe;

/* The rectangle's pixels, in a buffer the caller frees; NULL if the window is gone. */
static char* grab(const Probe* p, size_t* size) {
    XImage* image = XGetImage(p->display, p->window, p->x, p->y, (unsigned)p->w, (unsigned)p->h, AllPlanes, ZPixmap);
    if (!image) return NULL;
    *size = (size_t)image->bytes_per_line * (size_t)image->height;
    char* copy = malloc(*size);
    if (copy) memcpy(copy, image->data, *size);
    XDestroyImage(image);
    return copy;
}

/* Damage reports waiting now; each ends with one whose "more" is false. */
static int takeDamage(const Probe* p) {
    int frames = 0;
    while (XPending(p->display)) {
        XEvent event;
        XNextEvent(p->display, &event);
        if (event.type == p->damageEvent + XDamageNotify && !((XDamageNotifyEvent*)&event)->more) ++frames;
    }
    XDamageSubtract(p->display, p->damage, None, None);
    return frames;
}

/* Sleeps until a damage report is waiting, or at most TIMEOUT_MS (then the
 * pixels are read anyway, should a drawing go unreported); 0 if the display
 * is gone. */
static int waitForDamage(const Probe* p, int timeoutMs) {
    if (XPending(p->display)) return 1;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(ConnectionNumber(p->display), &readable);
    struct timeval timeout = {timeoutMs / 1000, (timeoutMs % 1000) * 1000};
    return select(ConnectionNumber(p->display) + 1, &readable, NULL, NULL, &timeout) >= 0;
}

/* Waits until the rectangle stood still for STILL_MS; 0 after 10 s without. */
static int waitStill(const Probe* p) {
    size_t size = 0, nextSize = 0;
    char* last = grab(p, &size);
    double since = nowMs();
    const double deadline = since + 10000;
    while (last && nowMs() < deadline) {
        sleepMs(10);
        char* next = grab(p, &nextSize);
        if (!next) break;
        if (nextSize != size || memcmp(next, last, size) != 0) {
            since = nowMs();
            free(last);
            last = next;
            size = nextSize;
        } else {
            free(next);
            if (nowMs() - since >= STILL_MS) {
                free(last);
                return 1;
            }
        }
    }
    free(last);
    return 0;
}

static int compareDoubles(const void* a, const void* b) {
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

static double median(double* values, int count) {
    if (count == 0) return -1;
    qsort(values, (size_t)count, sizeof *values, compareDoubles);
    return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv) {
    if (argc < 9) {
        fprintf(stderr, "usage: key_pixel_probe LABEL WINDOW X Y W H ROUNDS KEY...\n");
        return 2;
    }
    Probe p;
    const char* label = argv[1];
    p.display = XOpenDisplay(NULL);
    if (!p.display) return 1;
    p.window = (Window)strtoul(argv[2], NULL, 0);
    p.x = atoi(argv[3]), p.y = atoi(argv[4]), p.w = atoi(argv[5]), p.h = atoi(argv[6]);
    const int rounds = atoi(argv[7]);
    const int keyCount = argc - 8;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(p.display, &eventBase, &errorBase, &major, &minor) ||
        !XDamageQueryExtension(p.display, &p.damageEvent, &errorBase)) {
        fprintf(stderr, "key_pixel_probe: the X server lacks XTest or Damage\n");
        return 1;
    }
    p.damage = XDamageCreate(p.display, p.window, XDamageReportRawRectangles);

    double* times = calloc((size_t)rounds, sizeof *times);
    double* frames = calloc((size_t)rounds, sizeof *frames);
    double* changeFrames = calloc((size_t)rounds, sizeof *changeFrames);
    int answered = 0;
    for (int round = 0; round < rounds; ++round) {
        const char* keyName = argv[8 + round % keyCount];
        const KeyCode code = XKeysymToKeycode(p.display, XStringToKeysym(keyName));
        if (!waitStill(&p)) {
            fprintf(stderr, "key_pixel_probe: the window never stood still\n");
            break;
        }
        size_t size = 0, nextSize = 0;
        char* before = grab(&p, &size);
        if (!before) break;
        XSync(p.display, False);
        takeDamage(&p);
        const double start = nowMs();
        XTestFakeKeyEvent(p.display, code, True, CurrentTime);
        XTestFakeKeyEvent(p.display, code, False, CurrentTime);
        XFlush(p.display);
        double answer = -1;
        int presented = 0, changedIn = 0;
        while (nowMs() - start < ANSWER_DEADLINE_MS) {
            /* Asleep until the window is drawn on: reading the pixels without
             * pause would take a core from the window being measured. */
            if (!waitForDamage(&p, FALLBACK_POLL_MS)) break;
            presented += takeDamage(&p);
            char* now = grab(&p, &nextSize);
            if (!now) break;
            const int changed = nextSize != size || memcmp(now, before, size) != 0;
            free(now);
            if (changed) {
                answer = nowMs() - start;
                changedIn = presented; /* the frames presented up to the change */
                break;
            }
        }
        free(before);
        /* The frames for this key: damage reports until QUIET_MS passed without one. */
        double lastDamage = nowMs();
        while (nowMs() - lastDamage < QUIET_MS) {
            sleepMs(5);
            const int more = takeDamage(&p);
            if (more) {
                presented += more;
                lastDamage = nowMs();
            }
        }
        printf("%s key %-9s %7.1f ms  %d frames, the change in frame %d\n", label, keyName, answer, presented,
               changedIn);
        if (answer >= 0) {
            times[answered] = answer;
            frames[answered] = presented;
            changeFrames[answered] = changedIn;
            ++answered;
        }
    }
    printf("%s: %d of %d keys answered; rectangle %dx%d+%d+%d\n", label, answered, rounds, p.w, p.h, p.x, p.y);
    if (answered > 0) {
        printf("figure\tkey_to_pixel_%s_ms\t%.1f\tms\n", label, median(times, answered));
        printf("figure\tkey_frames_%s\t%.0f\tframes\n", label, median(frames, answered));
        printf("figure\tkey_change_frame_%s\t%.0f\tframe\n", label, median(changeFrames, answered));
    }
    fflush(stdout);
    XCloseDisplay(p.display);
    return answered == rounds ? 0 : 1;
}
