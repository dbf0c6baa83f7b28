#pragma once

namespace vp {

// SDL wakes a thread that waits for events by sending its window a message
// over a second connection to the X server, and the server may take that
// message only after the window has been closed over the first one: an
// error that Xlib's default handler answers by ending the process, status 1,
// at the end of a run that went well. A message to a window that is gone is
// lost, not fatal; every other error goes to the handler there was before.
// Called before SDL's video starts: SDL puts its own handler in front then,
// passing errors on to the one it found, and puts that one back before it
// closes its connections, which is when the error arrives.
void tolerate_messages_to_closed_windows();

}  // namespace vp
