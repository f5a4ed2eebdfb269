#pragma once

namespace quenzo {

// The base of the requests for an ad.
class AdRequests {
 public:
  virtual ~AdRequests() = default;
};

}  // namespace quenzo
