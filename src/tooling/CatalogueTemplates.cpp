// The template drop list over the positions list: "> Фильтр: без шаблона" and the templates
// of the user's department, sorted by text; the entry chosen filters the positions list by
// its template. The list always shows the entry whose id the window filters by.
#include "runtime/db/Session.h"
#include "shared/Globals.h"
#include "shared/services/Services.h"
#include "tooling/OSNASTKA_p.h"

#include <algorithm>

namespace tool {

bool buildTemplates(Catalogue& c)
{
    constexpr const char* kSql =
        "SELECT L_NAME, ID_SPR, PRIZ_SPR, KOD_SPR FROM SPRAV WHERE PRIZ_SPR = 21 AND KOD_SPR = ?";
    std::vector<TemplateEntry> rows;
    rt::Session& s = rt::Session::current();
    const bool ok = s.exec(kSql, {rt::Value(glo::IDCEX.load())}, [&](const rt::Row& r) {
        TemplateEntry t;
        t.text = r.cols[0].toString().substr(0, 130);
        while (!t.text.empty() && t.text.back() == ' ') t.text.pop_back();
        t.id = static_cast<std::int32_t>(r.cols[1].toInt());
        t.kind = static_cast<int>(r.cols[2].toInt());
        t.department = static_cast<std::int32_t>(r.cols[3].toInt());
        if (c.templateText.empty() && t.id == c.templateId) c.templateText = t.text;
        rows.push_back(std::move(t));
        return true;
    });
    if (!ok) {
        svc::reportSqlFailure(s.error(), kSql);
        return false;
    }
    rows.push_back({"> Фильтр: без шаблона", 0, 21, 0});
    std::stable_sort(rows.begin(), rows.end(),
                     [](const TemplateEntry& a, const TemplateEntry& b) { return a.text < b.text; });
    // The entry shown: the first with the chosen text; a text no entry has any longer (the
    // template deleted or renamed) shows the first entry, so the filter never hides rows
    // by a template the list does not show.
    std::size_t shown = 0;
    if (!c.templateText.empty()) {
        auto it = std::find_if(rows.begin(), rows.end(),
                               [&](const TemplateEntry& t) { return t.text == c.templateText; });
        if (it != rows.end()) shown = static_cast<std::size_t>(it - rows.begin());
    }
    c.templateText = rows[shown].text;
    c.templateId = rows[shown].id;
    std::vector<rt::ListRow> items;
    items.reserve(rows.size());
    for (const TemplateEntry& t : rows) items.push_back({{t.text}});
    c.templates = std::move(rows);
    c.win->setRows(ui::kTemplates, std::move(items));
    c.win->setSelected(ui::kTemplates, static_cast<int>(shown) + 1);
    return true;
}

void chooseTemplate(Catalogue& c)
{
    const int n = c.win->selected(ui::kTemplates);
    if (n < 1 || n > static_cast<int>(c.templates.size())) return;
    const TemplateEntry& t = c.templates[static_cast<std::size_t>(n - 1)];
    c.templateId = t.id;
    c.templateText = t.text;
}

}  // namespace tool
