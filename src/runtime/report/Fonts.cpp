// Fonts of reports: the face table, fontconfig look-ups and FreeType advances, cached.
#include "runtime/report/Fonts.h"

#include "runtime/core/Utf8.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <unordered_map>

namespace rpt {

namespace {

// One FreeType face with its advances in font units, read once per character.
struct Face {
    // Null when the file could not be opened; the default measures below then stand in for the
    // font's own.
    FT_Face face = nullptr;
    int unitsPerEm = 1000;
    int ascender = 800, descender = 200;  // font units, descender positive
    std::unordered_map<char32_t, int> advances;
};

// Two tables: files by the family and style asked for, faces by the file found, so that several
// requests answered with one file share its Face and advances. The methods do not lock; the caller
// must hold m throughout, also while it uses a Face.
struct Cache {
    std::mutex m;
    FT_Library lib = nullptr;
    std::map<std::tuple<std::string, bool, bool>, FontFile> files;
    std::map<std::pair<std::string, int>, std::unique_ptr<Face>> faces;

    Cache()
    {
        FcInit();
        FT_Init_FreeType(&lib);
    }
    ~Cache()
    {
        // The faces go before the library, since FT_Done_FreeType would free them itself and leave
        // these pointers dangling.
        for (auto& [k, f] : faces)
            if (f->face) FT_Done_Face(f->face);
        if (lib) FT_Done_FreeType(lib);
    }

