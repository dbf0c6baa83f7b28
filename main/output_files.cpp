/*
 * Looks for two requests of one run that would spoil each other's file, and returns the first
 * clash as a message. The recording options and the script's actions are gathered into one list in
 * the order they were given, each path is reduced to an identity, and a map from identity to first
 * user finds the clashes. No output file is opened or written here.
 */
#include "main/output_files.h"

#include <filesystem>
#include <map>
#include <optional>
#include <type_traits>
#include <variant>

#include "host/core/message_text.h"

namespace vp {
namespace {

// `kind` is only compared, never shown; `said` and `path` make up the message.
struct Output {
  std::string kind;  // outputs of one kind may share a file
  std::string said;  // how the message names where it was asked for
  std::string path;
};

// Two names for one file (./a.gif and a.gif, a folder's symbolic link)
// come out the same; a name that cannot be resolved stands for itself.
std::string file_identity(const std::string& path) {
  std::error_code error;
  // The error_code overloads keep an odd path from throwing. weakly_canonical accepts a path whose
  // last parts do not exist yet, as is usual for an output.
  const std::filesystem::path resolved =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path, error), error);
  return error ? std::filesystem::path(path).lexically_normal().string() : resolved.string();
}

// Actions that write no file give nullopt. A new action that writes one needs its own branch, or
// it falls into the last one and its clashes go unnoticed.
std::optional<Output> output_of(const KeyScript& script, const TimedAction& timed) {
  const std::string said = shown(script.name) + " line " + std::to_string(timed.line);
  return std::visit(
      [&](const auto& action) -> std::optional<Output> {
        using Action = std::decay_t<decltype(action)>;
        if constexpr (std::is_same_v<Action, TakeScreenshot>) {
          return Output{"screenshot", said, action.path};
        } else if constexpr (std::is_same_v<Action, TakeTextDump>) {
          return Output{"textdump", said, action.path};
        } else if constexpr (std::is_same_v<Action, TakePhaseShot>) {
          return Output{"phaseshot", said, action.path};
        } else if constexpr (std::is_same_v<Action, StartRecording>) {
          return Output{"record", said, action.path};
        } else if constexpr (std::is_same_v<Action, StartTrace>) {
          return Output{"trace", said, action.path};
        } else {
          return std::nullopt;
        }
      },
      timed.action);
}

std::vector<Output> outputs_of(const RecordOptions& record, const KeyScript* script) {
  std::vector<Output> outputs;
  // These kinds differ from the script's "record" and "trace", so --record a.gif together with a
  // script that records to a.gif is a clash.
  if (!record.gif_path.empty()) outputs.push_back({"--record", "--record", record.gif_path});
  if (!record.trace_path.empty()) outputs.push_back({"--trace", "--trace", record.trace_path});
  if (script == nullptr) return outputs;
  for (const TimedAction& timed : script->actions) {
    if (std::optional<Output> output = output_of(*script, timed)) outputs.push_back(*output);
  }
  return outputs;
}

}  // namespace

std::string clashing_outputs(const RecordOptions& record, const KeyScript* script,
                             const std::string& script_path) {
  const bool from_file = !script_path.empty() && script_path != "-";
  const std::string script_file = from_file ? file_identity(script_path) : "";
  std::map<std::string, Output> first_by_file;
  for (const Output& output : outputs_of(record, script)) {
    const std::string file = file_identity(output.path);
    // Tested before the kinds, since no output of any kind may replace the script.
    if (from_file && file == script_file) {
      return output.said + " names " + shown(output.path) + ", the script being read";
    }
    // try_emplace keeps the first user of a file. Comparing with that one is enough, because every
    // later user that got past this test had the same kind.
    const auto [first, inserted] = first_by_file.try_emplace(file, output);
    if (!inserted && first->second.kind != output.kind) {
      return first->second.said + " and " + output.said + " both name " + shown(output.path) +
             ": one file holds one output";
    }
  }
  return "";
}

}  // namespace vp
