#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/shipped_data.h"

namespace wt {

// The shipped files as plain files of a folder laid out like the bundle (data/, art/, fonts/,
// settings.ini): the headless platform's, the desktop tools', and the tests' reader. The data
// and art folders may each be given apart (--data-dir, a test's own copy); an empty root
// reads nothing but those two.
class FolderData final : public ShippedData {
 public:
  explicit FolderData(std::filesystem::path root, std::filesystem::path data_dir = {},
                      std::filesystem::path art_dir = {});
  std::optional<std::string> read(std::string_view name) const override;
  // The file a valid name stands for; empty when it lies in no folder this reader has.
  std::filesystem::path path_of(std::string_view name) const;

 private:
  std::filesystem::path root_, data_dir_, art_dir_;
};

}  // namespace wt
