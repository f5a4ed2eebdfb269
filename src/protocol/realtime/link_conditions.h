#pragma once

namespace quenzo::protocol {

// A bad network to order, for tests. It applies to everything that one end sends and receives, by `Clock`.
struct LinkConditions {
  double delaySeconds = 0;  // each way
  double lossRate = 0;      // 0 to 1; a lost reliable packet arrives a round trip late, and holds up those behind it
};

}  // namespace quenzo::protocol
