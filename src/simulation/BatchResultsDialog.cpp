// The "Batch Results Summary" dialog's data.
#include "simulation/BatchResultsDialog.h"

// Hands a newline-separated text the caller keeps to the dialog service, cut into items anew at
// each call; only the pointer is stored, so the text must outlive the dialog.
BatchResultsDialog::BatchResultsDialog(const std::string* summary_) : summary(summary_) {}

std::string BatchResultsDialog::Describe() const
{
    return std::to_string(Items().size()) + " lines";
}

std::vector<std::string> BatchResultsDialog::Items() const
{
    std::vector<std::string> items;
    const std::string& text = *summary;
    // Without this, the loop below would find no newline and give no item.
    if (text.find('\n') == std::string::npos)
        return {text};
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        items.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

void BatchResultsDialog::Execute()
{
    CurrentServices().RunDialog(*this);
}
