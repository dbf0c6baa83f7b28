#pragma once

#include "display/graphics.h"

namespace vp {

// The drawing operations. Each resolves its points through the viewport and
// world window in force, draws only inside the clip_rectangle and leaves its
// last point as the current_point. Colours follow Graphics::drawing_colour.

// The solid line between the two points, both ends included.
void draw_line(Graphics& graphics, IntPoint from, IntPoint to, int colour);
void draw_line(Graphics& graphics, RealPoint from, RealPoint to, int colour);

// The outline of a circle, its vertical radius squashed by the screen's
// aspect ratio. The radius is scaled like x when a world window is on.
void draw_circle(Graphics& graphics, IntPoint centre, float radius, int colour);
void draw_circle(Graphics& graphics, RealPoint centre, float radius, int colour);

// Paints the region around start up to pixels of the border colour and the
// edges of the clip_rectangle. A border colour of -1 is the paint colour.
void flood_fill(Graphics& graphics, IntPoint start, int paint_colour, int border_colour = -1);
void flood_fill(Graphics& graphics, RealPoint start, int paint_colour, int border_colour = -1);

}  // namespace vp
