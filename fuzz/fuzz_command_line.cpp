// Any bytes as a command line, one argument a line: the options are either
// read or refused with a message and status, and nothing fails otherwise.
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "main/options.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> words{"vibrated-pendulum"};
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  for (std::string word; std::getline(in, word);) words.push_back(word);
  std::vector<const char*> arguments;
  for (const std::string& word : words) arguments.push_back(word.c_str());
  std::ostringstream out, errors;
  const vp::CommandLine command_line =
      vp::read_command_line(static_cast<int>(arguments.size()), arguments.data(), out, errors);
  // A refusal says why; a command line that is taken asks for one mode.
  if (!command_line.options && command_line.exit_status != 0 && errors.str().empty())
    __builtin_trap();
  return 0;
}
