#pragma once

namespace quenzo {

// An amount of one of the two currencies.
class ItemPrice {
 public:
  int get_Amount() const;
};

}  // namespace quenzo
