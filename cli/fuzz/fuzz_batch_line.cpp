// libFuzzer target: any byte string read as one line of calc --batch either is refused with
// ECliError or a JSON error, or gives overrides that the wall's setters take and clamp into
// their intervals.
#include "beam_shapes.h"
#include "calculation.h"
#include "cli_batch.h"
#include "cli_options.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

const tBeamShapes& Catalogue() {
    static const std::unique_ptr<tBeamShapes> shapes = [] {
        auto s = std::make_unique<tBeamShapes>();
        for (const char* name : {"W14X22", "W14X90", "HP12X53"})
            s->AddShape({std::int64_t(1), std::string(name), 14.0, 0.23, 5.0, 0.335, 1.25, 8.36,
                         199.0, 29.0});
        return s;
    }();
    return *shapes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Lines are cut at their line break before they are parsed, and held to their bound.
    if (size > MaxBatchLineBytes) return 0;
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    static const tShapeNames names(&Catalogue());
    tBatchOverrides overrides;
    try {
        overrides = ParseBatchLine(line, names);
    } catch (const ECliError&) {
        return 0;
    } catch (const nlohmann::json::exception&) {
        return 0;
    }
    tKestrow wall(true);
    wall.SetShapes(&Catalogue());
    ApplyBatchOverrides(overrides, wall);
    for (const tInputProperty& p : InputProperties()) {
        const double value = p.Get(wall);
        // No value that a line can give escapes its input's interval or is not a number.
        if (p.Bounded() && !(value >= p.Min && value <= p.Max)) std::abort();
        if (std::isnan(value)) std::abort();
        if (p.MaxInput && value > FindInputProperty(p.MaxInput)->Get(wall)) std::abort();
    }
    return 0;
}
