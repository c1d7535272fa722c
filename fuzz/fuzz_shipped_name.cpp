// A shipped file's name is built from shipped text and outside text (a language code): any
// name the readers accept must stay inside the bundle's folders.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/shipped_data.h"
#include "platform/headless/folder_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  static const wt::FolderData reader("/bundle", "/data", "/art");
  const std::filesystem::path p = reader.path_of(name);
  if (!wt::valid_shipped_name(name)) {
    if (!p.empty()) std::abort();
    return 0;
  }
  // Accepted: the path, made lexically normal, still lies in one of the three folders.
  const std::string normal = p.lexically_normal().generic_string();
  bool inside = false;
  for (const char* root : {"/bundle/", "/data/", "/art/"}) inside = inside || normal.starts_with(root);
  if (!inside) std::abort();
  return 0;
}
