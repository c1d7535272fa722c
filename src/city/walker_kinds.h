#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/motion.h"

namespace wt {

// The six characters who stroll the city's streets. Each has a part-based walk animation
// (the chipmunk two) and an image of its own for standing still. The art faces left.
enum class walker_kind { chipmunk, teen, gentleman, judo_kid, girl_in_pink, grandma };
inline constexpr int walker_kind_count = 6;

struct walker_look {
  std::shared_ptr<const Skeleton> skeleton;
  std::vector<std::string> walks;  // the walk animations; one is chosen each time it is set
  std::string idle_sprite;
  double top = 0;  // top of the character's image above its position
};

// The look of a kind, built once per process; the skeletons are shared by every walker.
const walker_look& look_of(walker_kind kind);
const char* walker_kind_name(walker_kind kind);

}  // namespace wt
