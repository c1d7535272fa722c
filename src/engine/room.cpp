/*
 * Keeps the running game's instances in one owning list and two indexes of raw pointers, by kind
 * and by id. An instance enters all three in adopt and leaves all three in remove_destroyed. In
 * between, a destroyed instance keeps its place and the lookups here skip it, so callers can still
 * walk the containers. The removal pass does nothing unless note_destroyed was called since the
 * last one.
 */
#include "engine/room.h"

#include <algorithm>

#include "engine/engine.h"

namespace wt {

void Room::adopt(std::unique_ptr<Instance> inst, KindId kind, std::string_view name, double x, double y) {
  inst->engine_ = &engine_;
  inst->kind_ = kind;
  inst->kind_name_ = name;
  inst->id_ = next_id_++;
  inst->order_ = inst->id_;
  inst->x = x;
  inst->y = y;
  // Taken before the move empties inst. The instance stays at its heap address when list_ grows,
  // so the indexes can hold this pointer.
  Instance* raw = inst.get();
  by_kind_[kind].push_back(raw);
  by_id_[raw->id_] = raw;
  list_.push_back(std::move(inst));
}

Instance* Room::get(InstanceId id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() || it->second->destroyed() ? nullptr : it->second;
}

Instance* Room::first_of(KindId kind) const {
  auto it = by_kind_.find(kind);
  if (it == by_kind_.end()) return nullptr;
  for (Instance* i : it->second)
    if (!i->destroyed()) return i;
  return nullptr;
}

std::size_t Room::count_of(KindId kind) const {
  auto it = by_kind_.find(kind);
  if (it == by_kind_.end()) return 0;
  return static_cast<std::size_t>(
      std::count_if(it->second.begin(), it->second.end(), [](Instance* i) { return !i->destroyed(); }));
}

Instance* Room::instance_at(KindId kind, double x, double y) const {
  auto it = by_kind_.find(kind);
  if (it == by_kind_.end()) return nullptr;
  for (Instance* i : it->second) {
    if (i->destroyed()) continue;
    auto b = i->collision_box();
    if (b && b->contains(x, y)) return i;
  }
  return nullptr;
}

std::vector<Instance*> Room::instances_at(double x, double y) const {
  std::vector<Instance*> out;
  for (const auto& p : list_) {
    if (p->destroyed()) continue;
    auto b = p->collision_box();
    if (b && b->contains(x, y)) out.push_back(p.get());
  }
  return out;
}

void Room::remove_destroyed() {
  if (!has_destroyed_) return;
  has_destroyed_ = false;
  // The indexes go first: their tests read the instances, which the erase from list_ frees.
  for (auto& [kind, v] : by_kind_) std::erase_if(v, [](Instance* i) { return i->destroyed(); });
  std::erase_if(by_id_, [](const auto& kv) { return kv.second->destroyed(); });
  std::erase_if(list_, [](const std::unique_ptr<Instance>& i) { return i->destroyed(); });
}

void Room::destroy_screen() {
  // each rereads the list size at every step, so a non-persistent instance created during this
  // pass is destroyed too.
  each([](Instance& i) {
    if (!i.persistent) i.destroy();
  });
}

void Room::draw_order(std::vector<Instance*>& out) const {
  out.clear();
  for (const auto& p : list_)
    if (!p->destroyed() && p->visible) out.push_back(p.get());
  std::stable_sort(out.begin(), out.end(), [](Instance* a, Instance* b) { return a->depth > b->depth; });
  // Nothing drawn before the last full-screen cover would be seen.
  for (std::size_t i = out.size(); i-- > 0;)
    if (out[i]->covers_screen) {
      // The cover itself stays: with five entries and the last cover at index 3, entries 0 to 2 go
      // and 3 and 4 are drawn.
      out.erase(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(i));
      break;
    }
}

std::vector<std::pair<std::string_view, std::size_t>> Room::census() const {
  std::vector<std::pair<std::string_view, std::size_t>> out;
  for (const auto& [kind, v] : by_kind_) {
    std::size_t n = 0;
    std::string_view name;
    for (Instance* i : v)
      if (!i->destroyed()) {
        ++n;
        name = i->kind_name();
      }
    if (n) out.emplace_back(name, n);
  }
  // The hash map has no fixed order, so sorting makes the list repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace wt
