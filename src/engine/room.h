#pragma once
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/instance.h"

namespace wt {

// Owns the instances of the running game: the current screen's and the persistent ones.
class Room {
 public:
  explicit Room(Engine& engine) : engine_(engine) {}
  Room(const Room&) = delete;
  Room& operator=(const Room&) = delete;

  // Creates an instance at (x, y) and runs its on_create at once.
  template <class T, class... Args>
  T& create(double x, double y, Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    adopt(std::move(owned), kind_of<T>(), T::kind_name, x, y);
    ref.on_create();
    return ref;
  }

  Instance* get(InstanceId id) const;
  template <class T>
  T* get(InstanceId id) const {
    Instance* i = get(id);
    return i && i->kind() == kind_of<T>() ? static_cast<T*>(i) : nullptr;
  }

  // The first live instance of a kind in creation order, or nullptr.
  template <class T>
  T* find() const {
    return static_cast<T*>(first_of(kind_of<T>()));
  }
  template <class T>
  std::vector<T*> all() const {
    std::vector<T*> out;
    auto it = by_kind_.find(kind_of<T>());
    if (it != by_kind_.end())
      for (Instance* i : it->second)
        if (!i->destroyed()) out.push_back(static_cast<T*>(i));
    return out;
  }
  template <class T>
  bool exists() const {
    return first_of(kind_of<T>()) != nullptr;
  }
  template <class T>
  std::size_t count() const {
    return count_of(kind_of<T>());
  }
  std::size_t count_of(KindId kind) const;
  Instance* first_of(KindId kind) const;

  // One live instance of the kind whose collision area holds the point (the first created).
  Instance* instance_at(KindId kind, double x, double y) const;
  template <class T>
  T* instance_at(double x, double y) const {
    return static_cast<T*>(instance_at(kind_of<T>(), x, y));
  }
  // Every live instance whose collision area holds the point, in creation order.
  std::vector<Instance*> instances_at(double x, double y) const;

  // Calls f(Instance&) for each live instance in creation order, including ones created
  // while iterating; instances destroyed meanwhile are skipped.
  template <class F>
  void each(F&& f) {
    for (std::size_t i = 0; i < list_.size(); ++i) {
      Instance* inst = list_[i].get();
      if (!inst->destroyed()) f(*inst);
    }
  }

  // Calls f for each instance that was live when the pass began; instances created during
  // the pass wait for the next frame, instances destroyed during it are skipped.
  template <class F>
  void each_existing(F&& f) {
    const std::size_t n = list_.size();
    for (std::size_t i = 0; i < n; ++i) {
      Instance* inst = list_[i].get();
      if (!inst->destroyed()) f(*inst);
    }
  }

  void note_destroyed() { has_destroyed_ = true; }
  void remove_destroyed();  // the frame's single removal point
  void destroy_screen();    // destroys everything that is not persistent
  std::size_t size() const { return list_.size(); }
  // Live instances sorted for drawing: highest depth first, ties in creation order.
  void draw_order(std::vector<Instance*>& out) const;
  // Live instance counts by kind name, for the state dump.
  std::vector<std::pair<std::string_view, std::size_t>> census() const;

 private:
  void adopt(std::unique_ptr<Instance> inst, KindId kind, std::string_view name, double x, double y);
  Engine& engine_;
  std::vector<std::unique_ptr<Instance>> list_;
  std::unordered_map<KindId, std::vector<Instance*>> by_kind_;
  std::unordered_map<InstanceId, Instance*> by_id_;
  InstanceId next_id_ = 100001;
  bool has_destroyed_ = false;
};

}  // namespace wt
