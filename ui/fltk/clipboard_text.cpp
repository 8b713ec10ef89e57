/*
 * Fetches text from the X11 clipboard in one blocking call with time limits, over a connection
 * separate from the toolkit's. receive_clipboard_text asks the owner to convert the selection into
 * a property of a private window, waits for the answer and reads that property. A large text may
 * come in increments, which receive_increments collects until an empty one arrives. The caller's
 * size limit is checked as the data comes in, and text that was cut short is never returned.
 */
#include "fltk/clipboard_text.h"

#include <FL/Fl.H>
#include <FL/x.H>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <sys/select.h>

#include <chrono>
#include <cstring>

namespace {

// How long the owner may take over one step of the transfer.
constexpr std::chrono::seconds kStepTimeout{10};
// The property is read in parts of this many 32-bit units (4 MB).
constexpr long kReadUnits = 1024 * 1024;

using Clock = std::chrono::steady_clock;

// A connection of its own, so that the toolkit never sees the transfer's
// events and the transfer never sees the toolkit's.
class Connection {
  public:
    Connection() : display_(XOpenDisplay(DisplayString(fl_display))) {
        if (display_ != nullptr) {
            window_ =
                XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 1, 1, 0, 0, 0);
            // Increments are announced by property changes, which X reports only to clients that
            // select them; SelectionNotify arrives without a mask.
            XSelectInput(display_, window_, PropertyChangeMask);
        }
    }
    ~Connection() {
        if (display_ != nullptr) {
            XDestroyWindow(display_, window_);
            XCloseDisplay(display_);
        }
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Display* display() const { return display_; }
    Window window() const { return window_; }
    Atom atom(const char* name) const { return XInternAtom(display_, name, False); }

    // The next event of `type` for the window; false when none came in time.
    template <typename Wanted>
    bool wait_for(int type, XEvent& event, Wanted wanted) {
        // The deadline is fixed once, so unrelated events do not extend the wait. Events that do
        // not match are taken off the queue and dropped.
        const Clock::time_point deadline = Clock::now() + kStepTimeout;
        XFlush(display_);
        for (;;) {
            // Xlib may already have read events into its own queue, where select cannot see them,
            // so the queue is emptied before sleeping on the socket.
            while (XPending(display_) > 0) {
                XNextEvent(display_, &event);
                if (event.type == type && event.xany.window == window_ && wanted(event)) {
                    return true;
                }
            }
            const auto left =
                std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
            if (left.count() <= 0) {
                return false;
            }
            fd_set readable;
            FD_ZERO(&readable);
            FD_SET(ConnectionNumber(display_), &readable);
            // Splits the time left into seconds and microseconds: 2500000 becomes 2 s and 500000
            // us.
            timeval wait{static_cast<time_t>(left.count() / 1000000),
                         static_cast<suseconds_t>(left.count() % 1000000)};
            // The result is not needed: after data, a timeout or a signal, the loop looks at the
            // queue and the deadline again.
            select(ConnectionNumber(display_) + 1, &readable, nullptr, nullptr, &wait);
        }
    }

  private:
    Display* display_;
    Window window_ = 0;
};

// present tells a property that exists but is empty from one that is not there at all.
struct Property {
    bool present = false;
    Atom type = None;
    std::string bytes;
};

// Reads the whole property in parts, and deletes it. False when it grows
// past the limit on the way.
bool read_property(Connection& c, Atom name, std::size_t limit, Property& out) {
    out = Property();
    long offset = 0;
    for (;;) {
        Atom type = None;
        int format = 0;
        unsigned long items = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(c.display(), c.window(), name, offset, kReadUnits, False,
                               AnyPropertyType, &type, &format, &items, &after, &data) != Success) {
            return true;
        }
        // Xlib reports the type None for a property that does not exist, so present stays false.
        if (type == None) {
            if (data != nullptr) {
                XFree(data);
            }
            return true;
        }
        out.present = true;
        out.type = type;
        // Xlib hands 32-bit items over as longs.
        const std::size_t bytes =
            format == 32 ? items * sizeof(long) : items * static_cast<std::size_t>(format / 8);
        // Checked before appending, so out never holds more than limit bytes. With 32-bit items
        // the count is of the longs in memory, 8 bytes each where long has 64 bits.
        if (out.bytes.size() + bytes > limit) {
            XFree(data);
            XDeleteProperty(c.display(), c.window(), name);
            return false;
        }
        out.bytes.append(reinterpret_cast<const char*>(data), bytes);
        XFree(data);
        // The offset counts 32-bit units whatever the format. A full part of 8-bit text is 4194304
        // bytes, which moves it on by 1048576; the division could lose a remainder only in the
        // last part, after which the loop ends.
        offset += static_cast<long>(format == 32 ? items : bytes / 4);
        if (after == 0) {
            break;
        }
    }
    // In an incremental transfer this deletion also tells the owner to send the next part, so it
    // must come after the whole value has been read.
    XDeleteProperty(c.display(), c.window(), name);
    return true;
}

