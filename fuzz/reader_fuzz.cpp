// Reads any bytes as a data file: no crash, no hang, and at most ten boxes and a count for each line.
#include <cstdint>
#include <cstdlib>
#include <istream>
#include <streambuf>
#include <string>
#include <string_view>

#include "ExtraChecks.h"
#include "document/DataFileWriter.h"
#include "document/DorvakDoc.h"
#include "model/Legislature.h"
#include "model/Wildcards.h"
#include "platform/Services.h"
#include "settings/Preferences.h"

namespace {

// A silent user who answers every question, OK and Cancel by turns, and counts the boxes.
class CountingServices final : public Services {
  public:
    CountingServices() : previous(InstalledServices()) { InstallServices(this); }
    ~CountingServices() override { InstallServices(previous); }

    int MessageBox(const std::string&, const std::string&, BoxButtons buttons) override
    {
        if (buttons == BoxButtons::Ok) {
            ++messages;
            return AnswerOk;
        }
        return (++questions % 2) ? AnswerOk : AnswerCancel;
    }
    int PromptText(const std::string&, const std::string&, std::string&, int) override { return AnswerCancel; }
    int PickList(const std::string&, const std::vector<std::string>&, int&) override { return AnswerCancel; }
    bool StartProgram(const std::vector<std::string>&) override { return false; }
    int RunDialog(DialogRequest&) override { return AnswerCancel; }
    std::unique_ptr<ModelessDialog> OpenModeless(DialogRequest&) override { return nullptr; }

    std::size_t messages = 0;
    std::size_t questions = 0;

  private:
    Services* previous;
};

// The lines as the reader counts them: each ends at a line feed, or, in a text
// without one, at a carriage return.
std::size_t LineCount(std::string_view text)
{
    const char end = text.find('\n') == std::string_view::npos ? '\r' : '\n';
    std::size_t lines = 1;
    for (std::size_t at = text.find(end); at != std::string_view::npos; at = text.find(end, at + 1))
        ++lines;
    return lines;
}

// The bytes as a stream, read where they lie rather than copied.
class BytesBuffer final : public std::streambuf {
  public:
    explicit BytesBuffer(std::string_view text)
    {
        char* begin = const_cast<char*>(text.data());
        setg(begin, begin, begin + text.size());
    }
};

// Reads text into doc; no line may show more than its ten boxes and the count.
void ReadChecked(DorvakDoc& doc, std::string_view text, std::size_t lines, CountingServices& services)
{
    services.messages = 0;
    BytesBuffer bytes(text);
    std::istream in(&bytes);
    doc.Read(in);
    if (services.messages > 11 * lines)
        std::abort();
}

std::string Saved(const DorvakDoc& doc)
{
    StringSink sink;
    DorvakDoc::WriteHeader(sink);
    for (const auto& [name, legislature] : doc.Legislatures())
        WriteLegislature(sink, *legislature);
    return sink.Text();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        CreateWildcards();
        (*prefMap::Instance())["Program"]["WarnIfPreV5"] = "true";
        return true;
    }();
    (void)ready;
    CountingServices services;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t lines = LineCount(text);
    DorvakDoc doc;
    ReadChecked(doc, text, lines, services);
    // Saving and reading again cost twice the first read: in the fuzz build one
    // input in four does it.
    if (!ExtraChecksFor(data, size, 4))
        return 0;
    // Whatever was read can be written, and what was written read again.
    DorvakDoc again;
    const std::string saved = Saved(doc);
    ReadChecked(again, saved, LineCount(saved), services);
    // Read into a document that already holds legislatures, as a revert does.
    doc.Clear();
    ReadChecked(doc, text, lines, services);
    return 0;
}
