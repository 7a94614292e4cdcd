// The scripted seam with the window's own dialogs answered as the tests script them.
#pragma once

#include "MainUnit/FindLightestDialog.h"
#include "scripted_modal_seam.h"

#include <deque>

class tWindowScriptedSeam : public tScriptedModalSeam {
public:
    // "Find Lightest...": the criteria entered, then the row of the passing list chosen with
    // "Use" (an empty queue, or -1, cancels); the search shown and its basis are kept.
    tSearchCriteria FindLightestCriteria;
    std::deque<int> FindLightestAnswers;
    tSearchResult LastSearch;
    int FindLightestCount = 0;
    tSearchBasisText LastSearchBasis;

    int RunDialog(QWidget* parent, tWindowDialog& dialog) override {
        auto* request = dynamic_cast<TFindLightestRequest*>(&dialog);
        if (request == nullptr) return tScriptedModalSeam::RunDialog(parent, dialog);
        ++FindLightestCount;
        LastSearchBasis = request->Basis;
        LastSearch = request->Search(FindLightestCriteria);
        if (FindLightestAnswers.empty()) return -1;
        const int row = FindLightestAnswers.front();
        FindLightestAnswers.pop_front();
        if (row < 0 || row >= int(LastSearch.Passing.size())) return -1;
        return LastSearch.Passing[row].Index;
    }
};
