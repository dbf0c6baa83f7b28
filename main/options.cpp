/*
 * Turns the command line into an Options value for one of three modes, or into an exit status when
 * there is nothing to run. read_command_line registers the options in groups, and most of them
 * hand their text to a callback that checks it, stores it in one shared Options object, or throws
 * CLI::ValidationError with the reason. Rules between options (needs, excludes) refer to options
 * already registered, so the order of registration matters. The mode and the sweep's starting
 * values are settled only after the parse, when the callbacks have run.
 */
#include "main/options.h"

#include <CLI/CLI.hpp>

#include <limits>
#include <ostream>
#include <type_traits>
#include <utility>

#include "base/exit_status.h"
#include "host/core/message_text.h"
#include "main/option_values.h"
#include "main/start_options.h"

namespace vp {
namespace {

constexpr const char* keys_help = R"(Keys during the animation:
  a / b     raise / lower the drive amplitude A (by 1 %)
  h / k     double / halve the simulated time per frame
  c         clear the picture
  e         end (three closing screens follow, any key passes each)
  Ctrl+Break (or Ctrl+Scroll Lock)   stop at once
  Pause     freeze the animation; any key resumes it
Window keys: Alt+Enter full screen on/off, Alt+P the phase portrait beside
  the picture on/off, Print Screen saves a PNG,
  Ctrl+Print Screen starts / stops a GIF recording.)";

// One option that takes a whole number within a range: one line for each. Its
// help says the range.
template <class Number>
CLI::Option* add_number(CLI::App& app, const std::string& name, Number& value,
                        NumberRange<Number> range, const std::string& description) {
  // The option is registered as text, so that set_number and not CLI11's own conversion judges it
  // and words the refusal. The callback runs during the parse, long after this function has
  // returned: it copies the range and the name, but holds `value` by reference, so the variable
  // must outlive the parse. The default shown in the help is what `value` holds now, at
  // registration.
  return app
      .add_option_function<std::string>(
          name,
          [&value, range, name](const std::string& text) {
            const std::string problem = set_number(text, range, value);
            if (!problem.empty()) throw CLI::ValidationError(name, problem);
          },
          description + " (" + number_text(range.lowest) + " to " + number_text(range.highest) +
              ")")
      ->type_name("N")
      ->default_str(number_text(value));
}

// An empty name names no file: it would be an unset shell variable, and
// the option would silently do nothing.
CLI::Option* add_file(CLI::App& app, const std::string& name, std::string& path,
                      const std::string& type, const std::string& description) {
  // Only the empty name is refused here; "-" passes as any other text, which --headless relies on
  // for standard input. `path` is held by reference until the parse.
  return app
      .add_option_function<std::string>(
          name,
          [&path, name](const std::string& text) {
            if (text.empty()) throw CLI::ValidationError(name, "a file name is expected");
            path = text;
          },
          description)
      ->type_name(type);
}

// The text must be longer than the ending, so a bare ".png" (4 characters against 4) does not
// count as a picture, while "a.png" does. Case matters: "a.PNG" is refused as an output.
bool ends_with(std::string_view text, std::string_view ending) {
  return text.size() > ending.size() && text.substr(text.size() - ending.size()) == ending;
}

// The sweep's outputs, told apart by their endings: a picture, its points.
void add_sweep_output(SweepCommand& sweep, const std::string& path) {
  // The ending picks the field to fill, and null stands for an ending that is neither.
  std::string* const target = ends_with(path, ".png")   ? &sweep.png_out
                              : ends_with(path, ".csv") ? &sweep.csv_out
                                                        : nullptr;
  if (target == nullptr) {
    throw CLI::ValidationError("--out",
                               "FILE.png or FILE.csv is expected, not \"" + shown(path) + "\"");
  }
  // A field already filled means an earlier --out with the same ending: a.png and a.csv go
  // together, a.png and b.png do not.
  if (!target->empty())
    throw CLI::ValidationError("--out", "one picture and one table at the most");
  *target = path;
}

void add_window_options(CLI::App& app, Options& options) {
  add_number(app, "--fps", options.fps, {0, 1000},
             "Frames per second in the window; 0 runs unpaced");
  // The initial 0 lies outside the range and means that no scale was asked for. add_number would
  // show it as the default, so the empty default_str takes it out of the help.
  add_number(app, "--scale", options.scale, {1, 16},
             "Window size as a multiple of 640 x 480; by default the largest that fits")
      ->default_str("");
  app.add_flag("--fullscreen", options.fullscreen, "Start in full screen");
  app.add_flag("--phase", options.phase,
               "Show the phase portrait and section beside the picture (Alt+P in the window)");
  add_file(app, "--record", options.record.gif_path, "FILE.gif",
           "Record the run as an animated GIF (the window's Ctrl+Print Screen also does)");
  add_number(app, "--record-every", options.record_every, {1, 1000},
             "Keep one frame in N in the recording, a time-lapse at true speed");
  // Must come after --record-every, since excludes looks that name up at once. The two cannot be
  // given together.
  add_number(app, "--record-speed", options.record_speed, {1, 1000},
             "Play the recording S times faster than the run: one frame in S kept, each shown "
             "for one frame's time (2/100 s at the least)")
      ->type_name("S")
      ->excludes("--record-every");
  app.add_option_function<std::string>(
         "--export-size",
         [&options](const std::string& text) {
           // read_size stores the size before its shape is tested, so a size of the wrong shape is
           // already in options when the throw comes. That does no harm, as a failed parse returns
           // no options. The shape test waits for a text that could be read, or it would judge the
           // old size.
           std::string problem = read_size(text, options.export_size);
           if (problem.empty() && !is_four_by_three(options.export_size)) {
             problem =
                 "a size of the screen's 4:3 shape is expected (1280x960, 1600x1200...), "
                 "not \"" +
                 shown(text) + "\"";
           }
           if (!problem.empty()) throw CLI::ValidationError("--export-size", problem);
         },
         "The size of screenshots and recordings from the window's keys and --record, 4:3, "
         "its pixels repeated")
      ->type_name("WxH")
      ->default_str("1280x960");
  add_file(app, "--trace", options.record.trace_path, "FILE.csv",
           "Write each frame's time, tau, theta, omega, A and time_step to a CSV file");
  add_file(app, "--headless", options.headless_script, "SCRIPT",
           "Run with no window, the keys read from SCRIPT (a file, or - for standard input)");
}

// The experiment's starting values, one option for each; the page's
// address checks them with the same words.
void add_start_options(CLI::App& app, StartValues& start) {
  // The callbacks keep a reference to `option` after the loop has ended. This holds because
  // start_options gives a view of an array that lives as long as the program; a list built on each
  // call would leave them dangling.
  for (const StartOption& option : start_options()) {
    app.add_option_function<std::string>(
           option.name,
           [&start, &option](const std::string& text) {
             const std::string problem = set_start_value(option, text, start);
             if (!problem.empty()) throw CLI::ValidationError(option.name, problem);
           },
           std::string(option.description) + " (" + option.lowest + " to " + option.highest + ")")
        ->type_name("X")
        ->default_str(real_text(start.*option.value));
  }
}

// The bifurcation diagram: no window, no program run, just the motion.
void add_sweep_options(CLI::App& app, SweepCommand& sweep) {
  // --sweep and --out need each other, and either alone is refused. The pointer is kept because
  // the second half of that rule can be added only once --out exists.
  CLI::Option* range =
      app.add_option_function<std::string>(
             "--sweep",
             [&sweep](const std::string& text) {
               const std::string problem = read_sweep_range(text, sweep.settings);
               if (!problem.empty()) throw CLI::ValidationError("--sweep", problem);
             },
             "Write a bifurcation diagram of N values of A from FROM to TO, FROM below TO, A at "
             "most 0.55 and N from 2 to " +
                 std::to_string(most_sweep_runs) + " (needs --out)")
          ->type_name("FROM:TO:N");
  // Taking a vector lets --out be repeated, while allow_extra_args(false) gives each --out just
  // one value. Two outputs are therefore written as --out a.png --out a.csv; in --out a.png a.csv
  // the second name is a stray argument and the parse fails.
  app.add_option_function<std::vector<std::string>>(
         "--out",
         [&sweep](const std::vector<std::string>& paths) {
           for (const std::string& path : paths) {
             if (path.empty()) throw CLI::ValidationError("--out", "a file name is expected");
             add_sweep_output(sweep, path);
           }
         },
         "The diagram as a PNG picture, or its points as CSV (A, angle, branch); both may be "
         "given")
      ->type_name("FILE.png|FILE.csv")
      ->allow_extra_args(false)
      ->needs(range);
  range->needs(app.get_option("--out"));
  app.add_option_function<std::string>(
         "--size",
         [&sweep](const std::string& text) {
           // Whatever read_size accepts is taken here; the 4:3 test belongs to --export-size
           // alone.
           const std::string problem = read_size(text, sweep.size);
           if (!problem.empty()) throw CLI::ValidationError("--size", problem);
         },
         "The diagram picture's size, its pixels repeated")
      ->type_name("WxH")
      ->default_str("1280x960")
      ->needs(range);
  add_number(app, "--settle", sweep.settings.settle_periods, settle_periods_range,
             "Drive periods each A runs before its points are plotted")
      ->needs(range);
  add_number(app, "--periods", sweep.settings.plotted_periods, plotted_periods_range,
             "Drive periods plotted for each A")
      ->needs(range);
  app.add_flag("--continue", sweep.settings.continued,
               "Each A starts where the one before ended, swept up and then down, to show "
               "hysteresis")
      ->needs(range);
  // As with --scale, the initial 0 is outside the range and kept out of the help. It stays 0 when
  // the option is not given, and run_sweep_command then picks the number.
  add_number(app, "--threads", sweep.threads, {1u, 1024u},
             "Threads for the sweep; by default one for every core")
      ->default_str("")
      ->needs(range);
}

// An option that a mode has no use for is refused rather than ignored.
void exclude_from_mode(CLI::App& app, const std::string& mode,
                       std::initializer_list<const char*> unused) {
  // get_option throws for a name that is not registered. The calls come after all the add_
  // functions but before the try block, so an option renamed there and not in these lists would
  // make read_command_line throw on every start, whatever the user typed.
  CLI::Option* mode_option = app.get_option(mode);
  for (const char* name : unused) mode_option->excludes(app.get_option(name));
}

// Counts are known only after the parse. --sweep excludes --headless, so the order of the two
// tests never decides between them.
Mode mode_of(const CLI::App& app) {
  if (app.count("--sweep") > 0) return Mode::sweep;
  if (app.count("--headless") > 0) return Mode::headless;
  return Mode::window;
}

}  // namespace

