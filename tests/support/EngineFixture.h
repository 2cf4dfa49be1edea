#pragma once
// A test fixture that gives each test a fresh engine and frames of 1/30 s.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace bftest {

constexpr float kFrame = 1.0f / 30.0f;

class EngineTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Engine::reset(); }
    void TearDown() override { engine::Engine::reset(); }
    engine::Engine& eng() { return engine::Engine::instance(); }
    void frames(int n, float dt = kFrame) { eng().runFrames(n, dt); }
};

}  // namespace bftest
