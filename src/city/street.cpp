#include "city/street.h"

namespace wt {

void street::on_create() {
  sprite = "city_street";
  image_index = image_variant;
  depth = street_depth;
  alarm[0] = 5;  // walkers
}

}  // namespace wt
