// One line of calc --batch: a JSON object of input overrides, read within fixed bounds and
// applied in the project file's field order.
#pragma once

#include "site.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class tBeamShapes;
class tKestrow;
struct tInputProperty;

// The longest batch line read (longer ones are an error for that line, skipped without being
// held in memory) and the deepest nesting of brackets in one: a line of overrides is one flat
// object, so anything deeper is no design and is refused before it is parsed.
constexpr std::size_t MaxBatchLineBytes = 1024 * 1024;
constexpr int MaxBatchLineDepth = 16;

// The catalogue's shape names, for choosing a shape by name at once (case aside, as --shape).
class tShapeNames {
public:
    explicit tShapeNames(const tBeamShapes* catalogue);
    // The catalogue position of `name`; -1 when there is none of that name.
    int Find(const std::string& name) const;

private:
    std::unordered_map<std::string, int> Positions;
};

// A line's overrides in the order of the input table (the project file's field order), so
// that each value is clamped as opening a project clamps it, whatever order the line uses.
struct tBatchOverrides {
    std::vector<std::pair<const tInputProperty*, double>> Inputs;
    std::optional<tSite> Site; // "site": the line's site, replacing the design's
};

// Parses one line (without its line break). Throws ECliError saying what is wrong: a NUL
// byte, a nesting deeper than MaxBatchLineDepth, not a JSON object, an unknown input, a value
// that is not a number or not one the input takes, an unknown shape, a site refused by its
// reader. The site's rules that need the wall are checked on the whole design afterwards.
tBatchOverrides ParseBatchLine(std::string_view line, const tShapeNames& shapes);
void ApplyBatchOverrides(const tBatchOverrides& overrides, tKestrow& wall);
