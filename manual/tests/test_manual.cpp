// The manual as shipped: every input of every input table in its row, with its unit, range
// and default as the program holds them, and every shown result. Reads the HTML beside the
// built program, or the file named by KESTROW_MANUAL (the install test names the installed one).
#include "make_manual.h"

#include "calculation.h"
#include "misc.h"
#include "results.h"
#include "site.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

std::string ManualText() {
    const char* named = std::getenv("KESTROW_MANUAL");
    const std::string path = named && *named ? named : KESTROW_BIN_DIR "/kestrow-manual.html";
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The table row with the given id, from its <tr to its </tr>; empty when there is none.
std::string RowWithId(const std::string& html, const std::string& id) {
    const std::size_t at = html.find("<tr id=\"" + id + "\">");
    if (at == std::string::npos) return {};
    return html.substr(at, html.find("</tr>", at) - at);
}

} // namespace

TEST(Manual, EveryInputRowCarriesItsUnitRangeAndDefault) {
    const std::string html = ManualText();
    ASSERT_FALSE(html.empty());
    for (const tInputProperty& p : InputProperties()) {
        const std::string row = RowWithId(html, std::string("input-") + p.Name);
        ASSERT_FALSE(row.empty()) << p.Name;
        EXPECT_NE(row.find("<td class=\"unit\">" + HtmlEscaped(p.Unit) + "</td>"),
                  std::string::npos)
            << row;
        EXPECT_NE(row.find("<td class=\"default\">" + FormatShortest(p.Default) + "</td>"),
                  std::string::npos)
            << row;
        EXPECT_NE(row.find("<td class=\"range\">" + ManualRangeText(p) + "</td>"),
                  std::string::npos)
            << row;
    }
    // The ranges a reader looks up most, as the tooltips give them.
    for (const char* expected :
         {"<td class=\"range\">10 to 37</td>", "<td class=\"range\">0 to phi</td>",
          "<td class=\"range\">4.5 to 10</td>", "<td class=\"unit\">kips (on one beam)</td>"})
        EXPECT_NE(html.find(expected), std::string::npos) << expected;
}

// The site's table as well: each of its values with the unit, the range and the default the
// Site tab and the file hold.
TEST(Manual, EverySiteInputRowCarriesItsUnitRangeAndDefault) {
    const std::string html = ManualText();
    ASSERT_FALSE(html.empty());
    ASSERT_EQ(SiteInputProperties().size(), 51u);
    EXPECT_NE(html.find("<h3 id=\"site-inputs\">The site</h3>"), std::string::npos);
    for (const tSiteInputProperty& p : SiteInputProperties()) {
        const std::string row = RowWithId(html, std::string("input-") + p.Name);
        ASSERT_FALSE(row.empty()) << p.Name;
        for (const std::string& cell :
             {"<td class=\"unit\">" + HtmlEscaped(p.Unit) + "</td>",
              "<td class=\"default\">" + HtmlEscaped(p.DefaultText) + "</td>",
              "<td class=\"range\">" + HtmlEscaped(SiteRangeText(p)) + "</td>",
              "<td>" + HtmlEscaped(p.Caption) + "</td>"})
            EXPECT_NE(row.find(cell), std::string::npos) << cell << "\n" << row;
    }
    for (const char* expected :
         {"<td class=\"range\">0 to 45</td>", "<td class=\"range\">70 to 160, or Gamma</td>",
          "<td class=\"range\">0.5 to 5, or auto</td>",
          "<td class=\"range\">above 0, up to 100, H/n or none</td>",
          "<td class=\"range\">l/n with n from 10 to 10000, or none</td>",
          "<td class=\"range\">0 to 1000, or Qs</td>", "<td class=\"range\">net, none</td>",
          "<td class=\"range\">strip, line, point</td>", "<td class=\"unit\">kips/ft</td>",
          "<td class=\"range\">0, or 0.01 to 200</td>", "<td class=\"range\">0.1 to 200</td>"})
        EXPECT_NE(html.find(expected), std::string::npos) << expected;
}

TEST(Manual, EveryShownResultAndTheChaptersAreThere) {
    const std::string html = ManualText();
    for (const tResultProperty& r : ResultProperties())
        EXPECT_FALSE(RowWithId(html, std::string("result-") + r.Name).empty()) << r.Name;
    for (const char* chapter : {"id=\"getting-started\"", "id=\"inputs\"", "id=\"results\"",
                                "id=\"method-kestrow\"", "id=\"method-crosscheck\"",
                                "id=\"method-site\"", "id=\"files\"", "id=\"command-line\""})
        EXPECT_NE(html.find(chapter), std::string::npos) << chapter;
    EXPECT_EQ(html.find("@INPUT_TABLES@"), std::string::npos);
    EXPECT_EQ(html.find("@VERSION@"), std::string::npos);
}
