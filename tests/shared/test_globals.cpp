// Shared globals: the request globals belong to each thread while the others are common;
// texts keep their size limits and stay whole when threads write them at once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "shared/Globals.h"

namespace {

struct GlobalsTest : testing::Test {
    void SetUp() override { glo::resetAll(); }
    void TearDown() override { glo::resetAll(); }
};

TEST_F(GlobalsTest, RequestGlobalsAreKeptApartOnTwoThreadsWhileSharedOnesAreCommon) {
    glo::GLOBALREQUEST = 2;
    glo::GLOBALRESPONSE = 1;
    glo::VCRREQUEST = 2005;
    glo::PRIZ = 36;
    glo::TR.set("Термины");

    std::int32_t seenRequest = -1, seenResponse = -1, seenVcr = -1, seenPriz = -1;
    std::string seenTr;
    std::thread other([&] {
        seenRequest = glo::GLOBALREQUEST;
        seenResponse = glo::GLOBALRESPONSE;
        seenVcr = glo::VCRREQUEST;
        seenPriz = glo::PRIZ;
        seenTr = glo::TR.get();
        glo::GLOBALREQUEST = 4;  // the other thread's own request
        glo::PRIZ = 19;          // common to all
        glo::THREAD_DOST = 7;
        glo::SN_MD.set("01-05");
    });
    other.join();

    EXPECT_EQ(seenRequest, 0);
    EXPECT_EQ(seenResponse, 0);
    EXPECT_EQ(seenVcr, 0);
    EXPECT_EQ(seenPriz, 36);
    EXPECT_EQ(seenTr, "Термины");
    EXPECT_EQ(glo::GLOBALREQUEST, 2);
    EXPECT_EQ(glo::GLOBALRESPONSE, 1);
    EXPECT_EQ(glo::VCRREQUEST, 2005);
    EXPECT_EQ(glo::PRIZ, 19);
    EXPECT_EQ(glo::THREAD_DOST, 7);
    EXPECT_EQ(glo::SN_MD.get(), "01-05");
}

TEST_F(GlobalsTest, TextsHoldAtMostTheirSizeInCharacters) {
    const struct {
        glo::SharedText* text;
        std::size_t size;
    } sizes[] = {{&glo::SN_MD, 30},    {&glo::NMGR, 200},      {&glo::FILPROM, 5000},
                 {&glo::TR, 300},      {&glo::PATH_GRAF, 1024}, {&glo::E_TEXT, 10000},
                 {&glo::GBASIC, 1024}, {&glo::GRAPLIC, 200},   {&glo::STROK, 100},
                 {&glo::SKLAD, 1000},  {&glo::GTOP, 1024},     {&glo::GTOOL, 100},
                 {&glo::SNL, 20}};
    for (const auto& s : sizes) {
        EXPECT_EQ(s.text->capacity(), s.size);
        std::string longText;
        for (std::size_t i = 0; i < s.size + 5; ++i) longText += "ж";
        s.text->set(longText);
        EXPECT_EQ(s.text->get().size(), s.size * 2) << s.size;  // two bytes a character
    }
    glo::TR.set("short");
    EXPECT_EQ(glo::TR.get(), "short");  // no padding
}

TEST_F(GlobalsTest, TextsStayWholeUnderWritersOnSeveralThreads) {
    const std::string a(5000, 'a'), b(5000, 'b');
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread wa([&] { while (!stop) glo::FILPROM.set(a); });
    std::thread wb([&] { while (!stop) glo::FILPROM.set(b); });
    for (int i = 0; i < 20000; ++i) {
        const std::string v = glo::FILPROM.get();
        if (!(v.empty() || v == a || v == b)) ++torn;
    }
    stop = true;
    wa.join();
    wb.join();
    EXPECT_EQ(torn, 0);
}

TEST_F(GlobalsTest, ResetClearsSharedGlobalsAndTheCallersRequests) {
    glo::IDSOTR = 12;
    glo::N_PRED = 3;
    glo::SDAT = 82247;
    glo::PATH_GRAF.set("/srv/graf/");
    glo::USERINI.set("./12.ini");
    glo::GLOBALREQUEST = 1;
    glo::resetAll();
    EXPECT_EQ(glo::IDSOTR, 0);
    EXPECT_EQ(glo::N_PRED, 0);
    EXPECT_EQ(glo::SDAT, 0);
    EXPECT_TRUE(glo::PATH_GRAF.empty());
    EXPECT_TRUE(glo::USERINI.empty());
    EXPECT_EQ(glo::GLOBALREQUEST, 0);
}

}  // namespace
