/* Moves a virtual pointer of the compositor's seat to a position of the
 * screen and, with "click", clicks the left button there:
 *   pointer X Y [click]
 * or, with "hold", adds a pointer to the seat and keeps it until ended:
 *   pointer hold
 * A headless seat has no pointer device; this client is one, for as long as
 * it runs. A seat that gains one only for a click tells its clients so, and
 * they take up the pointer after the click has gone by: so the session holds
 * one, and each click comes from a second. Positions are in the first
 * output's pixels, from its mode. */
#include "virtual-pointer-protocol.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <wayland-client.h>

#define BUTTON_LEFT 0x110 /* BTN_LEFT of linux/input-event-codes.h */

static struct wl_seat *seat;
static struct wl_output *output;
static struct zwlr_virtual_pointer_manager_v1 *manager;
static int width, height;

static void mode(void *data, struct wl_output *o, uint32_t flags, int32_t w, int32_t h,
                 int32_t refresh) {
    (void)data, (void)o, (void)refresh;
    if (flags & WL_OUTPUT_MODE_CURRENT) width = w, height = h;
}
static void geometry(void *d, struct wl_output *o, int32_t x, int32_t y, int32_t pw, int32_t ph,
                     int32_t s, const char *make, const char *model, int32_t t) {
    (void)d, (void)o, (void)x, (void)y, (void)pw, (void)ph, (void)s, (void)make, (void)model, (void)t;
}
static void done(void *d, struct wl_output *o) { (void)d, (void)o; }
static void scale(void *d, struct wl_output *o, int32_t f) { (void)d, (void)o, (void)f; }
static const struct wl_output_listener output_listener = {geometry, mode, done, scale};

static void global(void *data, struct wl_registry *registry, uint32_t name, const char *interface,
                   uint32_t version) {
    (void)data, (void)version;
    if (strcmp(interface, wl_seat_interface.name) == 0 && !seat)
        seat = wl_registry_bind(registry, name, &wl_seat_interface, 1);
    else if (strcmp(interface, wl_output_interface.name) == 0 && !output) {
        output = wl_registry_bind(registry, name, &wl_output_interface, 1);
        wl_output_add_listener(output, &output_listener, NULL);
    } else if (strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        manager = wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1);
}
static void global_remove(void *data, struct wl_registry *registry, uint32_t name) {
    (void)data, (void)registry, (void)name;
}
static const struct wl_registry_listener registry_listener = {global, global_remove};

static uint32_t now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (uint32_t)(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

int main(int argc, char **argv) {
    const int hold = argc == 2 && strcmp(argv[1], "hold") == 0;
    if (!hold && (argc < 3 || (argc == 4 && strcmp(argv[3], "click") != 0) || argc > 4)) {
        fprintf(stderr, "usage: %s X Y [click] | hold\n", argv[0]);
        return 2;
    }
    struct wl_display *display = wl_display_connect(NULL);
    if (!display) {
        fprintf(stderr, "pointer: no Wayland display answers\n");
        return 1;
    }
    wl_registry_add_listener(wl_display_get_registry(display), &registry_listener, NULL);
    wl_display_roundtrip(display); /* the globals */
    wl_display_roundtrip(display); /* the output's mode */
    if (!manager || !seat || width <= 0 || height <= 0) {
        fprintf(stderr, "pointer: the compositor offers no virtual pointer, seat or output\n");
        return 1;
    }
    struct zwlr_virtual_pointer_v1 *pointer =
        zwlr_virtual_pointer_manager_v1_create_virtual_pointer(manager, seat);
    if (hold) {
        while (wl_display_dispatch(display) != -1) {
        }
        return 0;
    }
    zwlr_virtual_pointer_v1_motion_absolute(pointer, now(), (uint32_t)atoi(argv[1]),
                                            (uint32_t)atoi(argv[2]), (uint32_t)width,
                                            (uint32_t)height);
    zwlr_virtual_pointer_v1_frame(pointer);
    if (argc == 4) {
        zwlr_virtual_pointer_v1_button(pointer, now(), BUTTON_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
        zwlr_virtual_pointer_v1_frame(pointer);
        zwlr_virtual_pointer_v1_button(pointer, now(), BUTTON_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
        zwlr_virtual_pointer_v1_frame(pointer);
    }
    /* Everything reached the compositor before the device goes away. */
    wl_display_roundtrip(display);
    zwlr_virtual_pointer_v1_destroy(pointer);
    wl_display_roundtrip(display);
    wl_display_disconnect(display);
    return 0;
}
