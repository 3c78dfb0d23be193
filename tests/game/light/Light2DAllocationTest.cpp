// A light in a steady scene allocates nothing per update: every heap
// allocation of the process is counted by the global operator new.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <new>

#include "tests/game/light/LightFixture.h"

namespace {
bool gCounting = false;
long gAllocations = 0;

void* allocate(std::size_t n) {
    if (gCounting) ++gAllocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

using namespace light_test;

namespace {

using LightAllocation = LightFixture;

TEST_F(LightAllocation, NoneInTheSteadyState) {
    // A cat-like event light sweeping over a stage whose pieces move too.
    buildStage(world, 7, {6, 3, 2, 1, 0}, {0, 0}, 9);
    auto* light = makeLight(world, {0, 0}, {10, 120, 90, 64});
    light->autoUpdate = false;
    auto* walker = probeBox("Walker", {0, -4}, {0.5f, 1});
    const int period = 120;
    auto frame = [&](int i) {
        float t = 2 * eng::kPi * static_cast<float>(i % period) / period;
        light->transform().setPosition({3 * std::sin(t), 2, 0});
        light->setRotation(90 + 40 * std::sin(2 * t));
        walker->object().setPosition({6 * std::cos(t), -4, 0});
        driver.step();
    };
    for (int i = 0; i < 2 * period; ++i) {
        frame(i);
        light->UpdateGeometry();
    }
    int entersBefore = walker->enters;
    long computed = light->updater().computeCount();
    gAllocations = 0;
    for (int i = 0; i < period; ++i) {
        frame(i);
        gCounting = true;
        light->UpdateGeometry();
        gCounting = false;
    }
    EXPECT_EQ(light->updater().computeCount(), computed + period);
    EXPECT_GT(walker->enters, entersBefore);  // the sweep really finds and loses things
    EXPECT_EQ(gAllocations, 0);
}

TEST(LightAllocationCounter, SeesAnAllocation) {
    gAllocations = 0;
    gCounting = true;
    auto* p = new int(3);
    gCounting = false;
    delete p;
    EXPECT_EQ(gAllocations, 1);
}

}  // namespace
