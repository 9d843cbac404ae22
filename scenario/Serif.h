#pragma once

#include <array>
#include <deque>
#include <string>

#include "engine/object/ClassBuilder.h"
#include "engine/object/Component.h"
#include "engine/object/Event.h"
#include "scenario/CSVReader.h"

namespace soramine {

// Builds a queue of marked-up lines from the scene's own sheet ("CSV/" + scene name in the asset
// pack). Blocks start at a row whose column 0 begins with the label; the colour comes from column
// 7 and the size from column 9 of these sheets, each kept while later rows leave it empty.
class Serif : public eng::Component {
    ENG_COMPONENT(Serif)
public:
    static void Describe(eng::ClassBuilder<Serif>& b);

    std::deque<std::string> dialogueLines;
    std::deque<int> nowposLines;
    // Kept across calls; empty until a row gives one.
    std::string size;
    std::string color;

    eng::Event<> MakeCompleteHandler;

    void Make(const std::string& str);

    // [start, end) of the block whose label begins with str; both 0 when it is missing.
    static std::array<int, 2> BlockOf(const CSVReader::Table& rows, const std::string& str);
};

}  // namespace soramine
