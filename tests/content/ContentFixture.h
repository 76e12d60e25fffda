#pragma once

#include <gtest/gtest.h>

#include "content/testing/ContentTesting.h"

namespace wordloop {

// Static state outlives a test case when cases share a process, so each starts from launch
// values and leaves no script behind.
class ContentFixture : public ::testing::Test {
  protected:
    void SetUp() override { ContentTesting::Reset(); }
    void TearDown() override { ContentTesting::Reset(); }
};

}  // namespace wordloop
