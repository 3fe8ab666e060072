// MDM_VIEW: a window of four read-only texts and a close button.
#include "shared/pickers/MDM_VIEW.h"

#include "runtime/ui/Window.h"
#include "shared/Globals.h"

// Shows the three arguments and glo::PRIZ as four prompt-and-text rows, then handles events until
// the window closes; PRIZ is read once, before opening, so later changes do not appear.
void MDM_VIEW(const std::string& id, const std::string& second, const std::string& designation)
{
    rt::Window win("Корректировка по КСУ ОД", {0, 0, 220, 110}, "~MDM_VIEW");
    const char* prompts[] = {"Материал:", "Код:", "Обозначение:", "Класс:"};
    const std::string values[] = {id, second, designation, std::to_string(glo::PRIZ.load())};
    for (int i = 0; i < 4; ++i) {
        // Rows step by 18: the last prompt lands at 6 + 18 * 3 = 60, above the button at 90.
        win.addPrompt("?Prompt" + std::to_string(i + 1), {4, 6 + 18 * i, 60, 10}, prompts[i]);
        win.addText("?Text" + std::to_string(i + 1), {68, 4 + 18 * i, 148, 12});
        win.setValue("?Text" + std::to_string(i + 1), values[i]);
    }
    win.addButton("?Close", {166, 90, 50, 16}, "Закрыть", "exit");
    win.open();
    while (auto e = win.accept()) {
        if (e.is(rt::EventKind::Accepted, "?Close")) win.close();
    }
}
