// Playing the operation card as a user: a fresh demo database per test, the headless driver,
// a working folder of the test's own, and the card started as the host starts it (on a
// thread of its own, TREADSPRAV set), found by its thread since its title follows the item.
#pragma once

#include "support/TestDb.h"

#include "runtime/ui/Headless.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace cardtest {

using namespace std::chrono_literals;

class CardTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the card on work item `item` and waits until it has loaded.
    rt::headless::Win open(int item);
    // The window of thread `thread` (waits for it).
    rt::headless::Win windowOf(int thread);
    // The close button, then the card's thread ended.
    void close(rt::headless::Win& card);
    // The host points the open card at another item; waits until it has handled it.
    void point(rt::headless::Win& card, int item);
    // The kit list's rows: designation line, then the columns from the unit on.
    static std::vector<std::string> designations(const rt::headless::Win& card);

    static std::string scalar(const std::string& sql, const std::vector<rt::Value>& params = {});
    static bool exec(const std::string& sql, const std::vector<rt::Value>& params = {});

    int cardThread_ = 0;
    std::unique_ptr<testsupport::TestDb> db_;
    std::unique_ptr<rt::headless::Driver> ui_;
    std::filesystem::path home_, work_;
};

}  // namespace cardtest
