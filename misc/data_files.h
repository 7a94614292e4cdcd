// Where the program finds the files it ships with: the steel shape catalogue
// data.dat and the report pictures. A build tree and a portable copy keep them
// beside the program; an installed copy keeps them in <prefix>/share/kestrow,
// beside <prefix>/bin. Plain C++, so the engine's tools and the window agree.
#pragma once

#include <string>
#include <vector>

// The folder of the running program, from /proc/self/exe; empty when it cannot
// be read.
std::string ProgramFolder();

// The folders searched for the program's own data files, in order: the
// program's folder, then the installed data folder next to it.
std::vector<std::string> ProgramDataFolders(const std::string& programFolder);

// The first regular file called `name` in ProgramDataFolders(programFolder);
// empty when there is none.
std::string FindProgramDataFile(const std::string& name, const std::string& programFolder);
