// Message boxes (answers, default button, dismissal), popups through the driver, file
// dialogs, the stop message and the screen services.
#include "runtime/ui/Dialogs.h"
#include "runtime/ui/Headless.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

using namespace std::chrono_literals;

struct Dialogs : ::testing::Test {
    rt::headless::Driver ui{5s};

    // Runs `ask` on a procedure thread and answers what it asks with `answer`.
    template <class Ask, class Answer>
    auto ask(Ask askFn, Answer answerFn)
    {
        using R = decltype(askFn());
        std::optional<R> result;
        int t = rt::start([&] { result = askFn(); });
        answerFn();
        EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
        return *result;
    }
};

struct BoxCase {
    unsigned buttons;
    rt::Button def;
    rt::Button press;     // NoButton: dismiss
    rt::Button expected;
    rt::Button expectedDefault;
};

class MessageAnswers : public Dialogs, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageAnswers, AnswerTheButtonPressed)
{
    auto c = GetParam();
    rt::MessageSpec seen;
    auto got = ask([&] { return rt::message("Удалить эти данные ?", "Внимание!", rt::Icon::Question, c.buttons, c.def); },
                   [&] {
                       seen = ui.message();
                       if (c.press == rt::NoButton) ui.dismiss();
                       else ui.answer(c.press);
                   });
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(seen.text, "Удалить эти данные ?");
    EXPECT_EQ(seen.caption, "Внимание!");
    EXPECT_EQ(seen.icon, rt::Icon::Question);
    EXPECT_EQ(seen.buttons, c.buttons ? c.buttons : unsigned{rt::Ok});  // none given: OK
    EXPECT_EQ(seen.defaultButton, c.expectedDefault);
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageAnswers,
    ::testing::Values(
        BoxCase{rt::Yes | rt::No, rt::Yes, rt::No, rt::No, rt::Yes},
        BoxCase{rt::Yes | rt::No, rt::No, rt::Yes, rt::Yes, rt::No},
        BoxCase{rt::Yes | rt::No | rt::Cancel, rt::Cancel, rt::NoButton, rt::Cancel, rt::Cancel},
        BoxCase{rt::Yes | rt::No, rt::Yes, rt::NoButton, rt::No, rt::Yes},
        BoxCase{rt::Ok, rt::Ok, rt::NoButton, rt::Ok, rt::Ok},
        // A default that is not among the buttons falls to the first one offered.
        BoxCase{rt::Yes | rt::No, rt::Cancel, rt::Yes, rt::Yes, rt::Yes},
        BoxCase{0, rt::NoButton, rt::Ok, rt::Ok, rt::Ok}));

TEST_F(Dialogs, EnterPressesTheDefaultButton)
{
    auto got = ask([] { return rt::message("?", "", rt::Icon::None, rt::Yes | rt::No | rt::Cancel, rt::Cancel); },
                   [&] { ui.answerDefault(); });
    EXPECT_EQ(got, rt::Cancel);
}

TEST_F(Dialogs, AButtonTheBoxDoesNotHaveFailsTheTest)
{
    int t = rt::start([] { rt::message("Дублирование записи !"); });
    EXPECT_THROW(ui.answer(rt::Yes), rt::headless::Failure);
    ui.answer(rt::Ok);
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

TEST_F(Dialogs, AQuestionThatNeverComesFailsNamingTheOpenWindows)
{
    std::atomic<bool> done{false};
    int t = rt::start([&] {
        rt::Window w("Справочник ресурсов");
        w.open();
        while (auto e = w.accept()) {
        }
        done = true;
    });
    ui.window("Справочник ресурсов");
    try {
        ui.message(50ms);
        ADD_FAILURE() << "no failure";
    } catch (const rt::headless::Failure& f) {
        EXPECT_NE(std::string(f.what()).find("\"Справочник ресурсов\""), std::string::npos) << f.what();
    }
    rt::postClose(t);
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_TRUE(done);
}

TEST_F(Dialogs, PopupAnswersTheItemNumberOrZero)
{
    const char* text = "Добавить|~Изменить|~Удалить|-|~Выбор";
    std::string seen;
    EXPECT_EQ(ask([&] { return rt::popup(text); }, [&] { seen = ui.popup(); ui.choose("Добавить"); }), 1);
    EXPECT_EQ(seen, text);
    EXPECT_EQ(ask([&] { return rt::popup(text); }, [&] { ui.dismissPopup(); }), 0);
    // A disabled item cannot be chosen.
    int t = rt::start([&] { rt::popup(text); });
    ui.popup();
    EXPECT_THROW(ui.choose(2), rt::headless::Failure);
    EXPECT_THROW(ui.choose("Нет такого"), rt::headless::Failure);
    ui.choose(1);
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

TEST_F(Dialogs, FileDialogsCarryTheirKindAndAnswerThePathOrNothing)
{
    rt::FileDialogSpec request;
    request.kind = rt::FileDialogSpec::Save;
    request.title = "Сохранить";
    request.path = "./out.xls";
    rt::FileDialogSpec seen;
    auto got = ask([&] { return rt::fileDialog(request); }, [&] {
        seen = ui.fileDialog();
        ui.answerFile("/tmp/x.xls");
    });
    EXPECT_EQ(got, std::optional<std::string>("/tmp/x.xls"));
    EXPECT_EQ(seen.kind, rt::FileDialogSpec::Save);
    EXPECT_EQ(seen.path, "./out.xls");
    EXPECT_EQ(ask([&] { return rt::fileDialog(request); }, [&] { ui.answerFile(std::nullopt); }), std::nullopt);
}

TEST_F(Dialogs, StopMessageGoesOnOrEndsTheApplication)
{
    EXPECT_TRUE(ask([] { return rt::stop("Нет файла"); }, [&] { ui.answer(rt::Ignore); }));
    EXPECT_FALSE(ui.endRequested());
    EXPECT_FALSE(ask([] { return rt::stop("Нет файла"); }, [&] {
        EXPECT_EQ(ui.message().icon, rt::Icon::Hand);
        ui.answer(rt::Abort);
    }));
    EXPECT_TRUE(ui.endRequested());
}

TEST_F(Dialogs, ServicesReachTheFrontEnd)
{
    int t = rt::start([] {
        rt::beep();
        rt::setClipboard("ТП-1");
        rt::showHelp("~RESURSES");
        rt::setCursor(rt::Cursor::Wait);
    });
    ASSERT_TRUE(rt::waitThreadEnd(t, 5s));
    EXPECT_EQ(ui.beeps(), 1);
    EXPECT_EQ(rt::clipboard(), "ТП-1");
    EXPECT_EQ(ui.helpShown(), std::vector<std::string>{"~RESURSES"});
    EXPECT_EQ(ui.cursor(), rt::Cursor::Wait);
    {
        rt::WaitCursor busy;
        EXPECT_EQ(ui.cursor(), rt::Cursor::Wait);
    }
    EXPECT_EQ(ui.cursor(), rt::Cursor::Arrow);
}

TEST_F(Dialogs, MessageBoxesAreOwnedByTheThreadsTopWindow)
{
    int t = rt::start([] {
        rt::Window w("Форма");
        w.open();
        rt::message("Изменить эти данные ?", "Внимание!", rt::Icon::Exclamation, rt::Yes | rt::No);
    });
    auto box = ui.message();
    ASSERT_TRUE(box.owner);
    EXPECT_EQ(box.owner->title(), "Форма");
    ui.answer(rt::Yes);
    EXPECT_TRUE(rt::waitThreadEnd(t, 5s));
}

}  // namespace
