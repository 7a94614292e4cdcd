// Reading one line of calc --batch into input overrides.
#include "cli_batch.h"

#include "beam_shapes.h"
#include "calculation.h"
#include "cli_options.h"
#include "site_json.h"

#include <nlohmann/json.hpp>

#include <algorithm>

tShapeNames::tShapeNames(const tBeamShapes* catalogue) {
    if (!catalogue) return;
    // The catalogue refuses two shapes of one name, so every name has one position.
    for (int i = 0; i < catalogue->ShapeCount(); ++i)
        Positions.emplace(ShapeNameKey(catalogue->ShapeAt(i)->ColumnText(1)), i);
}

int tShapeNames::Find(const std::string& name) const {
    const auto found = Positions.find(ShapeNameKey(name));
    return found == Positions.end() ? -1 : found->second;
}

namespace {

// The bracket depth of a JSON text, strings skipped; stops counting once it is too deep.
int NestingDepth(std::string_view text) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > MaxBatchLineDepth) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

} // namespace

tBatchOverrides ParseBatchLine(std::string_view line, const tShapeNames& shapes) {
    // The JSON reader would take a NUL for the end of the text and drop the rest unread.
    if (const auto nul = line.find('\0'); nul != std::string_view::npos)
        throw ECliError("a NUL byte at column " + std::to_string(nul + 1));
    if (NestingDepth(line) > MaxBatchLineDepth)
        throw ECliError("nested deeper than " + std::to_string(MaxBatchLineDepth) +
                        " levels; a line is one object of input overrides");
    // Read as strictly as a site file: a key given twice or a number beyond a double is
    // refused with its path ("site.p_min: the number 1e400 is too large").
    nlohmann::json overrides;
    try {
        overrides = ParseJsonStrictly(line, "line");
    } catch (const ESiteError& e) {
        const std::string words = e.what();
        throw ECliError(words.starts_with("line: ") ? words.substr(6) : words);
    }
    if (!overrides.is_object()) throw ECliError("not a JSON object");

    const tInputProperty* const first = InputProperties().data();
    tBatchOverrides result;
    bool shapeByName = false, shapeByIndex = false;
    for (const auto& [name, value] : overrides.items()) {
        if (name == "site") {
            try {
                result.Site = SiteFromJson(value);
            } catch (const ESiteError& e) {
                throw ECliError(std::string("site: ") + e.what());
            }
            continue;
        }
        if (name == "shape") {
            if (!value.is_string())
                throw ECliError("the value of 'shape' is not a shape name (a text such as "
                                "\"W14X22\")");
            const std::string wanted = value.get<std::string>();
            const int position = shapes.Find(wanted);
            if (position < 0) throw ECliError("unknown steel shape '" + wanted + "'");
            result.Inputs.emplace_back(FindInputProperty("ShapeIndex"), position);
            shapeByName = true;
            continue;
        }
        const tInputProperty* p = FindInputProperty(name);
        if (!p) throw ECliError("unknown input '" + name + "'");
        shapeByIndex = shapeByIndex || name == "ShapeIndex";
        double number = 0;
        if (value.is_boolean())
            number = value.get<bool>() ? 1 : 0;
        else if (value.is_number())
            number = value.get<double>();
        else
            throw ECliError("the value of '" + name + "' is not a number");
        CheckInputValue(name, number, value.dump());
        result.Inputs.emplace_back(p, number);
    }
    if (shapeByName && shapeByIndex)
        throw ECliError("'shape' and 'ShapeIndex' both choose the shape: give one of them");
    // In the input table's order, which is the project file's: Beta after Phi.
    std::stable_sort(result.Inputs.begin(), result.Inputs.end(),
                     [first](const auto& a, const auto& b) { return a.first - first < b.first - first; });
    return result;
}

void ApplyBatchOverrides(const tBatchOverrides& overrides, tKestrow& wall) {
    for (const auto& [property, value] : overrides.Inputs)
        property->Set(wall, value);
}
