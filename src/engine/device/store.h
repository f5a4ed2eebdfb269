// The platform's store of real-money products. This is the local stand-in: it sells the products that the game lists,
// asks the player through a system dialog that says nothing is charged, and answers in a later frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/event.h"

namespace quenzo {

struct StoreProduct {
  std::string id;
  std::string title;
  std::string priceText;  // As the store shows it: "$0.99".
  double price = 0;
  std::string currencyCode;
};

enum class PurchaseOutcome { Purchased, Cancelled, Failed };

class Store {
 public:
  static constexpr char kAvailableSetting[] = "store.available";  // False: this device cannot buy at all.

  // What the game offers; the stand-in knows no other product.
  static void SetCatalogue(std::vector<StoreProduct> products);
  // Fetches the products; `onDone` gets whether it worked, in a later frame. Until then the store is not ready.
  static void RequestProducts(std::function<void(bool)> onDone = nullptr);
  // Forgets the catalogue and the products fetched, as at the start of a run.
  static void Forget();

  static bool IsAvailable();
  static bool IsReady();
  static bool IsBusy();  // A request or a purchase is under way.
  static const std::vector<StoreProduct>& Products();
  static const StoreProduct* Find(const std::string& productId);

  // One purchase at a time: a second one while busy fails at once. `onDone` runs once, in a later frame.
  static void Buy(const std::string& productId, std::function<void(PurchaseOutcome)> onDone);

  // Raised with the product's id for every purchase that went through, after its `onDone`: whatever a product
  // grants can be given here, whichever screen asked for it.
  static Event<std::string>& PurchaseCompleted();
};

}  // namespace quenzo
