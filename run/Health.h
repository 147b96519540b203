#pragma once
// The van's health: its maximum and what is left. Neither is bounded: shields and blue flags add
// beyond the maximum, hits take it below zero, and at zero or below the van dies.
namespace vt {

struct Health {
    float maximum = 1000;
    float current = 0;

    void refill() { current = maximum; }
    void take(float damage) { current -= damage; }
    void add(float amount) { current += amount; }
    bool depleted() const { return current <= 0; }
};

}  // namespace vt
