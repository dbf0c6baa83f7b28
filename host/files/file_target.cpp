/*
 * Holds either a chosen path or the parts of a numbered series, from which numbered_name() builds
 * one candidate at a time; nothing here touches the disk.
 */
#include "host/files/file_target.h"

#include <cstdio>
#include <filesystem>
#include <utility>

namespace vp {

namespace {

constexpr const char* series_name = "vibrated-pendulum-";

std::string in_folder(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : (std::filesystem::path(folder) / name).string();
}

}  // namespace

FileTarget::FileTarget(std::string path) : path_(std::move(path)) {}

FileTarget::FileTarget(const char* path) : path_(path) {}

// path_ is declared first and so initialised first: it reads folder and extension before the later
// members move them away.
FileTarget::FileTarget(std::string folder, std::string extension, bool numbered)
    : path_(in_folder(folder, series_name + std::string("NNN.") + extension)),
      folder_(std::move(folder)),
      extension_(std::move(extension)),
      numbered_(numbered) {}

FileTarget FileTarget::numbered(const std::string& extension, const std::string& folder) {
  return {folder, extension, true};
}

std::string FileTarget::numbered_name(int number) const {
  char digits[8];
  // Pads to three digits without cutting longer numbers: 7 gives 007, 1234 stays 1234.
  std::snprintf(digits, sizeof digits, "%03d", number);
  return in_folder(folder_, series_name + std::string(digits) + "." + extension_);
}

}  // namespace vp
