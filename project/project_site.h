// The site block of a project file: written after the last field, read by the site's JSON
// validator.
#pragma once

#include "project_file.h"

// Appends the block of a site that is not the default; the default site adds nothing.
void AppendSiteBlock(std::vector<std::uint8_t>& image, const tSite& site);
// The site held by the bytes after the last field: the default site when they do not start
// with the magic word. Throws EProjectFileError naming `fileName` for a damaged block (also one
// whose site breaks a rule with the wall of `record`) and EProjectFileVersionError for a newer
// one.
tSite DecodeSiteBlock(const std::uint8_t* data, std::size_t size, const std::string& fileName,
                      const tProjectRecord& record);
