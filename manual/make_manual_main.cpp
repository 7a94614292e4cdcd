// Builds the manual's HTML at build time: the hand-written chapters of the template with the
// input and result tables filled in.
//
//     kestrow_make_manual TEMPLATE.html OUT.html VERSION
#include "make_manual.h"

#include <fstream>
#include <iostream>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: kestrow_make_manual TEMPLATE.html OUT.html VERSION\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "kestrow_make_manual: cannot read " << argv[1] << '\n';
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << FilledManual(text.str(), argv[3]);
    out.close();
    if (!out) {
        std::cerr << "kestrow_make_manual: cannot write " << argv[2] << '\n';
        return 1;
    }
    return 0;
}
