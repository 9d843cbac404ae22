// Scenario sheets: the CSV reader, block lookup by label, and each row's text in the dialogue
// window's markup as the window shows it.
#include "engine/text/RichText.h"
#include "fuzz/FuzzInput.h"
#include "scenario/CSVReader.h"
#include "scenario/Serif.h"
#include "scenario/SerifController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using soramine::CSVReader;
    const CSVReader::Table rows = CSVReader::ParseCSV(fuzz::Text(data, size));
    if (!rows.empty()) soramine::Serif::BlockOf(rows, std::string(CSVReader::Field(rows, 0, 0)));
    for (const auto& row : rows) {
        // Chapter sheets keep a line's text, colour and size in columns 6, 7 and 8.
        const std::string markup = soramine::SerifController::MarkUp(
            CSVReader::Field(row, 8), CSVReader::Field(row, 7), CSVReader::Field(row, 6));
        eng::RichText::CountCodePoints(eng::RichText::Parse(markup, 20, eng::kWhite));
    }
    return 0;
}
