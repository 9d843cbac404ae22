// A downloaded page as the web view reads it: title, text and first link.
#include "fuzz/FuzzInput.h"
#include "services/web/LocalWebView.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    soramine::LocalWebView::ReadPage(fuzz::Text(data, size));
    return 0;
}
