#pragma once
// The yellow flags the van carries. The progress file holds the authoritative count: purchases
// and the reward reload it first.
namespace vt {

struct Wallet {
    float yellowFlags = 0;

    // Takes the price when the wallet holds at least that much; false (and nothing taken) otherwise.
    bool pay(float price) {
        if (yellowFlags < price) return false;
        yellowFlags -= price;
        return true;
    }
    void add(float flags) { yellowFlags += flags; }
};

}  // namespace vt
