// BUFER: the saved-documents list. Started by the host; the document modules write the list
// file. A deletion reads the file again and writes back every other entry as stored, beside
// the file and renamed over it, so that entries added meanwhile are kept and a failed write
// loses nothing.
#include "common/BUFER.h"

#include "runtime/core/Utf8.h"
#include "runtime/os/Files.h"
#include "runtime/os/IniSection.h"
#include "runtime/ui/Threads.h"
#include "runtime/ui/Window.h"
#include "shared/Globals.h"
#include "shared/services/Messages.h"
#include "shared/window/Resizer.h"
#include "shared/window/WindowPosition.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <map>

namespace bufer {

namespace {

constexpr std::size_t kReadChars = 500;  // of a stored value
constexpr std::string_view kCountKey = "REC";

// A key that is a whole positive number: its number; else 0.
long keyNumber(std::string_view key)
{
    long n = 0;
    auto r = std::from_chars(key.data(), key.data() + key.size(), n);
    return r.ec == std::errc() && r.ptr == key.data() + key.size() && n > 0 ? n : 0;
}

}  // namespace

std::string listFile(std::int32_t employee)
{
    return ".\\" + std::to_string(employee) + ".ini";
}

Entry parseEntry(std::string_view value)
{
    Entry e;
    e.raw = std::string(value);
    const std::string read = rt::utf8::left(value, kReadChars);
    const std::string idField = rt::utf8::left(read, kIdChars);
    std::string_view id = rt::utf8::clip(rt::utf8::trim(idField));
    std::int32_t n = 0;
    auto r = std::from_chars(id.data(), id.data() + id.size(), n);
    if (!id.empty() && r.ec == std::errc() && r.ptr == id.data() + id.size()) e.id = n;
    const std::size_t skip = rt::utf8::prefixBytes(read, kIdChars);
    e.text = std::string(rt::utf8::clip(rt::utf8::left(std::string_view(read).substr(skip),
                                                       kTextChars)));
    return e;
}

std::string entryValue(std::int32_t id, std::string_view text)
{
    return rt::utf8::fit(std::to_string(id), kIdChars) + std::string(text);
}

std::vector<Entry> readList(std::string_view file)
{
    // Keys compare without case; the first of a repeated key wins, as the settings read it.
    std::map<long, std::string> numbered;
    std::int64_t count = 0;
    bool counted = false;
    for (const auto& [key, value] : rt::os::readIniSection(file, kSection)) {
        if (rt::utf8::equalNoCase(key, kCountKey)) {
            if (!counted) {
                count = std::strtoll(value.c_str(), nullptr, 10);
                counted = true;
            }
        } else if (long n = keyNumber(key)) {
            numbered.emplace(n, value);
        }
    }
    std::vector<Entry> list;
    // Only keys that are there are visited: a garbled REC cannot make the reading long.
    for (const auto& [n, value] : numbered) {
        if (n > count) break;
        if (!value.empty()) list.push_back(parseEntry(value));
    }
    return list;
}

std::string writeList(std::string_view file, const std::vector<Entry>& entries)
{
    rt::os::IniEntries out;
    out.reserve(entries.size() + 1);
    for (std::size_t i = 0; i < entries.size(); ++i)
        out.emplace_back(std::to_string(i + 1), entries[i].raw);
    out.emplace_back(std::string(kCountKey), std::to_string(entries.size()));
    return rt::os::writeIniSection(file, kSection, out);
}

}  // namespace bufer

namespace {

constexpr const char* kProcedure = "BUFER";
constexpr const char* kList = "?List";

class SavedDocuments {
public:
    explicit SavedDocuments(rt::Window& w)
        : w_(w), file_(bufer::listFile(glo::IDSOTR.load()))
    {
    }

    void layout()
    {
        w_.addList(kList, {4, 4, 292, 150}, {{"", 1020}});
        w_.addButton("?Close", {4, 160, 80, 16}, "Закрыть", "EXIT.ico");
        w_.addButton("?DeleteLine", {110, 160, 80, 16}, "Удалить строку", "NEWDELETE.ico");
        w_.addButton("?DeleteAll", {216, 160, 80, 16}, "Удалить все", "CLEAR.ico");
    }

