#pragma once

#include "platform/CommonDialog.h"
#include "platform/DataSource.h"
#include "platform/Form.h"
#include "platform/GridControl.h"
#include "platform/SkipOnFailure.h"
#include "platform/ThreeD.h"

#include <QAction>
#include <QMenu>

namespace ordavin {

// The main window: every item of table main in a 20-column grid with a totals row, and the
// menus that lead to every other window. Its Load runs at start and on every return from
// another window, so the grid, the totals and the window size are rebuilt each time.
class Grid : public Form {
    Q_OBJECT
  public:
    Grid();

    DataSource Data1;  // table main
    DataSource Data2;  // table Config
    SSFrame* SSFrame1;
    GridControl* Grid1;
    CommonDialog* CMDialog1;

    QMenu* FileMenu;
    QAction* SaveFloppy;
    QAction* RestoreFloppy;
    QAction* SaveWorkSpace;
    QAction* ExitMenu;
    QAction* DatabaseView;
    QMenu* PrintMenu;
    QAction* PrintReport;
    QAction* PrintRecord;
    QAction* PrintSetup;
    QMenu* HelpMenu;
    QAction* AboutOrdavin;
    QAction* HelpOrdavin;

    static constexpr int GridWidthAllowance = 245;
    static constexpr int GridHeightAllowance = 875;
    static constexpr int FrameWiderThanGrid = 60;
    static constexpr int FrameHigherThanGrid = 150;

  protected:
    void onLoad() override;
    void onResize() override;

  private:
    void createControls();
    void createMenus();
    void connectHandlers();

    // Load, step by step (GridLoad.cpp)
    void openDataSources(SkipOnFailure& steps);
    void applySavedSize(SkipOnFailure& steps);
    int countRecords(SkipOnFailure& steps);
    void applySavedColumnWidths(SkipOnFailure& steps);
    void writeHeaderRow(SkipOnFailure& steps);
    void fillRecordRows(SkipOnFailure& steps, int count);
    void writeTotalsRow(SkipOnFailure& steps, int count);
    void reportLoadFailures(const SkipOnFailure& steps);

    // Menu handlers
    void ExitMenu_Click();
    void SaveWorkSpace_Click();
    void HelpOrdavin_Click();
    void AboutOrdavin_Click();
    void PrintReport_Click();
    void PrintRecord_Click();
    void PrintSetup_Click();
    void DatabaseView_Click();
    void Grid1_DblClick();
    void SaveFloppy_Click();
    void RestoreFloppy_Click();
    void openBackupWindow(const QString& mode);
};

}  // namespace ordavin
