// The pressure table of a design on its site: a row on each side of every breakpoint and rows
// between them, down to the toe at FS 1 of the site analysis (twice H where it has none). Every
// part of the pressure (psf), the widths that carry them (ft) and the driving and resisting
// loads on one beam (kips per ft). The command line writes it as CSV; the window shows the
// same cells.
#pragma once

#include "site.h"

#include <string>
#include <vector>

class tKestrow;

struct tPressureTable {
    double Bottom = 0; // ft from the top of the shoring: the last row's depth
    std::vector<std::string> Header;            // "depth_ft", "side", "active_psf", ...
    std::vector<std::vector<std::string>> Rows; // the cells, numbers in their shortest form
};

// Throws ESiteError when the site breaks a rule with its wall.
tPressureTable SitePressureTable(const tKestrow& wall, const tSite& site);
// The table as CSV: the header line, then one line per row; a cell holding a comma, a quote or
// a line break is quoted.
std::string PressureTableCsv(const tPressureTable& table);
