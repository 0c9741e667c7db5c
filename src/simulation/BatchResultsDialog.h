// The modal "Batch Results Summary" dialog that ends a completed batch.
#pragma once

#include <string>
#include <vector>

#include "platform/Services.h"

// Shows the summary text in a list box, one item per line, in a fixed-pitch
// font; OK closes it. It changes nothing.
class BatchResultsDialog : public DialogRequest {
  public:
    static constexpr const char* kCaption = "Batch Results Summary";

    explicit BatchResultsDialog(const std::string* summary);

    const char* Kind() const override { return "BatchResults"; }
    // The number of items.
    std::string Describe() const override;

    // The items: the text cut at every newline, each part before one an item
    // (an empty part too); text after the last newline is not shown, and a text
    // without any newline is one item.
    std::vector<std::string> Items() const;

    void Execute();

    const std::string* summary;
};
