#pragma once
// What a reward notification of the video network may grant. The network reports its fields
// as text; nothing it sends is trusted until it has passed these checks.
#include <string>
#include <string_view>

namespace wt {

// The notification's "id" of a video watched to its end.
inline constexpr std::string_view reward_granted_id = "101";
// The wheel-money offer pays only rewards in this currency.
inline constexpr std::string_view wheel_money_currency = "Money";
// More than any zone of ours is configured to pay for one video: a larger amount is a fault.
inline constexpr double max_reward_amount = 1000000;

struct reward_amount {
  bool valid = false;
  double amount = 0;
  std::string problem;  // why not, without any of the notification's values
};

// "curramount" as a whole number from 0 to max_reward_amount, written in decimal digits
// (surrounding blanks allowed); anything else is refused with the reason.
reward_amount check_reward_amount(std::string_view text);

}  // namespace wt
