// The sheet command: text and HTML written here, the PDF left to the drawing part.
#include "cli_sheet.h"

#include "calc_sheet.h"
#include "cli_design.h"
#include "misc.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>

tSheetFormat SheetFormatOf(const std::string& path) {
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension == ".txt" || extension == ".text") return tSheetFormat::Text;
    if (extension == ".html" || extension == ".htm") return tSheetFormat::Html;
    if (extension == ".pdf") return tSheetFormat::Pdf;
    throw ECliError("cannot write a sheet of the kind '" + extension +
                    "' (use .pdf, .html or .txt)");
}

namespace {

// Days since 30 December 1899 as yyyy-mm-dd (the proleptic Gregorian calendar).
std::string DateText(double days) {
    if (!std::isfinite(days) || std::fabs(days) > 2.9e6) return "";
    // Days since 1 March 0000, then the civil date of that day.
    const long long z = (long long)std::floor(days) + 693899;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    const long long d = doy - (153 * mp + 2) / 5 + 1;
    const long long m = mp < 10 ? mp + 3 : mp - 9;
    const long long y = yoe + era * 400 + (m <= 2);
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", y, m, d);
    return text;
}

} // namespace

tSheetHeading SheetHeadingOf(const tProjectInfo& info) {
    tSheetHeading heading;
    // The order of the printed sheet's page header, every field shown even when empty.
    for (const char* key :
         {"Organization", "DesignedBy", "Date", "Client", "Project", "JobNum", "WallLocation"}) {
        const tProjectInfoField& field = *FindProjectInfoField(key);
        heading.Project.push_back(
            {field.Caption, field.IsDate() ? DateText(info.Date) : info.*field.Text});
    }
    return heading;
}

int RunSheet(const tCliOptions& options, std::ostream& out, std::ostream& err,
             const tDrawingCommand& drawing) {
    // "-o -" writes the text sheet to standard output.
    const bool standardOutput = options.Output == "-";
    const tSheetFormat format = standardOutput ? tSheetFormat::Text : SheetFormatOf(options.Output);
    if (format == tSheetFormat::Pdf) {
        if (!drawing) throw ECliError("this build of kestrow-cli cannot write PDF sheets");
        return drawing(options, out, err);
    }
    tDesign design = LoadDesign(options, true, true);
    const std::string error = RunCalculate(*design.Wall);
    if (!error.empty()) {
        err << "kestrow-cli: the calculation failed, nothing was written: " << error << '\n';
        return 1;
    }
    // A pipe, a device or a folder is never replaced by the sheet.
    const std::string notAFile = standardOutput ? std::string() : NotARegularFile(options.Output);
    if (!notAFile.empty()) throw ECliError("cannot write the sheet: " + notAFile);
    const tSheet sheet = BuildCalculationSheet(*design.Wall, design.Site);
    const tSheetHeading heading = SheetHeadingOf(design.Info);
    const std::string text =
        format == tSheetFormat::Text ? SheetText(sheet, heading) : SheetHtml(sheet, heading);
    if (standardOutput) {
        out << text;
        return 0;
    }
    WriteOutputFile("sheet", options.Output, text);
    out << "Wrote " << options.Output << '\n';
    return 0;
}
