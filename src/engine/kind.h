#pragma once
#include <cstdint>
#include <string_view>

namespace wt {

using InstanceId = std::uint64_t;
inline constexpr InstanceId no_instance = 0;

// An object kind's identity: the address of a tag that exists once per kind.
using KindId = const void*;
template <class T>
KindId kind_of() {
  static const char tag = 0;
  return &tag;
}

}  // namespace wt

// Declares the kind's name as the game knows it; put it first in every object kind.
#define WT_KIND(name)                                  \
 public:                                               \
  static constexpr std::string_view kind_name = #name; \
                                                       \
 private:
