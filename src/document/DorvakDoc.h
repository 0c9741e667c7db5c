// The document of one data file: its legislatures by name, open, save, revert, and the reader's records.
#pragma once

#include <istream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "common/SafeFile.h"
#include "model/DocumentBase.h"
#include "model/KeptObjects.h"

class Legislature;
class RecordMessages;

// A view that takes part in a revert: it may refuse it, and it is told before
// the document empties itself and once the revert is over (done or refused).
// Views that do not derive from this accept.
class RevertibleView {
  public:
    virtual ~RevertibleView();
    virtual bool VnRevert(bool clear) = 0;
    virtual void VnReverted() {}
};

class DorvakDoc : public DocumentBase {
  public:
    DorvakDoc();
    ~DorvakDoc() override;

    // Reads the file at path (when given it becomes the document's path) into the
    // emptied document and marks it unchanged. False, with nothing changed, when
    // the file cannot be opened; a new document without a path is just marked
    // unchanged.
    bool Open(const std::string& path = {});
    // Saves to the document's path when it is dirty or force is set, replacing the
    // file whole or not at all; on a failure the user is told, the old file stays
    // and the document stays dirty.
    bool Commit(bool force);
    // With clear, empties the document; otherwise reads its file again. A revert a
    // view refuses, or whose file cannot be read, changes nothing and keeps the
    // document dirty; the latter says so.
    bool Revert(bool clear);
    // True when the document holds at least one legislature.
    bool IsOpen() const;
    // Takes every legislature out, in name order, announcing each; they stay alive.
    bool Clear();

    // Reads a data file's records into the document; always true.
    bool Read(std::istream& in);
    // The data file's header; true when out is still good afterwards.
    static bool WriteHeader(LineSink& out);

    // True when the legislature joined: the document then keeps it alive for as
    // long as the document lives, even after it leaves. On false (a name already
    // held) the caller still owns it.
    bool AddLegislature(Legislature* legislature, bool notify);
    bool DeleteLegislature(Legislature* legislature, bool notify);
    bool RenameLegislature(Legislature* legislature, const std::string& newName);
    // Hands the document a legislature made for it that never joined it.
    void Keep(Legislature* legislature);

    const std::map<std::string, Legislature*>& Legislatures() const { return legislatures; }
    Legislature* CurrentLegislature() const { return currentLegislature; }
    bool OldFormatWarned() const { return oldFormatWarned; }
    const std::vector<std::string>& OldDimensionNames() const { return oldDimensionNames; }

    // The reader operations, one per keyword; each takes the text after the
    // keyword's TAB and answers whether the record was taken.
    bool ReadLegislature(const std::string& fieldText);
    bool ReadMasterLegislature(const std::string& fieldText);
    bool ReadMetric(const std::string& fieldText);
    bool ReadLimits(const std::string& fieldText);
    bool ReadThreshold(const std::string& fieldText);
    bool ReadDimension(const std::string& fieldText);
    bool ReadPortfolio(const std::string& fieldText);
    bool ReadParty(const std::string& fieldText);
    bool ReadExcludedCabinet(const std::string& fieldText);
    bool ReadExcludedPartySet(const std::string& fieldText);
    bool ReadWeightEquation(const std::string& fieldText);
    bool ReadPositionEquation(const std::string& fieldText);
    bool ReadSalienceEquation(const std::string& fieldText);
    bool ReadOldLegislature(const std::string& rest);
    bool ReadOldDimension(const std::string& rest);
    bool ReadOldPortfolio(const std::string& rest);
    bool ReadOldParty(const std::string& rest);
    bool IgnoreLine(const std::string& rest);

    using ReaderOperation = bool (DorvakDoc::*)(const std::string&);

  private:
    // The operation that reads a record of this keyword, the same for every document; null for none.
    static ReaderOperation OperationFor(std::string_view keyword);

    // Builds, enters and announces the legislature of a "Legislature" record;
    // accepted tells whether it joined the document.
    bool StartLegislature(const std::string& fieldText, bool& accepted);
    // A legislature record whose name the document holds: said once, and the
    // records up to the next legislature record are passed over.
    bool RefuseDuplicateLegislature(const std::string& name);
    bool RefuseDuplicateMember(const char* kind, const std::string& name);
    void SettlePendingMaster();
    void WarnOldFormat();
    // True once the line being read has shown its ten boxes: the rest of the line
    // is then only checked, and each message it would raise only counted.
    bool LineFull() const;
    void CountMessage();
    static bool StartsLegislature(std::string_view keyword);

    Legislature* currentLegislature = nullptr;
    bool masterPending = false;
    bool oldFormatWarned = false;
    // Set by a refused legislature record until the next legislature record.
    bool skippingBlock = false;
    // The boxes of the line being read; null outside a read.
    RecordMessages* lineMessages = nullptr;
    std::vector<std::string> oldDimensionNames;
    std::map<std::string, Legislature*> legislatures;
    // Every legislature the document ever held or was given.
    KeptObjects kept;
};
