/* How many frames a window presents while it is dragged: the left button is
 * pressed at a point of its title bar through XTest, as a mouse's would be,
 * the pointer moved in even steps over a given time, and released; the X
 * server's damage reports on the window, one per presented image, are
 * counted from the press to the release, less one for each step at which
 * the window moved (a move is reported as damage too; several frames
 * between two steps count, so this is a close count, not an exact one).
 * Without a window manager, Wine
 * draws the frame and runs the move loop of Windows inside the program's
 * window procedure, as Windows does: a program whose frames come only from
 * its own loop presents none until the drop.
 *
 * Usage: drag_frames_probe LABEL WINDOW X Y DX DY MS STEPS [START]
 *   LABEL   names the figure: drag_frames_LABEL
 *   WINDOW  the X window whose frames are counted (decimal or 0x hex)
 *   X Y     the screen point pressed (on the window's title bar)
 *   START   a shell command run once the button is down, which starts the
 *           move loop as a press on the title bar does (for a window whose
 *           title bar is not on the screen: Wine without a window manager
 *           draws none); the count starts when it has returned
 *   DX DY   how far the pointer moves in all
 *   MS      over how many milliseconds, in STEPS even steps
 * Prints the window's place before and after (a drag that did not take
 * moves nothing) and the count as a "figure" line. A native Linux program. */
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static void sleepMs(int ms) {
    struct timespec t = {ms / 1000, (long)(ms % 1000) * 1000000L};
    nanosleep(&t, NULL);
}

static int countDamage(Display* display, int damageEvent, Damage damage) {
    int frames = 0;
    while (XPending(display)) {
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == damageEvent + XDamageNotify && !((XDamageNotifyEvent*)&event)->more) ++frames;
    }
    XDamageSubtract(display, damage, None, None);
    return frames;
}

static void place(Display* display, Window window, int* x, int* y) {
    Window child;
    XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, x, y, &child);
}

int main(int argc, char** argv) {
    if (argc != 9 && argc != 10) {
        fprintf(stderr, "usage: drag_frames_probe LABEL WINDOW X Y DX DY MS STEPS [START]\n");
        return 2;
    }
    Display* display = XOpenDisplay(NULL);
    if (!display) return 1;
    const char* label = argv[1];
    const Window window = (Window)strtoul(argv[2], NULL, 0);
    const int x = atoi(argv[3]), y = atoi(argv[4]), dx = atoi(argv[5]), dy = atoi(argv[6]);
    const int ms = atoi(argv[7]), steps = atoi(argv[8]);
    int eventBase = 0, errorBase = 0, major = 0, minor = 0, damageEvent = 0;
    if (!XTestQueryExtension(display, &eventBase, &errorBase, &major, &minor) ||
        !XDamageQueryExtension(display, &damageEvent, &errorBase)) {
        fprintf(stderr, "drag_frames_probe: the X server lacks XTest or Damage\n");
        return 1;
    }
    const Damage damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    int beforeX = 0, beforeY = 0, afterX = 0, afterY = 0;
    place(display, window, &beforeX, &beforeY);
    XTestFakeMotionEvent(display, -1, x, y, CurrentTime);
    XSync(display, False);
    sleepMs(100);
    countDamage(display, damageEvent, damage);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    XSync(display, False);
    if (argc == 10) {
        if (system(argv[9]) != 0) fprintf(stderr, "drag_frames_probe: '%s' failed\n", argv[9]);
        sleepMs(200);  /* the posted command reaches the window */
        XSync(display, False);
    }
    countDamage(display, damageEvent, damage);
    /* Each move of the window is reported as damage too: the steps at which
     * the window stood somewhere new are taken off the count. */
    int reports = 0, moves = 0, lastX = beforeX, lastY = beforeY;
    for (int step = 1; step <= steps; ++step) {
        sleepMs(ms / steps);
        XTestFakeMotionEvent(display, -1, x + dx * step / steps, y + dy * step / steps, CurrentTime);
        XSync(display, False);
        reports += countDamage(display, damageEvent, damage);
        int nowX = 0, nowY = 0;
        place(display, window, &nowX, &nowY);
        if (nowX != lastX || nowY != lastY) ++moves;
        lastX = nowX, lastY = nowY;
    }
    XSync(display, False);
    reports += countDamage(display, damageEvent, damage);
    const int frames = reports > moves ? reports - moves : 0;
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XSync(display, False);
    sleepMs(300);
    place(display, window, &afterX, &afterY);
    printf("window at %d,%d before the drag, %d,%d after; %d damage reports, %d moves\n", beforeX, beforeY, afterX,
           afterY, reports, moves);
    printf("figure\tdrag_frames_%s\t%d\tframes in %d ms\n", label, frames, ms);
    XDamageDestroy(display, damage);
    XCloseDisplay(display);
    return 0;
}
