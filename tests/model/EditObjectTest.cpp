// The model object base: master rule, owner checks, menus, serials.
#include <gtest/gtest.h>

#include "model/EditObject.h"
#include "support/ScriptedServices.h"

namespace {

// A minimal owner and member, standing for the classes built on the base.
class TestObject : public EditObject {
  public:
    TestObject(const char* type, const std::string& name, DocumentBase* doc, EditObject* owner)
        : EditObject(type, name, doc, owner)
    {
    }
    void Edit() override {}
    int Bitmap() const override { return 0; }
    // An owned object asks its owner, so the answer comes from the top of the chain and its own
    // flag is not consulted.
    bool IsMaster() const override { return owner ? owner->IsMaster() : master; }
    // Climbs in the same way, and the topmost object marks the document. With neither owner nor
    // document the call does nothing.
    void SetModified(bool m) override
    {
        if (owner)
            owner->SetModified(m);
        else if (document)
            document->SetDirty(m);
    }
    // Takes effect on an object without an owner, since IsMaster reads the flag there alone.
    void SetMaster(bool m) { master = m; }
};

} // namespace

TEST(EditObject, MasterFlowsDownAndRefusesRename)
{
    ScriptedServices services;
    DocumentBase doc;
    TestObject parl("Legislature", "Parl", &doc, nullptr);
    TestObject party("Party", "Left", &doc, &parl);
    TestObject locus("Locus", "Econ", &doc, &party);
    EXPECT_FALSE(locus.IsMaster());
    // Set on the legislature alone: the locus two levels below becomes master through its owners.
    parl.SetMaster(true);
    EXPECT_TRUE(locus.IsMaster());
    locus.Rename("Other");
    EXPECT_EQ(locus.Name(), "Econ");
    // A refused rename must leave the document unmarked as well as the name unchanged.
    EXPECT_FALSE(doc.IsDirty());
    EXPECT_EQ(services.LogText(), "box [Error] Cannot modify master object\n");
}

TEST(EditObject, RenameToTheSameNameStillMarksModified)
{
    ScriptedServices services;
    DocumentBase doc;
    TestObject parl("Legislature", "Parl", &doc, nullptr);
    TestObject party("Party", "Left", &doc, &parl);
    // The base does not compare old and new names, so even this call climbs from party to
    // legislature and marks the document.
    party.Rename("Left");
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_TRUE(services.log.empty());
}

TEST(EditObject, CheckOwnerNamesBothObjectsExactly)
{
    ScriptedServices services;
    TestObject a("Legislature", "Parl", nullptr, nullptr);
    TestObject b("Legislature", "B", nullptr, nullptr);
    TestObject party("Party", "Left", nullptr, &b);
    EXPECT_TRUE(CheckOwner(&b, &party));
    // A mismatch is reported and answered with false but not repaired: the party still belongs to
    // b afterwards.
    EXPECT_FALSE(CheckOwner(&a, &party));
    EXPECT_EQ(party.Owner(), &b);
    // The message is compared character by character, including the blank after each opening
    // quote.
    EXPECT_EQ(services.LogText(), "box [Consistency Check Failed] Party \" Left\" not owned by Legislature\" Parl\"\n");
}

TEST(EditObject, FindOwnerOfTypeClimbsFromTheObjectItself)
{
    TestObject parl("Legislature", "Parl", nullptr, nullptr);
    TestObject party("Party", "Left", nullptr, &parl);
    TestObject locus("Locus", "Econ", nullptr, &party);
    EXPECT_EQ(FindOwnerOfType(&locus, "Locus"), &locus);
    EXPECT_EQ(FindOwnerOfType(&locus, "Legislature"), &parl);
    // The search goes upwards, so a legislature does not find the parties it owns.
    EXPECT_EQ(FindOwnerOfType(&parl, "Party"), nullptr);
    EXPECT_EQ(FindOwnerOfType(nullptr, "Party"), nullptr);
}

TEST(EditObject, BaseMenuAndSerials)
{
    TestObject first("Party", "a", nullptr, nullptr);
    TestObject second("Party", "b", nullptr, nullptr);
    // Filled when first asked for, and once.
    first.PopupMenu();
    // This is a later call on the same object; a menu filled on each call would have more than
    // three items by now.
    ASSERT_EQ(first.PopupMenu().size(), 3u);
    EXPECT_EQ(first.PopupMenu()[0].text, "Edit");
    EXPECT_EQ(first.PopupMenu()[0].id, CM_EDITOBJECT);
    EXPECT_EQ(first.PopupMenu()[1].id, CM_RENAMEOBJECT);
    EXPECT_EQ(first.PopupMenu()[2].id, CM_DELETEOBJECT);
    // Serials grow in order of creation, which gives BySerial an order that depends on neither
    // names nor addresses.
    EXPECT_LT(first.Serial(), second.Serial());
    EXPECT_TRUE(BySerial{}(&first, &second));
    EXPECT_EQ(MenuHint(CM_EXCLUDEPARTIES), "Exclude sets of parties fom partaking in cabinets");
}
