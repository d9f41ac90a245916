#pragma once

#include "data/LookupEntry.h"
#include "platform/DataSource.h"
#include "platform/Form.h"
#include "platform/ThreeD.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <array>

class QComboBox;

namespace ordavin {

class SkipOnFailure;

// The lists window: the category, location and owner names side by side, each list with a
// box to type a name into and buttons to add it to its table or delete it from there. It is
// opened from the record editor, lives beside it (it may outlive it) and, when it closes,
// refills the editor's three pick lists from the tables as they now stand.
class Cat_Loc_Own : public Form {
    Q_OBJECT
  public:
    Cat_Loc_Own();

    static constexpr int ClientWidth = 8685;
    static constexpr int ClientHeight = 4770;

    QGroupBox* Frame1 = nullptr;  // "Category"
    QGroupBox* Frame2 = nullptr;  // "Location"
    QGroupBox* Frame3 = nullptr;  // "Owner"
    QListWidget* List1 = nullptr;
    QListWidget* List2 = nullptr;
    QListWidget* List3 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    SSCommand* SSCommand1 = nullptr;  // Category "Del"
    SSCommand* SSCommand2 = nullptr;  // Category "Add"
    SSCommand* SSCommand3 = nullptr;  // "Exit"
    SSCommand* SSCommand4 = nullptr;  // Location "Add"
    SSCommand* SSCommand5 = nullptr;  // Location "Del"
    SSCommand* SSCommand6 = nullptr;  // Owner "Add"
    SSCommand* SSCommand7 = nullptr;  // Owner "Del"
    QLabel* Label1 = nullptr;

    DataSource Data1;  // table Cat
    DataSource Data2;  // table Location
    DataSource Data3;  // table Owner

    // Clears the three pick lists in this order, then fills categories, locations and owners
    // from this window's own record sets, each on its own; throws the failures, said once.
    void refillPickLists(QComboBox& categories, QComboBox& locations, QComboBox& owners);

  protected:
    void onLoad() override;
    void onUnload() override;

  private:
    // One frame's list, box, buttons and table.
    struct NameList {
        const LookupEntry& entry;
        QListWidget*& list;
        QLineEdit*& text;
        DataSource& data;
    };
    std::array<NameList, 3> nameLists();
    // The frame's record set; one that did not open is said so plainly.
    static Recordset& recordsOf(const NameList& members);

    void createControls();
    QGroupBox* createFrame(const char* name, const QString& caption, int left, int width,
                           const NameList& members, SSCommand*& addButton, const char* addName,
                           SSCommand*& delButton, const char* delName);
    void setTabOrder();
    void connectHandlers();

    // Load, step by step (CatLocOwnLists.cpp)
    void FillLookupLists(SkipOnFailure& steps);
    void addName(const NameList& members);
    void deleteName(const NameList& members);
    static void pickName(const NameList& members);

    // Event handlers
    void List1_Click();
    void List2_Click();
    void List3_Click();
    void SSCommand2_Click();
    void SSCommand4_Click();
    void SSCommand6_Click();
    void SSCommand1_Click();
    void SSCommand5_Click();
    void SSCommand7_Click();
    void SSCommand3_Click();
};

}  // namespace ordavin
