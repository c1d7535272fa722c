#include "city/walker_kinds.h"

#include "engine/easing.h"

namespace wt {

namespace {

// The proportions each kind's art is drawn to (logical units at scale 1). The position of a
// walker is 55 units above its soles; parts hang from the hip, the shoulders and the neck.
struct proportions {
  const char* name;
  double leg, torso, head_height;    // leg length, hip to shoulders, head from the neck up
  double leg_swing, arm_swing, bob;  // degrees, degrees, units of bounce per step
  double loop;                       // frames of one walk loop (two steps)
};

constexpr std::array<proportions, walker_kind_count> table{{
    {"chipmunk", 28, 44, 70, 30, 18, 3, 28},
    {"teen", 62, 64, 78, 22, 14, 3, 40},
    {"gentleman", 60, 66, 114, 18, 22, 2, 44},
    {"judo_kid", 44, 50, 74, 30, 34, 4, 30},
    {"girl_in_pink", 54, 58, 88, 26, 26, 4, 34},
    {"grandma", 52, 62, 84, 14, 10, 2, 52},
}};

constexpr double sole_below = 55;

// Keys of a swing between +a and -a over one loop, sine in-out both ways.
std::vector<AnimKey> swing(double a, double loop) { return {{0, a}, {loop / 2, -a}}; }

walker_look build(walker_kind kind) {
  const proportions& p = table[static_cast<int>(kind)];
  const std::string n = p.name;
  auto s = std::make_shared<Skeleton>();
  const double hip = sole_below - p.leg;
  // Back limbs are frame 1 of the limb images (a shade darker), drawn behind the body.
  s->add_part({.name = "leg_back", .sprite = n + "_leg", .frame = 1, .x = 4, .y = hip, .z = 0});
  s->add_part({.name = "arm_back", .sprite = n + "_arm", .frame = 1, .x = 4, .y = hip - p.torso + 8, .z = 1});
  s->add_part({.name = "body", .sprite = n + "_body", .x = 0, .y = hip, .z = 2});
  s->add_part({.name = "leg_front", .sprite = n + "_leg", .x = -4, .y = hip, .z = 3});
  s->add_part({.name = "head", .sprite = n + "_head", .x = 0, .y = hip - p.torso + 2, .z = 4});
  s->add_part({.name = "arm_front", .sprite = n + "_arm", .x = -2, .y = hip - p.torso + 8, .z = 5});

  walker_look look;
  const std::string walk = n + "_walk";
  const double L = p.loop;
  s->add_keys(walk, L, "leg_front", swing(p.leg_swing, L));
  s->add_keys(walk, L, "leg_back", swing(-p.leg_swing, L));
  s->add_keys(walk, L, "arm_front", swing(-p.arm_swing, L));
  s->add_keys(walk, L, "arm_back", swing(p.arm_swing, L));
  // Two steps a loop: the body rises twice; the head nods against it.
  s->add_keys(walk, L, "body", {{0, 0, 0, 0}, {L / 4, 0, 0, -p.bob}, {L / 2, 0, 0, 0}, {3 * L / 4, 0, 0, -p.bob}});
  s->add_keys(walk, L, "head", swing(3, L));
  look.walks.push_back(walk);
  if (kind == walker_kind::chipmunk) {
    // The chipmunk's second gait: one hop a loop, feet together, paws tucked up.
    const std::string hop = n + "_walk2";
    s->add_keys(hop, L, "leg_front", {{0, 10}, {L / 2, -25}});
    s->add_keys(hop, L, "leg_back", {{0, 10}, {L / 2, -25}});
    s->add_keys(hop, L, "arm_front", {{0, -40}, {L / 2, -55}});
    s->add_keys(hop, L, "arm_back", {{0, -40}, {L / 2, -55}});
    s->add_keys(hop, L, "body", {{0, 0, 0, 0, ease_quad_out}, {L / 2, -6, 0, -16, ease_quad_in}});
    s->add_keys(hop, L, "head", swing(4, L));
    look.walks.push_back(hop);
  }
  look.skeleton = std::move(s);
  look.idle_sprite = n + "_idle";
  look.top = p.leg + p.torso + p.head_height - sole_below - 2;
  return look;
}

}  // namespace

const walker_look& look_of(walker_kind kind) {
  static const std::array<walker_look, walker_kind_count> looks = [] {
    std::array<walker_look, walker_kind_count> a;
    for (int k = 0; k < walker_kind_count; ++k) a[k] = build(static_cast<walker_kind>(k));
    return a;
  }();
  return looks[static_cast<int>(kind)];
}

const char* walker_kind_name(walker_kind kind) { return table[static_cast<int>(kind)].name; }

}  // namespace wt
