/*
 * Builds the main window, a framed grid under a menu bar, and sends its menu commands on to
 * printing, help, workspace saving and the other windows. The about window, the record editor and
 * the backup window take this window's place: a handler shows the new one and unloads this one.
 * For the about window and the editor the new one is shown first; for the backup window this one
 * must be gone first, because its record sets hold the database file. Resizing the window refits
 * the grid, and the frame follows the grid.
 */
#include "app/GridForm.h"

#include "app/AboutForm.h"
#include "app/BannerArt.h"
#include "app/Help.h"
#include "app/SelectedItemName.h"
#include "app/Totals.h"
#include "app/WorkspaceSaver.h"
#include "backup/BackFloppy.h"
#include "backup/BackupMode.h"
#include "data/ItemFields.h"
#include "data/LayoutSettings.h"
#include "data/RecordSteps.h"
#include "editor/ItemEdit.h"
#include "platform/Fonts.h"
#include "platform/Handler.h"
#include "platform/MessageBox.h"
#include "printing/PrintCommands.h"

#include <QMenuBar>

namespace ordavin {

// The order matters: connectHandlers uses the grid and the actions made by the two calls before
// it, and onResize uses the grid and its frame, so both exist before the window is given its size.
Grid::Grid() : Form(BorderStyle::Sizable) {
    setWindowTitle(QStringLiteral("Ordavin"));
    setWindowIcon(applicationIcon());
    // Child widgets inherit this font unless they set their own, as the grid does in
    // createControls.
    setFont(arialFont(9, true));
    QPalette palette = client()->palette();
    palette.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    client()->setPalette(palette);
    client()->setAutoFillBackground(true);
    createControls();
    createMenus();
    connectHandlers();
    setClientSize(LayoutSettings::DesignClientWidth, LayoutSettings::DesignClientHeight);
    addDataSource(&Data1);
    addDataSource(&Data2);
}

void Grid::createControls() {
    SSFrame1 = new SSFrame(client());
    SSFrame1->setObjectName(QStringLiteral("SSFrame1"));
    placeTwips(SSFrame1, 30, 0, 9075, 5805);

    // The grid is a child of the frame, so its position is measured from the frame's corner and it
    // is deleted with the frame.
    Grid1 = new GridControl(SSFrame1);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    placeTwips(Grid1, 25, 120, 9015, 5655);
    Grid1->setFont(arialFont(9.75));
    QPalette palette = Grid1->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    Grid1->setPalette(palette);
    Grid1->setCols(ItemFields::GridColumnCount);
    Grid1->setRows(500);

    CMDialog1 = new CommonDialog(this);
    CMDialog1->setObjectName(QStringLiteral("CMDialog1"));
}

namespace {
// The owner deletes the action. An empty key sequence means no shortcut, and a shortcut works only
// after the action has been added to a menu or another widget, which createMenus does.
QAction* entry(QWidget* owner, const char* name, const QString& caption,
               const QKeySequence& shortcut = {}) {
    auto* action = new QAction(caption, owner);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(shortcut);
    return action;
}
QMenu* menu(QMenuBar* bar, const char* name, const QString& caption) {
    QMenu* m = bar->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    // The menu bar shows a menu through its menuAction, a separate object, so both get the name
    // and either can be found by it.
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
}
}  // namespace

void Grid::createMenus() {
    QMenuBar* bar = menuBar();

    FileMenu = menu(bar, "FileMenu", QStringLiteral("&File"));
    SaveFloppy = entry(this, "SaveFloppy", QStringLiteral("Backup Database to Floppy"));
    RestoreFloppy = entry(this, "RestoreFloppy", QStringLiteral("Restore Database from Floppy"));
    SaveWorkSpace = entry(this, "SaveWorkSpace", QStringLiteral("&Save Workspace"),
                          QKeySequence(Qt::CTRL | Qt::Key_S));
    ExitMenu = entry(this, "ExitMenu", QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_X));
    FileMenu->addAction(SaveFloppy);
    FileMenu->addAction(RestoreFloppy);
    FileMenu->addSeparator()->setObjectName(QStringLiteral("null3"));
    FileMenu->addAction(SaveWorkSpace);
    FileMenu->addSeparator()->setObjectName(QStringLiteral("null1"));
    FileMenu->addAction(ExitMenu);

    // This action sits directly on the bar with no menu below it, so one click opens the editor.
    DatabaseView = entry(this, "DatabaseView", QStringLiteral("&Database Edit"));
    bar->addAction(DatabaseView);

    PrintMenu = menu(bar, "PrintMenu", QStringLiteral("&Print"));
    PrintReport = entry(this, "PrintReport", QStringLiteral("Print Report"));
    PrintRecord = entry(this, "PrintRecord", QStringLiteral("Print Selected Record"));
    PrintSetup = entry(this, "PrintSetup", QStringLiteral("Print Setup"));
    PrintMenu->addAction(PrintReport);
    PrintMenu->addAction(PrintRecord);
    PrintMenu->addSeparator()->setObjectName(QStringLiteral("null2"));
    PrintMenu->addAction(PrintSetup);

