#pragma once

#include "platform/BoundTextBox.h"
#include "platform/CommonDialog.h"
#include "platform/DataSource.h"
#include "platform/Form.h"
#include "platform/SkipOnFailure.h"
#include "platform/ThreeD.h"

#include <QAction>
#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace ordavin {

// The record editor: one record of table main at a time in 19 boxes bound to Data1, with
// previous / next, a jump by name, pick lists for category, location and owner, Add and Del.
// It takes the main window's place and brings it back when it unloads.
class ItemEdit : public Form {
    Q_OBJECT
  public:
    ItemEdit();

    DataSource Data1;  // main: the record shown, bound to the 19 boxes
    DataSource Data5;  // main: the item list only
    DataSource Data2;  // Cat
    DataSource Data3;  // Location
    DataSource Data4;  // Owner
    CommonDialog* CMDialog1;
    QAction* HelpMenu;

    QFrame* Frame1;
    QFrame* Frame2;
    QFrame* Frame3;
    QFrame* Frame4;
    QFrame* Frame5;

    BoundTextBox* Text1;        // Item
    BoundTextBox* Text2;        // Serial
    BoundMultiLineBox* Text3;   // Comments
    BoundTextBox* Text4;        // Brand
    BoundTextBox* Text5;        // Quantity
    BoundTextBox* Text6;        // Catagory
    BoundTextBox* Text7;        // Location
    BoundTextBox* Text8;        // Owner
    BoundTextBox* Text9;        // WarrentyDate
    BoundTextBox* Text10;       // WarrentyCost
    BoundMultiLineBox* Text11;  // Wnotes
    BoundTextBox* Text12;       // Model
    BoundTextBox* Text13;       // Cost
    BoundTextBox* Text14;       // RepCost
    BoundTextBox* Text15;       // Value
    BoundTextBox* Text16;       // PurchasedAt
    BoundTextBox* Text17;       // PurchaseDate
    BoundTextBox* Text18;       // PPhone
    BoundTextBox* Text19;       // PCity

    QComboBox* Combo1;  // item names
    QComboBox* Combo2;  // categories
    QComboBox* Combo3;  // locations
    QComboBox* Combo4;  // owners

    SSCommand* SSCommand1;  // the lists window
    SSCommand* SSCommand2;  // next
    SSCommand* SSCommand3;  // previous
    SSCommand* SSCommand4;  // Exit
    SSCommand* SSCommand6;  // Add
    SSCommand* SSCommand7;  // Del
    SSCommand* SSCommand8;  // Print

    static constexpr int DesignWidth = 7710;
    static constexpr int DesignHeight = 6765;

    int itemListStale() const { return ItemListStale; }

    // Writes the shown record's pending edits without unloading, for a program told to end:
    // no message (none could be answered), a failure goes to standard error.
    void writeEditsQuietly();

  protected:
    void onLoad() override;
    void onUnload() override;

  private:
    // Construction (ItemEdit.cpp)
    void createFrames();
    void createBoundBoxes();
    void createCombos();
    void createButtons();
    void createMenu();
    void setTabOrder();
    void connectHandlers();

    // Load and the fills (ItemEditLoad.cpp)
    void openDataSources(SkipOnFailure& steps);
    void FillItemList();
    void FillLookupCombos();
    void reportLoadFailures(const SkipOnFailure& steps);

    // Event handlers (ItemEditEvents.cpp; the lists button in ItemEditListsButton.cpp)
    void Text1_Change();
    void Combo1_Click();
    void Combo2_Click();
    void Combo3_Click();
    void Combo4_Click();
    void SSCommand1_Click();
    void SSCommand2_Click();
    void SSCommand3_Click();
    void SSCommand4_Click();
    void SSCommand6_Click();
    void SSCommand7_Click();
    void SSCommand8_Click();
    void HelpMenu_Click();
    void refillAfterMoveIfStale();

    qint16 ItemListStale = 0;
};

}  // namespace ordavin
