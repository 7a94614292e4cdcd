// The wording of the design notes and references.
#include "design_philosophy.h"

// Each entry is one printed line, 42 in all with the blank ones, and the count must match the
// extern declaration in the header. On page 3 each entry is placed 5 mm below the one before, so
// an empty entry leaves a blank line. In DesignNotesText an empty entry ends a paragraph.
const std::array<const char*, 42> DesignNotesLines = {
    // When to shore, and why soldier beams.
    "An excavation must be shored where its sides cannot be laid back to a safe slope,",
    "because a building, a street, utilities or a property line stand too close. A soldier",
    "beam and lagging wall is then often the most economical support: it is quick to build,",
    "works around obstructions and needs little room. Up to about 15 ft of shored height the",
    "beams can stand as cantilevers; higher walls are normally tied back or soil-nailed.",
    "For a tied-back wall use Tarnvel, our tieback wall design program.",
    "",
    // What the system is made of.
    "A soldier pile system consists of W or HP steel beams, driven or set in drilled holes",
    "about 2 ft in diameter. Structural concrete fills the hole below the excavation and",
    "lean concrete above it, so the lean fill can be broken out as the lagging is placed.",
    "The beams are spaced 5 to 10 ft apart, and 3x12 to 6x12 pressure-treated timber",
    "lagging spans horizontally between their flanges as the digging goes down. The soil",
    "presses on the lagging, the lagging carries the pressure to the beams, and the beams",
    "carry it down into the ground below the bottom of the excavation.",
    "",
    // The beam as a temporary structure.
    "A soldier beam wall is a temporary structure, needed only until the permanent walls",
    "and floors can hold the ground. Its beams may also have to carry vertical loads, such",
    "as a deck, a crane mat or the weight of a bracing system; the designer must then check",
    "them for combined axial load and bending.",
    "",
    // Active pressure and surcharge.
    "The retained soil is taken to press with the triangular Rankine active pressure; for",
    "a friction angle of 30 degrees the active coefficient is Ka = 0.33. Traffic and light",
    "construction loads are covered by a uniform surcharge equal to 1 to 2 ft of soil,",
    "turned into a constant pressure over the full shored height. Other surcharges, such as",
    "point, line or strip loads and seismic forces, must be assessed by the designer and",
    "added where they apply.",
    "",
    // Passive resistance.
    "The wall stands because the soil below the bottom of the excavation pushes back on the",
    "embedded part of the beam. This passive resistance acts on a width larger than the pile",
    "itself and is reduced by a factor of safety, usually 1.5. Because that factor already",
    "covers the loosened soil near the bottom of the excavation, the top 2 ft of passive",
    "resistance need not be ignored as well; doing both would penalise the design twice.",
    "The embedment found this way balances the active thrust and the surcharge above it.",
    "",
    // Coefficients, safety, embedment and water.
    "The passive coefficient is Kp = 1/Ka, and the design value is Kp' = Kp/F.S., where F.S.",
    "ranges from 1.33 to 2.0; it is the only safety factor of the design. The usual increase",
    "of the computed embedment by 1.2 to 1.4 is a correction for the simplified pressure",
    "distribution and should not be counted as a safety factor. Ground water is to be",
    "lowered 2 to 3 ft below the bottom of the excavation, and gaps of about 1.5 inch are",
    "left between the lagging boards so that the retained soil can drain. With the",
    "excavation dewatered in this way, no water pressure is assumed on the wall above its",
    "base.",
};

// A single paragraph with no empty entries. In the running text it follows the design notes after
// a blank line, because each AppendParagraphs call starts outside a paragraph.
const std::array<const char*, 3> WaterNotesLines = {
    "Below the bottom of the excavation the water pressure acts on both sides of the beam.",
    "The two pressures are equal and opposite, so the net water pressure on the embedded",
    "part of the beam is zero and is not included in the analysis.",
};

// Printed on page 4 under the "Lagging Design" heading. In the running text it follows that
// heading as one paragraph.
const std::array<const char*, 5> LaggingNotesLines = {
    "The soil arches between the beams; the arching is assumed at a depth of 0.5 L, where L",
    "is the clear span, the beam spacing less the drill hole diameter. In cohesionless soils",
    "the lagging pressure is then 150 to 300 psf, depending on the spacing. The maximum",
    "moment in the lagging is taken slightly above P x L^2 / 12. Kestrow computes both",
    "the timber lagging size and the steel plate lagging size.",
};

// Each reference stays on its own line and is never joined. Page 5 prints all of them at one
// shared size, shrunk until the longest one fits.
const std::array<const char*, 3> ReferenceLines = {
    "1) Modern Formulas for Statics and Dynamics, W. D. Pilkey and P. Y. Chang, 1978",
    "2) AISC Steel Construction Manual, 13th ed.2005",
    "3) Design of Cantilever Soldier Beams, Kestrow engineering staff, 2009 (unpublished)",
};

namespace {

// Appends lines as paragraphs: consecutive non-empty lines joined by spaces.
template <std::size_t N>
void AppendParagraphs(std::string& text, const std::array<const char*, N>& lines) {
    // Every call starts outside a paragraph. So the first line of a new array opens a new
    // paragraph even when the previous array ended without an empty entry.
    bool inParagraph = false;
    for (const char* line : lines) {
        const std::string s = line;
        // An empty entry only closes the paragraph. Several empty entries in a row still give a
        // single blank line, because the separator is added only when the next text line arrives.
        if (s.empty()) {
            inParagraph = false;
            continue;
        }
        // Lines within one paragraph are joined by a single space. A new paragraph gets "\n\n"
        // only when text already holds something, so the result never starts with a blank line.
        // For example, "a", "b", "", "c" gives "a b\n\nc".
        if (inParagraph) {
            text += ' ';
        } else if (!text.empty()) {
            text += "\n\n";
        }
        text += s;
        inParagraph = true;
    }
}

} // namespace

std::string DesignNotesText() {
    std::string text;
    AppendParagraphs(text, DesignNotesLines);
    AppendParagraphs(text, WaterNotesLines);
    // The heading stands alone between blank lines. The "\n\n" here comes before it, and
    // AppendParagraphs then adds another "\n\n" before the lagging paragraph because text is not
    // empty.
    text += "\n\nLagging Design";
    AppendParagraphs(text, LaggingNotesLines);
    text += "\n\nReferences";
    // After the heading, each reference gets a single newline, so the references form a block with
    // no blank lines between them.
    for (const char* line : ReferenceLines) {
        text += '\n';
        text += line;
    }
    return text;
}
