// The entry point of the page's diagram workers: each runs the columns the
// page hands it, the runs of the native sweep, and one of them draws the
// diagram from all of them and writes its PNG and CSV, as the native sweep
// does. The page's workers stand for the native sweep's threads.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/run_error.h"
#include "display/frame_buffer.h"
#include "host/images/png_encoder.h"
#include "main/option_values.h"
#include "main/start_options.h"
#include "sweep/bifurcation_plot.h"
#include "sweep/bifurcation_sweep.h"
#include "sweep/sweep_failure.h"
#include "sweep/sweep_points.h"

// The page hears of each column of a continued sweep as it is made.
extern "C" void vp_diagram_column_done(int done);

namespace {

struct Diagram {
  vp::SweepSettings settings;
  vp::ExportSize size = vp::default_export_size;
  // By column index; a column not made (its run failed, or another worker
  // has it) has no angles.
  std::vector<vp::SweepColumn> columns;
  std::string text;  // the latest answer in words: a refusal, a failure, the CSV
  std::vector<std::uint8_t> png;
};

Diagram& diagram() {
  static Diagram the_diagram;
  return the_diagram;
}

// Nothing pending, ever: the page stops a sweep by ending its workers.
const vp::Requests& no_requests() {
  static const vp::Requests requests;
  return requests;
}

// One option, as the native sweep's option of the same name without its
// dashes takes it; returns an empty string, or what is wrong with it.
std::string set_option(std::string_view name, std::string_view value, Diagram& made) {
  if (name == "sweep") return vp::read_sweep_range(value, made.settings);
  if (name == "settle") {
    return vp::set_number(value, vp::settle_periods_range, made.settings.settle_periods);
  }
  if (name == "periods") {
    return vp::set_number(value, vp::plotted_periods_range, made.settings.plotted_periods);
  }
  if (name == "size") return vp::read_size(value, made.size);
  if (name == "continue") {
    made.settings.continued = true;
    return "";
  }
  // The sweep chooses A itself.
  for (const vp::StartOption& option : vp::start_options()) {
    if (name == vp::address_name(option) && name != "amplitude") {
      return vp::set_start_value(option, value, made.settings.start);
    }
  }
  return "the diagram has no such option";
}

// "name=value" lines; the first refusal, "name: why", or an empty string.
std::string configured(std::string_view options, Diagram& made) {
  while (!options.empty()) {
    const std::string_view line = options.substr(0, options.find('\n'));
    options.remove_prefix(std::min(line.size() + 1, options.size()));
    const std::size_t equals = line.find('=');
    const std::string_view name = line.substr(0, equals);
    const std::string_view value =
        equals == std::string_view::npos ? std::string_view{} : line.substr(equals + 1);
    const std::string problem = set_option(name, value, made);
    if (!problem.empty()) return std::string(name) + ": " + problem;
  }
  made.columns.assign(static_cast<std::size_t>(vp::sweep_column_count(made.settings)), {});
  return "";
}

std::vector<vp::SweepColumn> made_columns(const Diagram& made) {
  std::vector<vp::SweepColumn> columns;
  for (const vp::SweepColumn& column : made.columns) {
    if (!column.angles.empty()) columns.push_back(column);
  }
  return columns;
}

}  // namespace

extern "C" {

// Takes the diagram's options (see configured); returns an empty string or
// the refusal, in the native options' words.
EMSCRIPTEN_KEEPALIVE const char* vp_diagram_configure(const char* options) {
  Diagram fresh;
  std::string problem = configured(options, fresh);
  if (problem.empty()) diagram() = std::move(fresh);
  diagram().text = std::move(problem);
  return diagram().text.c_str();
}

EMSCRIPTEN_KEEPALIVE int vp_diagram_column_count() {
  return static_cast<int>(diagram().columns.size());
}

EMSCRIPTEN_KEEPALIVE int vp_diagram_is_continued() {
  return diagram().settings.continued ? 1 : 0;
}

// Runs one column of an independent sweep; returns an empty string, or the
// report of its run's failure (the column is then left out).
EMSCRIPTEN_KEEPALIVE const char* vp_diagram_run_column(int index) {
  Diagram& made = diagram();
  made.text.clear();
  try {
    made.columns.at(static_cast<std::size_t>(index)) =
        vp::independent_column(made.settings, index, no_requests());
  } catch (const vp::RunError& error) {
    made.text = vp::failure_report({vp::sweep_amplitude(made.settings, index), error.code()});
  }
  return made.text.c_str();
}

// Runs the whole continued sweep, up and then down; returns an empty
// string, or the report of the failure that ended it. As natively, a failure
// loses every column: the state the sweep would carry on from is gone.
EMSCRIPTEN_KEEPALIVE const char* vp_diagram_run_continued() {
  Diagram& made = diagram();
  made.text.clear();
  int done = 0;
  try {
    std::vector<vp::SweepColumn> columns =
        vp::continued_sweep(made.settings, no_requests(),
                            [&done](const vp::SweepColumn&) { vp_diagram_column_done(++done); });
    std::move(columns.begin(), columns.end(), made.columns.begin());
  } catch (const vp::RunError& error) {
    made.text = vp::failure_report({vp::column_amplitude(made.settings, done), error.code()});
  }
  return made.text.c_str();
}

EMSCRIPTEN_KEEPALIVE const double* vp_diagram_angles(int index) {
  return diagram().columns.at(static_cast<std::size_t>(index)).angles.data();
}

EMSCRIPTEN_KEEPALIVE int vp_diagram_angle_count(int index) {
  return static_cast<int>(diagram().columns.at(static_cast<std::size_t>(index)).angles.size());
}

// A column another worker made, for the drawing.
EMSCRIPTEN_KEEPALIVE void vp_diagram_set_column(int index, const double* angles, int count) {
  Diagram& made = diagram();
  made.columns.at(static_cast<std::size_t>(index)) = {vp::column_amplitude(made.settings, index),
                                                      index >= made.settings.count,
                                                      std::vector<double>(angles, angles + count)};
}

// Draws the diagram of the columns made and encodes it; returns its
// length, or 0 when libpng could not (vp_diagram_text says why).
EMSCRIPTEN_KEEPALIVE int vp_diagram_draw() {
  Diagram& made = diagram();
  const std::vector<vp::SweepColumn> columns = made_columns(made);
  vp::FrameBuffer picture;
  vp::draw_bifurcation_diagram(picture, made.settings, columns);
  try {
    made.png = vp::png_bytes(picture, made.size);
  } catch (const vp::PngEncodingError& error) {
    made.png.clear();
    made.text = error.what();
    return 0;
  }
  made.text = vp::sweep_points_csv(made.settings, columns);
  return static_cast<int>(made.png.size());
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* vp_diagram_png() {
  return diagram().png.data();
}

// The latest answer in words: a refusal, a failure's report, or after
// vp_diagram_draw the points as CSV.
EMSCRIPTEN_KEEPALIVE const char* vp_diagram_text() {
  return diagram().text.c_str();
}

}  // extern "C"
