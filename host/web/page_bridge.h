#pragma once

#include <cstddef>
#include <cstdint>

// What the page offers the program's host: the functions of
// web/page_library.js, called straight from the program's thread.
extern "C" {
// What the page's address asks for: frames per second (-1 when it does not
// say) and a script (null when there is none; the caller frees it). The
// script's length is given apart, as a script may hold a NUL byte.
int vp_page_requested_fps();
char* vp_page_requested_script(std::size_t* length);
// One of the address's options by name (null when it is not given; the
// caller frees it), its length apart as it may hold a NUL byte.
char* vp_page_address_option(const char* name, std::size_t* length);
// The run cannot start; the page shows why.
void vp_page_refuse(const char* message);
// The page hands its key events to this host from now on.
void vp_page_attach_host(void* host);
// The run is over, with this exit status.
void vp_page_run_ended(int exit_status);
// The picture: 640 x 350 colour numbers and the 16 palette colours as red,
// green, blue bytes; only the rectangle given differs from the picture shown
// before.
void vp_page_show_picture(const std::uint8_t* pixels, const std::uint8_t* palette_rgb, int left,
                          int top, int width, int height);
// The phase view beside the picture, as vp_page_show_picture gives the
// picture, and whether it is shown.
void vp_page_show_phase_view(const std::uint8_t* pixels, const std::uint8_t* palette_rgb, int left,
                             int top, int width, int height);
void vp_page_phase_view_shown(int shown);
void vp_page_show_graphics_mode(int shown);
void vp_page_clear_terminal();
void vp_page_write_terminal(const char* text, std::size_t length);
void vp_page_echo_console(const char* text, std::size_t length);
// Each frame as it is shown, with A and the time step it ends with.
void vp_page_frame_shown(double frame, int cleared, double amplitude, double time_step);
// The trajectory file of the latest frames, asked for by the page.
void vp_page_save_trajectory(const char* text, std::size_t length);
// The picture at the export size for the user to save: its colour numbers,
// row by row, and the 16 palette colours as red, green, blue bytes.
void vp_page_save_picture(const std::uint8_t* pixels, int width, int height,
                          const std::uint8_t* palette_rgb);
// A scripted run's screenshots (colour numbers, row by row, on the grid or
// at the export size) and text dumps, kept by name for the page's readers.
void vp_page_keep_screenshot(const char* name, const std::uint8_t* pixels, std::size_t length);
void vp_page_keep_text(const char* name, const char* text, std::size_t length);
// A GIF recording's bytes as they are made, and its end: kept under a
// script's name for the page's readers, or (no name) saved for the user.
// made: the recording caught a picture, so that its bytes are a file.
void vp_page_recording_bytes(const std::uint8_t* bytes, std::size_t length);
void vp_page_recording_finished(const char* name, int made);

// These three hand the thread back to the browser and return when:
// the time (on the page's clock, in milliseconds) has come, and the page is
// shown (a hidden page waits until it is shown again);
void vp_page_sleep_until(double time_ms);
// a key event has come (at once if one is waiting); held: the run is paused,
// rather than a screen waiting for a key;
void vp_page_wait_for_key_event(int held);
// the browser has handled what was waiting.
void vp_page_yield();
}
