/* Drops files onto an X window as a file manager does, through the X drag
 * and drop protocol (XDND): the way files dragged from a desktop reach a
 * Wine window, which Wine hands on as WM_DROPFILES to a window that accepts
 * files, with the drop's point.
 *
 *   xdnd_drop WINDOW X Y PATH...   drops the files (Unix paths) onto the X
 *                                  window WINDOW at the root point X Y.
 * Exits with 0 when the target took the drop, 1 when it refused it, 2 on
 * a timeout or a bad argument. A native X11 program, built by the test. */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/select.h>
#include <time.h>

static Display *display;
static Window source, target;
static Atom aware, selection, enter, position, status, drop, finished, actionCopy, uriList;

static void tell(Atom type, long l1, long l2, long l3, long l4) {
    XEvent event;
    memset(&event, 0, sizeof event);
    event.xclient.type = ClientMessage;
    event.xclient.window = target;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = (long)source;
    event.xclient.data.l[1] = l1;
    event.xclient.data.l[2] = l2;
    event.xclient.data.l[3] = l3;
    event.xclient.data.l[4] = l4;
    XSendEvent(display, target, False, NoEventMask, &event);
    XFlush(display);
}

int main(int argc, char **argv) {
    if (argc < 5) return 2;
    display = XOpenDisplay(NULL);
    if (!display) return 2;
    target = (Window)strtoul(argv[1], NULL, 0);
    const int x = atoi(argv[2]), y = atoi(argv[3]);
    aware = XInternAtom(display, "XdndAware", False);
    selection = XInternAtom(display, "XdndSelection", False);
    enter = XInternAtom(display, "XdndEnter", False);
    position = XInternAtom(display, "XdndPosition", False);
    status = XInternAtom(display, "XdndStatus", False);
    drop = XInternAtom(display, "XdndDrop", False);
    finished = XInternAtom(display, "XdndFinished", False);
    actionCopy = XInternAtom(display, "XdndActionCopy", False);
    uriList = XInternAtom(display, "text/uri-list", False);

    /* The files as the URI list a file manager offers. */
    size_t size = 1;
    for (int i = 4; i < argc; ++i) size += strlen(argv[i]) + 9;
    char *uris = malloc(size);
    uris[0] = '\0';
    for (int i = 4; i < argc; ++i) {
        strcat(uris, "file://");
        strcat(uris, argv[i]);
        strcat(uris, "\r\n");
    }

    source = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    XSetSelectionOwner(display, selection, source, CurrentTime);
    /* The version the target speaks, from its XdndAware property. */
    Atom type;
    int format;
    unsigned long count, after;
    unsigned char *data = NULL;
    long version = 5;
    if (XGetWindowProperty(display, target, aware, 0, 1, False, XA_ATOM, &type, &format, &count, &after, &data) !=
            Success ||
        count == 0) {
        fprintf(stderr, "the window is not XdndAware\n");
        return 2;
    }
    if (*(Atom *)data < (Atom)version) version = (long)*(Atom *)data;
    XFree(data);

    tell(enter, version << 24, (long)uriList, None, None);
    tell(position, 0, ((long)x << 16) | (y & 0xFFFF), CurrentTime, (long)actionCopy);
    int accepted = -1;
    const time_t deadline = time(NULL) + 30;
    while (time(NULL) < deadline) {
        if (!XPending(display)) {
            fd_set fds;
            FD_ZERO(&fds);
            FD_SET(ConnectionNumber(display), &fds);
            struct timeval wait = {0, 100000};
            select(ConnectionNumber(display) + 1, &fds, NULL, NULL, &wait);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type == SelectionRequest) {
            XSelectionRequestEvent *request = &event.xselectionrequest;
            XEvent answer;
            memset(&answer, 0, sizeof answer);
            answer.xselection.type = SelectionNotify;
            answer.xselection.requestor = request->requestor;
            answer.xselection.selection = request->selection;
            answer.xselection.target = request->target;
            answer.xselection.time = request->time;
            answer.xselection.property = None;
            if (request->target == uriList) {
                XChangeProperty(display, request->requestor, request->property, uriList, 8, PropModeReplace,
                                (unsigned char *)uris, (int)strlen(uris));
                answer.xselection.property = request->property;
            }
            XSendEvent(display, request->requestor, False, NoEventMask, &answer);
            XFlush(display);
        } else if (event.type == ClientMessage && event.xclient.message_type == status && accepted < 0) {
            accepted = (event.xclient.data.l[1] & 1) != 0;
            if (!accepted) break;
            tell(drop, 0, CurrentTime, None, None);
        } else if (event.type == ClientMessage && event.xclient.message_type == finished) {
            printf("finished\n");
            return 0;
        }
    }
    if (accepted == 0) {
        printf("refused\n");
        return 1;
    }
    fprintf(stderr, "no answer from the window\n");
    return 2;
}
