/*
 * Feeds the game its input, clock, sounds and questions from memory, one step for each poll().
 * Inputs and actions wait in maps keyed by frame number, and poll() serves its own number in a
 * fixed order: actions, answers waiting for delivery, scheduled inputs through the router, then
 * the ad network. Scripts and the input helpers end in those same queues. An entry must be added
 * before its frame's turn comes, since poll() looks up exactly one number and never goes back.
 */
#include "platform/headless/headless_platform.h"

#include "platform/options.h"

namespace wt {

// The options are moved into opt_, so the later members read opt_ and not the emptied parameter;
// opt_ has to stay declared ahead of them in the class.
HeadlessPlatform::HeadlessPlatform(HeadlessOptions o)
    : ad_network([this](std::string_view l) { log(l); }),
      attribution_service([this](std::string_view l) { log(l); }, "headless-device"),
      opt_(std::move(o)),
      shipped_(opt_.asset_dir.empty() ? default_asset_dir() : opt_.asset_dir, opt_.data_dir, opt_.art_dir),
      width_(opt_.width),
      height_(opt_.height),
      datetime_(opt_.start_datetime) {
  if (auto ini = shipped_.read_ini("settings.ini")) ad_network.configure(*ini, opt_.seed);
}

void HeadlessPlatform::set_window_size(int w, int h) {
  width_ = w;
  height_ = h;
}

// Several inputs for one frame are kept and delivered in the order they were scheduled.
void HeadlessPlatform::schedule(std::uint64_t frame, InputEvent e) { scheduled_.emplace(frame, std::move(e)); }

void HeadlessPlatform::press(std::uint64_t frame, double x, double y) {
  InputEvent e;
  e.type = InputEvent::Type::press;
  e.x = x;
  e.y = y;
  schedule(frame, e);
}

void HeadlessPlatform::release(std::uint64_t frame, double x, double y) {
  InputEvent e;
  e.type = InputEvent::Type::release;
  e.x = x;
  e.y = y;
  schedule(frame, e);
}

void HeadlessPlatform::key(std::uint64_t frame, std::string name) {
  InputEvent e;
  e.type = InputEvent::Type::key;
  e.key = std::move(name);
  schedule(frame, e);
}

void HeadlessPlatform::back_key(std::uint64_t frame) {
  InputEvent e;
  e.type = InputEvent::Type::back_key;
  schedule(frame, e);
}

// Goes around the router's own answer(), so the router is told to forget the question and the
// event is queued directly.
void HeadlessPlatform::answer_dialog(int id, bool yes) {
  input_.answered(id);
  InputEvent e;
  e.type = InputEvent::Type::dialog_answer;
  e.dialog_id = id;
  e.yes = yes;
  immediate_.push_back(e);
}

void HeadlessPlatform::poll(std::vector<InputEvent>& out) {
  ++polls_;
  // The clock moves one frame per frame; tests jump it themselves to stand for time away.
  datetime_ += 1.0 / frame_rate() / 86400.0;
  {
    auto [alo, ahi] = actions_.equal_range(polls_);
    // The due actions are moved out and erased before any runs, so an action may call at() without
    // upsetting this walk. One added for the current frame comes too late to run.
    std::vector<std::function<void()>> due;
    for (auto it = alo; it != ahi; ++it) due.push_back(std::move(it->second));
    actions_.erase(alo, ahi);
    for (auto& f : due) f();
  }
  for (auto& e : immediate_) out.push_back(std::move(e));
  immediate_.clear();
  input_.begin_poll(polls_);
  // A logical width of 1440 with 100 to the left gives a panel screen of 1440 + 2 * 100 = 1640;
  // until a logical size is set, 1440 by 2560 stands in.
  input_.dialog().set_screen(logical_w > 0 ? logical_w + 2 * logical_left : 1440, logical_h > 0 ? logical_h : 2560);
  input_.dialog().wrap([this](std::string_view t) { return recorder.text_width(t, Font::body, 1); });
  auto [lo, hi] = scheduled_.equal_range(polls_);
  for (auto it = lo; it != hi; ++it) {
    const InputEvent& e = it->second;
    switch (e.type) {
      case InputEvent::Type::press: input_.press(e.x, e.y, out); break;
      case InputEvent::Type::release: input_.release(e.x, e.y, out); break;
      case InputEvent::Type::hold: input_.hold(e.x, e.y); break;
      case InputEvent::Type::back_key: input_.back(out); break;
      case InputEvent::Type::key: input_.key(e.key, out); break;
      // Kinds with no case above, quit among them, reach the game unchanged.
      default: out.push_back(e); break;
    }
  }
  scheduled_.erase(lo, hi);
  input_.end_poll();
  ad_network.tick(out);
  // Rebuilt on each poll, after the ad network's tick so that rewards it has just added are
  // included.
  rewards_polled_.clear();
  for (const InputEvent& e : out)
    if (e.type == InputEvent::Type::ad_reward) rewards_polled_.push_back(e);
}

// Nothing here ends a sound by itself: even an unlooped one counts as playing until stop_sound().
void HeadlessPlatform::play_sound(SoundId s, bool loop) {
  auto& st = sounds_[static_cast<int>(s)];
  st.playing = true;
  st.looped = loop;
  ++st.plays;
}

int HeadlessPlatform::show_question(std::string_view text) {
  questions.emplace_back(text);
  return input_.ask(text);
}

void HeadlessPlatform::load_script(const std::vector<ScriptEvent>& script) {
  for (const ScriptEvent& e : script) {
    InputEvent ev;
    ev.x = e.x;
    ev.y = e.y;
    switch (e.type) {
      case ScriptEvent::Type::press: ev.type = InputEvent::Type::press; break;
      case ScriptEvent::Type::release: ev.type = InputEvent::Type::release; break;
      case ScriptEvent::Type::hold: ev.type = InputEvent::Type::hold; break;
      case ScriptEvent::Type::back: ev.type = InputEvent::Type::back_key; break;
      case ScriptEvent::Type::quit: ev.type = InputEvent::Type::quit; break;
      case ScriptEvent::Type::key:
        ev.type = InputEvent::Type::key;
        ev.key = e.key;
        break;
      // Becomes an action instead of an input, so it takes effect before the inputs of the same
      // frame; continue skips the scheduling below.
      case ScriptEvent::Type::pause: at(e.frame, [this] { set_paused(true); }); continue;
      case ScriptEvent::Type::resume: at(e.frame, [this] { set_paused(false); }); continue;
      case ScriptEvent::Type::video_close: at(e.frame, [this] { ad_network.close_stand_in(); }); continue;
      case ScriptEvent::Type::answer: {
        // Copied because the action runs after this loop has left e behind. The answer lands in
        // immediate_, which poll() empties after the actions, so one scripted for frame 30 arrives
        // in poll 30.
        const bool yes = e.yes;
        at(e.frame, [this, yes] { input_.answer(yes, immediate_); });
        continue;
      }
    }
    schedule(e.frame, ev);
  }
}

bool HeadlessPlatform::log_contains(std::string_view needle) const {
  for (const auto& l : log_lines)
    if (l.find(needle) != std::string::npos) return true;
  return false;
}

}  // namespace wt