// The names of the starting values in the note, as the window's title says them.
std::string experiment_note(const StartValues& start) {
  // A default-built StartValues serves as the yardstick, so a changed default needs no change
  // here.
  const StartValues own;
  const std::pair<double StartValues::*, const char*> named[] = {
      {&StartValues::A, "A = "},
      {&StartValues::angle, "angle "},
      {&StartValues::angular_velocity, "velocity "},
      {&StartValues::damping, "damping "},
      {&StartValues::drive_frequency, "drive frequency "}};
  std::string note;
  for (const auto& [value, name] : named) {
    // Exact comparison is right here: a field no option touched holds the very same double. A
    // value typed equal to the default is left out too.
    if (start.*value == own.*value) continue;
    // The comma depends on what is already written and not on the position in the table, so
    // skipped values leave no stray separator.
    note += (note.empty() ? "" : ", ") + std::string(name) + real_text(start.*value);
  }
  return note;
}

CommandLine read_command_line(int argc, const char* const* argv, std::ostream& out,
                              std::ostream& errors) {
  CLI::App app{
      "Chaos and catastrophe for a vibrated pendulum: an animation of a damped pendulum "
      "whose pivot is shaken up and down.",
      "vibrated-pendulum"};
  app.footer(keys_help);
  app.set_version_flag("--version", std::string("vibrated-pendulum ") + VP_VERSION);
  // The callbacks registered below write into this object, so it has to stay in place until the
  // parse is over; the return then copies it out.
  Options options;
  add_window_options(app, options);
  add_start_options(app, options.start);
  add_sweep_options(app, options.sweep);
  // The sweep chooses its own A for each run.
  exclude_from_mode(app, "--sweep",
                    {"--headless", "--record", "--record-every", "--record-speed", "--export-size",
                     "--trace", "--fps", "--scale", "--fullscreen", "--phase", "--amplitude"});
  // --fps, --record, --trace and the starting values stay allowed without a window.
  exclude_from_mode(app, "--headless", {"--scale", "--fullscreen", "--phase"});
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 reports --help and --version as ParseErrors too, with code 0 and their text sent to
    // `out`. Its various nonzero codes are folded into the program's one status for a refused
    // start.
    const int code = app.exit(error, out, errors);
    return {std::nullopt, code == 0 ? exit_normal : exit_host_failed};
  }
  options.mode = mode_of(app);
  // Copied after the parse, since --angle, --damping and the rest write only to options.start.
  // Copied earlier, the sweep would run from the defaults.
  options.sweep.settings.start = options.start;
  return {options, exit_normal};
}

}  // namespace vp
