#pragma once

#include <span>

#include "display/frame_buffer.h"
#include "sweep/bifurcation_sweep.h"
#include "views/plot.h"

namespace vp {

// The diagram: A across, each column's section angles up, with axes, ticks,
// labels and a caption saying how it was made. A continued sweep draws its
// way up and its way down in two colours.
// Where the diagram puts a column's angles: A across, the angle up.
Plot bifurcation_data_plot(const SweepSettings& settings);

void draw_bifurcation_diagram(FrameBuffer& diagram, const SweepSettings& settings,
                              std::span<const SweepColumn> columns);

// Whether the diagram's A axis can show the range FROM to TO with ticks
// whose labels differ (see can_label).
bool A_axis_can_label(double from, double to);

}  // namespace vp
