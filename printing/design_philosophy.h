// The design notes of the report and of the Design Notes tab: fixed printed lines.
#pragma once

#include <array>
#include <string>

// One entry per printed line at 12 pt; an empty entry is a blank line between
// paragraphs. The line breaks fall between words.
extern const std::array<const char*, 42> DesignNotesLines;
extern const std::array<const char*, 3> WaterNotesLines;
extern const std::array<const char*, 5> LaggingNotesLines;

// The three references printed under the results.
extern const std::array<const char*, 3> ReferenceLines;

// The notes as running text for a text view: each paragraph's lines joined
// with spaces, paragraphs separated by an empty line, then the references.
std::string DesignNotesText();
