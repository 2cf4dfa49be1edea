#pragma once
// A fresh engine and a resource root on the fixtures of this folder for every test.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/resources/Resources.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/LogCapture.h"

namespace bftest {

inline std::string fixturePath(const std::string& name) {
    return std::string(BF_RESOURCE_FIXTURES) + "/" + name;
}

inline std::vector<std::uint8_t> readBytes(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ResourceTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Resources::reset();
        ASSERT_TRUE(engine::Resources::setRoot(fixturePath("fixtures")));
    }
    void TearDown() override {
        engine::Resources::reset();
        EngineTest::TearDown();
    }
    // Lines of one channel that mention `text`.
    static size_t count(const LogCapture& log, engine::LogChannel channel, const std::string& text) {
        size_t n = 0;
        for (auto& line : log.lines(channel)) n += line.find(text) != std::string::npos;
        return n;
    }
};

}  // namespace bftest