// An incremental transfer: each part arrives as a new value of the property,
// an empty one ends it.
ClipboardText receive_increments(Connection& c, Atom name, std::size_t limit) {
    ClipboardText got;
    for (;;) {
        XEvent event;
        const bool arrived = c.wait_for(PropertyNotify, event, [&](const XEvent& e) {
            // Deleting the property raises PropertyNotify as well, so only new values count. The
            // event for the first INCR reply was dropped while waiting for SelectionNotify;
            // otherwise it would lead to reading a deleted property and look like the empty
            // closing part.
            return e.xproperty.atom == name && e.xproperty.state == PropertyNewValue;
        });
        if (!arrived) {
            got.outcome = ClipboardText::NoAnswer;
            got.text.clear();
            return got;
        }
        Property part;
        // Each part may use only what is left: with a limit of 100 and 60 bytes received, 40 more
        // are accepted. The text never exceeds the limit, so the subtraction cannot wrap.
        if (!read_property(c, name, limit - got.text.size(), part)) {
            got.outcome = ClipboardText::TooLarge;
            got.text.clear();
            return got;
        }
        if (part.bytes.empty()) {
            got.outcome = ClipboardText::Text;
            return got;
        }
        got.text += part.bytes;
    }
}

}  // namespace

unsigned long clipboard_owner() {
    fl_open_display();
    return XGetSelectionOwner(fl_display, XInternAtom(fl_display, "CLIPBOARD", False));
}

ClipboardText receive_clipboard_text(unsigned long ownCopyOwner, std::size_t limit) {
    ClipboardText got;
    fl_open_display();
    Connection c;
    if (c.display() == nullptr) {
        got.outcome = ClipboardText::NoAnswer;
        return got;
    }
    const Atom clipboard = c.atom("CLIPBOARD");
    const Window owner = XGetSelectionOwner(c.display(), clipboard);
    if (owner == None) {
        return got;
    }
    // The wait below blocks this thread, so a program that owns the clipboard itself could not
    // answer its own request from the same event loop.
    if (owner == ownCopyOwner) {
        got.outcome = ClipboardText::Own;
        return got;
    }
    const Atom name = c.atom("CHECKERS_PASTE");
    const Atom incremental = c.atom("INCR");
    // UTF-8 is asked for first, and STRING, which is Latin-1 by X convention, only when that gives
    // nothing. The bytes are returned as they come, without conversion.
    for (const Atom target : {c.atom("UTF8_STRING"), static_cast<Atom>(XA_STRING)}) {
        // Removes anything left from an earlier request, so that it cannot be taken for the reply.
        XDeleteProperty(c.display(), c.window(), name);
        XConvertSelection(c.display(), clipboard, target, name, c.window(), CurrentTime);
        XEvent event;
        if (!c.wait_for(SelectionNotify, event, [](const XEvent&) { return true; })) {
            got.outcome = ClipboardText::NoAnswer;
            return got;
        }
        if (event.xselection.property == None) {
            continue;  // not offered as this target
        }
        Property reply;
        if (!read_property(c, name, limit, reply)) {
            got.outcome = ClipboardText::TooLarge;
            return got;
        }
        if (!reply.present) {
            continue;
        }
        if (reply.type == incremental) {
            // The owner's size hint already over the limit: refused at once.
            long hint = 0;
            if (reply.bytes.size() >= sizeof hint) {
                // The INCR property carries a lower bound of the size as one 32-bit item, which
                // Xlib stores as a long. A shorter reply leaves the hint at 0, and the limit is
                // then enforced while the parts arrive.
                std::memcpy(&hint, reply.bytes.data(), sizeof hint);
            }
            if (hint > static_cast<long>(limit)) {
                got.outcome = ClipboardText::TooLarge;
                return got;
            }
            return receive_increments(c, name, limit);
        }
        got.outcome = ClipboardText::Text;
        got.text = std::move(reply.bytes);
        return got;
    }
    return got;
}