    FontFile find(const Font& font)
    {
        // The key uses the mapped family, so "Arial" and every unknown name share one entry.
        const std::string family = familyFor(font.face);
        auto key = std::make_tuple(family, font.bold, font.italic);
        if (auto it = files.find(key); it != files.end()) return it->second;
        FontFile out;
        out.family = family;
        FcPattern* p = FcPatternCreate();
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
        FcPatternAddInteger(p, FC_WEIGHT, font.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddInteger(p, FC_SLANT, font.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
        // fontconfig expects both substitutions before a match: the configured rules first, then
        // defaults for what is still unset.
        FcConfigSubstitute(nullptr, p, FcMatchPattern);
        FcDefaultSubstitute(p);
        FcResult r;
        if (FcPattern* m = FcFontMatch(nullptr, p, &r)) {
            FcChar8* file = nullptr;
            FcChar8* fam = nullptr;
            int index = 0, weight = 0, slant = 0;
            // The strings belong to the pattern m, so they are copied before it is destroyed.
            if (FcPatternGetString(m, FC_FILE, 0, &file) == FcResultMatch) out.path = reinterpret_cast<char*>(file);
            if (FcPatternGetString(m, FC_FAMILY, 0, &fam) == FcResultMatch) out.family = reinterpret_cast<char*>(fam);
            FcPatternGetInteger(m, FC_INDEX, 0, &index);
            FcPatternGetInteger(m, FC_WEIGHT, 0, &weight);
            FcPatternGetInteger(m, FC_SLANT, 0, &slant);
            out.index = index;
            // The style of the file found, which may differ from the one asked for, as fontconfig
            // answers with the nearest match.
            out.bold = weight >= FC_WEIGHT_DEMIBOLD;
            out.italic = slant != FC_SLANT_ROMAN;
            FcPatternDestroy(m);
        }
        FcPatternDestroy(p);
        // A failed match is kept too, with an empty path, so the search is not repeated.
        files.emplace(key, out);
        return out;
    }

    Face* face(const Font& font)
    {
        FontFile f = find(font);
        auto key = std::make_pair(f.path, f.index);
        auto it = faces.find(key);
        if (it != faces.end()) return it->second.get();
        auto face = std::make_unique<Face>();
        if (!f.path.empty() && FT_New_Face(lib, f.path.c_str(), f.index, &face->face) == 0) {
            face->unitsPerEm = face->face->units_per_EM ? face->face->units_per_EM : 1000;
            face->ascender = face->face->ascender;
            // FreeType gives the descender as negative below the baseline; here it is turned
            // positive.
            face->descender = -face->face->descender;
        } else {
            face->face = nullptr;
        }
        // A face that failed to open is cached as well. The map owns each Face through a pointer,
        // so the address returned stays good when others are added.
        return faces.emplace(key, std::move(face)).first->second.get();
    }

    int glyphAdvance(Face& f, char32_t c)
    {
        auto it = f.advances.find(c);
        if (it != f.advances.end()) return it->second;
        // Half an em: 500 of 1000 units, which at 10 points comes to about 69 report units.
        int adv = f.unitsPerEm / 2;  // no font at all: a fixed width
        if (f.face) {
            // A character the font lacks gives glyph 0, so it is measured as the missing-glyph
            // sign.
            FT_UInt g = FT_Get_Char_Index(f.face, c);
            FT_Fixed a = 0;
            // FT_LOAD_NO_SCALE makes the advance come in font units, so one cached number serves
            // all point sizes.
            if (FT_Get_Advance(f.face, g, FT_LOAD_NO_SCALE, &a) == 0) adv = static_cast<int>(a);
        }
        f.advances.emplace(c, adv);
        return adv;
    }
};

Cache& cache()
{
    static Cache c;
    return c;
}

// Next UTF-8 character of s at i (advancing i); a broken byte reads as itself.
char32_t next(std::string_view s, std::size_t& i)
{
    // The caller must make sure that i is inside s. The first byte tells how many bytes follow: D0
    // 96 has one, giving 0x10, then 0x10 << 6 | 0x16 = 0x416.
    unsigned char c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t v = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    for (int k = 0; k < extra && i < s.size(); ++k) {
        unsigned char cc = static_cast<unsigned char>(s[i]);
        // A byte that does not continue the character is left unread and starts the next one.
        if ((cc & 0xC0) != 0x80) break;
        v = (v << 6) | (cc & 0x3F);
        ++i;
    }
    return v;
}

// Report units per font unit. A point is 1/72 inch and a report unit 1/1000, so 12 points make an
// em of 166.7 units; with 2048 units per em the factor is about 0.081.
double scale(const Face& f, const Font& font) { return font.points * 1000.0 / 72.0 / f.unitsPerEm; }

// Advance in font units of text, under the cache's lock.
long long unitsOf(Cache& c, Face& f, std::string_view text)
{
    // Summed in whole font units; the caller scales and rounds once, so rounding errors do not add
    // up over a long text.
    long long sum = 0;
    for (std::size_t i = 0; i < text.size();) sum += c.glyphAdvance(f, next(text, i));
    return sum;
}

}  // namespace

std::string familyFor(std::string_view face)
{
    std::string f = rt::utf8::fold(rt::utf8::trim(rt::utf8::clip(face)));
    if (f == "times new roman" || f == "times") return "Liberation Serif";
    if (f == "ms sans serif" || f == "verdana") return "DejaVu Sans";
    return "Liberation Sans";
}

FontFile fontFile(const Font& font)
{
    Cache& c = cache();
    std::lock_guard lock(c.m);
    return c.find(font);
}

Metrics metrics(const Font& font)
{
    Cache& c = cache();
    std::lock_guard lock(c.m);
    Face* f = c.face(font);
    double k = scale(*f, font);
    Metrics m;
    m.ascent = static_cast<int>(std::lround(f->ascender * k));
    m.descent = static_cast<int>(std::lround(f->descender * k));
    // The height is the sum of the two rounded parts, not rounded by itself, so the three always
    // agree.
    m.height = m.ascent + m.descent;
    return m;
}

int advance(const Font& font, std::string_view text)
{
    Cache& c = cache();
    std::lock_guard lock(c.m);
    Face* f = c.face(font);
    return static_cast<int>(std::lround(unitsOf(c, *f, text) * scale(*f, font)));
}

// The lock is held for the whole text. Measuring goes straight to glyphAdvance, because advance()
// would lock the same mutex again and hang.
std::vector<std::string> wrap(const Font& font, std::string_view text, int width)
{
    std::vector<std::string> out;
    Cache& c = cache();
    std::lock_guard lock(c.m);
    Face* f = c.face(font);
    const double k = scale(*f, font);

    // One paragraph (no line breaks in it) into lines.
    auto paragraph = [&](std::string_view p) {
        std::size_t start = 0;
        // The second condition lets an empty paragraph in once, to give its one empty line.
        while (start < p.size() || (start == 0 && p.empty())) {
            if (p.empty()) {
                out.emplace_back();
                return;
            }
            // The longest stretch from start that fits, ending before a blank where it can.
            long long used = 0;
            std::size_t i = start, lastBlank = std::string_view::npos, fitEnd = start;
            while (i < p.size()) {
                std::size_t at = i;
                char32_t ch = next(p, i);
                used += c.glyphAdvance(*f, ch);
                // A blank may pass the width, since it is dropped at the break. With characters 50
                // wide and width 100, "aa bb" takes the blank at 150, stops at the first b and
                // breaks into "aa" and "bb".
                if (std::llround(used * k) > width && ch != U' ') {
                    i = at;
                    break;
                }
                if (ch == U' ') lastBlank = at;
                fitEnd = i;
            }
            std::size_t end;
            if (i >= p.size()) {
                end = p.size();
            } else if (lastBlank != std::string_view::npos && lastBlank > start) {
                end = lastBlank;
            } else if (fitEnd > start) {
                end = fitEnd;  // a word wider than the line: broken between characters
            } else {
                end = start;
                // Moving past one character keeps the loop going even when the width is 0.
                next(p, end);  // not even one character fits: it goes alone
            }
            std::string_view line = rt::utf8::clip(p.substr(start, end - start));
            out.emplace_back(line);
            start = end;
            while (start < p.size() && p[start] == ' ') ++start;  // blanks at the break go
        }
    };

    std::size_t from = 0;
    if (text.empty()) return out;
    // Runs one step past the end, so that a last paragraph without a break is laid out too.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\r' || text[i] == '\n') {
            paragraph(text.substr(from, i - from));
            if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            from = i + 1;
            // So "a\n" gives one line, while "a\n\nb" gives three, the middle one empty.
            if (i + 1 == text.size() && (text[i] == '\n' || text[i] == '\r')) break;  // a final break adds no line
        }
    }
    return out;
}

}  // namespace rpt
