/*
 * Turns a shipped file's name into a path on disk and reads it there. A name that fails the check,
 * or that no configured folder covers, becomes an empty path, which read() reports as no file.
 */
#include "platform/headless/folder_data.h"

#include "engine/files.h"

namespace wt {

FolderData::FolderData(std::filesystem::path root, std::filesystem::path data_dir, std::filesystem::path art_dir)
    : root_(std::move(root)), data_dir_(std::move(data_dir)), art_dir_(std::move(art_dir)) {}

std::filesystem::path FolderData::path_of(std::string_view name) const {
  if (!valid_shipped_name(name)) return {};
  // A folder given apart replaces the root's: a file absent there is not looked for under the
  // root.
  if (!data_dir_.empty() && name.starts_with(shipped_data_folder))
    return data_dir_ / name.substr(shipped_data_folder.size());
  if (!art_dir_.empty() && name.starts_with(shipped_art_folder))
    return art_dir_ / name.substr(shipped_art_folder.size());
  if (root_.empty()) return {};
  return root_ / name;
}

std::optional<std::string> FolderData::read(std::string_view name) const {
  const auto path = path_of(name);
  if (path.empty()) return std::nullopt;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;  // a folder reads as nothing
  return read_file(path);
}

}  // namespace wt