    HelpMenu = menu(bar, "HelpMenu", QStringLiteral("&Help"));
    AboutOrdavin = entry(this, "AboutOrdavin", QStringLiteral("&About Ordavin"));
    HelpOrdavin =
        entry(this, "HelpOrdavin", QStringLiteral("Ordavin Help"), QKeySequence(Qt::Key_F1));
    HelpMenu->addAction(AboutOrdavin);
    HelpMenu->addSeparator()->setObjectName(QStringLiteral("null4"));
    HelpMenu->addAction(HelpOrdavin);
}

void Grid::connectHandlers() {
    connectHandler(ExitMenu, &QAction::triggered, this, &Grid::ExitMenu_Click);
    connectHandler(SaveWorkSpace, &QAction::triggered, this, &Grid::SaveWorkSpace_Click);
    connectHandler(HelpOrdavin, &QAction::triggered, this, &Grid::HelpOrdavin_Click);
    connectHandler(AboutOrdavin, &QAction::triggered, this, &Grid::AboutOrdavin_Click);
    connectHandler(PrintReport, &QAction::triggered, this, &Grid::PrintReport_Click);
    connectHandler(PrintRecord, &QAction::triggered, this, &Grid::PrintRecord_Click);
    connectHandler(PrintSetup, &QAction::triggered, this, &Grid::PrintSetup_Click);
    connectHandler(DatabaseView, &QAction::triggered, this, &Grid::DatabaseView_Click);
    connectHandler(Grid1, &GridControl::DblClick, this, &Grid::Grid1_DblClick);
    connectHandler(SaveFloppy, &QAction::triggered, this, &Grid::SaveFloppy_Click);
    connectHandler(RestoreFloppy, &QAction::triggered, this, &Grid::RestoreFloppy_Click);
}

void Grid::onResize() {
    // A minimized window keeps the grid and frame sizes it had, rather than fitting them to the
    // minimized size.
    if (WindowState() == Minimized) return;
    // A window too small for the grid gives the grid and its frame no size at all.
    const double gridWidth = Width() - GridWidthAllowance;
    const double gridHeight = Height() - GridHeightAllowance;
    Grid1->setWidth(std::max(0.0, gridWidth));
    Grid1->setHeight(std::max(0.0, gridHeight));
    // The frame is sized from the grid's own width and height, so the grid has to be set first.
    // The test for a negative size is needed because the grid is then 0 wide and the sum would
    // still leave a frame of FrameWiderThanGrid. At exactly 0 the frame does keep that margin.
    SSFrame1->setWidth(gridWidth < 0 ? 0 : Grid1->Width() + FrameWiderThanGrid);
    SSFrame1->setHeight(gridHeight < 0 ? 0 : Grid1->Height() + FrameHigherThanGrid);
}

void Grid::ExitMenu_Click() {
    Unload();
}

void Grid::SaveWorkSpace_Click() {
    WorkspaceSaver::save(*this);
}

void Grid::HelpOrdavin_Click() {
    ShowHelpContents(*CMDialog1);
}

void Grid::PrintReport_Click() {
    PrintInventoryReport(this, Data1, inventoryTotals());
}

void Grid::PrintRecord_Click() {
    PrintSelectedRecord(this, *Grid1, Data1);
}

void Grid::PrintSetup_Click() {
    // The member action PrintSetup hides the function of the same name inside this class, so the
    // call has to name the namespace.
    ordavin::PrintSetup(*CMDialog1);
}

void Grid::AboutOrdavin_Click() {
    // The about window shows the main window again from its own onUnload, so nothing here has to
    // arrange the way back.
    defaultInstance<about>().Show();
    Unload();
}

void Grid::DatabaseView_Click() {
    defaultInstance<ItemEdit>().Show();
    Unload();
}

// The editor is shown on its first record, then moved to the row's record; the main window
// goes in any case, so the editor with its message is never left alone with no way back.
void Grid::Grid1_DblClick() {
    // The name is taken from the grid first, while this window is still loaded and its selection
    // stands.
    const QString name = SelectedItemName(*Grid1);
    ItemEdit& editor = defaultInstance<ItemEdit>();
    editor.Show();
    // A failure in the search is held here instead of leaving the handler, so the Unload below
    // still runs. Its text is shown only after that.
    SkipOnFailure find;
    find.run([&] {
        // With no database open the editor has said so already.
        if (editor.Data1.hasRecordset())
            FindByName(editor.Data1.recordset(), QStringLiteral("Item"), name);
    });
    Unload();
    // The editor is the parent of the message, since this window has been told to unload by now.
    if (find.anyReported()) MessageBox::warning(&editor, editor.windowTitle(), find.report());
}

void Grid::SaveFloppy_Click() {
    openBackupWindow(QStringLiteral("Backup"));
}

void Grid::RestoreFloppy_Click() {
    openBackupWindow(QStringLiteral("Restore"));
}

// The record sets close first, so nothing of this window holds the file during the copy; a
// Load that could not open the file left none, and the window opens all the same, since a
// restore is how a lost database comes back.
void Grid::openBackupWindow(const QString& mode) {
    // The mode reaches the backup window through this shared variable, not as an argument, so it
    // is set before that window is shown.
    BackupMode = mode;
    Data1.closeRecordset();
    Data2.closeRecordset();
    Unload();
    // Unload can be refused, so its result is checked before the backup window opens. Otherwise
    // both windows would be up, with an unwritten edit still in this one.
    if (isLoaded()) return;  // an edit that could not be written keeps this window
    defaultInstance<BackFloppy>().Show();
}

}  // namespace ordavin