    void run()
    {
        entries_ = bufer::readList(file_);
        show(1);
        w_.open();
        wnd::Resizer resizer(w_);
        wnd::restorePosition(w_, kProcedure);
        w_.select(kList);
        while (auto e = w_.accept()) {
            if (e.is(rt::EventKind::Accepted, "?Close")) {
                wnd::savePosition(w_, kProcedure);
                w_.close();
            } else if (e.is(rt::EventKind::Accepted, "?DeleteLine")) {
                deleteLine();
            } else if (e.is(rt::EventKind::Accepted, "?DeleteAll")) {
                deleteAll();
            } else if (e.is(rt::EventKind::Posted) && e.number == bufer::kReadEvent) {
                reread();
            } else if (e.is(rt::EventKind::Posted) && e.number == bufer::kHandOverEvent) {
                handOver();
            } else if (e.is(rt::EventKind::CloseWindow)) {
                wnd::savePosition(w_, kProcedure);
            }
        }
    }

private:
    int selected() const
    {
        const int s = w_.selected(kList);
        return s >= 1 && s <= static_cast<int>(entries_.size()) ? s : 0;
    }

    void show(int highlight)
    {
        std::vector<rt::ListRow> rows;
        rows.reserve(entries_.size());
        for (const bufer::Entry& e : entries_) rows.push_back({{e.text}});
        const int n = static_cast<int>(rows.size());
        w_.setRows(kList, std::move(rows));
        w_.setSelected(kList, n == 0 ? 0 : std::clamp(highlight, 1, n));
    }

    void reread()
    {
        const int s = w_.selected(kList);
        entries_ = bufer::readList(file_);
        show(s);
    }

    // The file as it stands now, less the chosen entry (its first entry of the same id and
    // text); the list then shows what the file holds.
    void deleteLine()
    {
        const int s = selected();
        std::vector<bufer::Entry> now = bufer::readList(file_);
        if (s != 0) {
            const bufer::Entry& chosen = entries_[s - 1];
            auto it = std::find_if(now.begin(), now.end(), [&](const bufer::Entry& e) {
                return e.id == chosen.id && e.text == chosen.text;
            });
            if (it != now.end()) {
                now.erase(it);
                if (const std::string error = bufer::writeList(file_, now); !error.empty()) {
                    SOOB(error);
                    now = bufer::readList(file_);
                }
            }
        }
        entries_ = std::move(now);
        show(s);
    }

    void deleteAll()
    {
        if (!SOOB("Удалить из памяти список сохраненных документов ?", "Внимание !", 1,
                  SoobIcon::Question))
            return;
        if (const std::string error = rt::os::removeFile(file_);
            !error.empty() && rt::os::exists(file_))
            SOOB(error);
        entries_ = bufer::readList(file_);  // empty, unless the file could not go
        show(1);
    }

    void handOver()
    {
        if (const int s = selected())
            glo::PRIZ = entries_[s - 1].id;
        else
            SOOB("Выберите документ.");
    }

    rt::Window& w_;
    const std::string file_;
    std::vector<bufer::Entry> entries_;
};

// THREAD_BUFER names this thread while the window runs and is cleared on every way out;
// a number another start put there meanwhile is left alone.
struct ThreadMark {
    int self = rt::currentThread();
    ThreadMark() { glo::THREAD_BUFER = self; }
    ~ThreadMark()
    {
        std::int32_t mine = self;
        glo::THREAD_BUFER.compare_exchange_strong(mine, 0);
    }
};

}  // namespace

void BUFER()
{
    ThreadMark mark;
    glo::GLOBALREQUEST = 0;
    glo::GLOBALRESPONSE = 0;
    {
        rt::Window w(bufer::kTitle, {0, 0, 300, 180}, "");
        SavedDocuments list(w);
        list.layout();
        list.run();
    }
    glo::GLOBALRESPONSE = 2;
}
